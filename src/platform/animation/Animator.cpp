/*
 * Runs data-driven state machines that pose object trees. A controller is read from JSON, checked
 * and cached by the animation system, then shared read-only by the animators that name it, while
 * each animator keeps its own parameters, layer states and pose bindings. Once per frame the
 * system advances the enabled animators: each layer takes at most one transition, moves its time
 * and fires the events it passed, and then the layers are blended into local transforms. Layers
 * point into the shared controller data, so replacing that data must be followed at once by a
 * rebuild.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/data/JsonRecord.h"
#include "platform/store/Files.h"

namespace isle {

// ---- controller data ---------------------------------------------------------------------

std::vector<std::string> AnimatorControllerData::Validate(const std::string& source) const {
  // Problems are collected rather than stopping at the first, so one load can report everything
  // wrong with a file.
  std::vector<std::string> problems;
  auto hasParam = [&](const std::string& n) {
    return std::any_of(parameters.begin(), parameters.end(), [&](const auto& p) { return p.name == n; });
  };
  for (size_t l = 0; l < layers.size(); ++l) {
    const AnimatorLayerData& layer = layers[l];
    std::string where = source + ": /layers/" + std::to_string(l);
    auto hasState = [&](const std::string& n) {
      return std::any_of(layer.states.begin(), layer.states.end(), [&](const auto& s) { return s.name == n; });
    };
    if (layer.states.empty()) problems.push_back(where + "/states: a layer needs at least one state");
    // An empty default state is accepted because Build then starts the layer in its first state.
    if (!layer.defaultState.empty() && !hasState(layer.defaultState))
      problems.push_back(where + "/defaultState: no state named '" + layer.defaultState + "'");
    // Written as a negated comparison so that a NaN length is reported along with zero and
    // negative ones.
    for (size_t s = 0; s < layer.states.size(); ++s)
      if (!(layer.states[s].length > 0))
        problems.push_back(where + "/states/" + std::to_string(s) + "/length: expected a positive number of seconds");
    for (size_t t = 0; t < layer.transitions.size(); ++t) {
      const AnimatorTransitionData& tr = layer.transitions[t];
      std::string tw = where + "/transitions/" + std::to_string(t);
      // An empty source means any state and passes, while the target must always name a state of
      // the same layer.
      if (!tr.from.empty() && !hasState(tr.from)) problems.push_back(tw + "/from: no state named '" + tr.from + "'");
      if (!hasState(tr.to)) problems.push_back(tw + "/to: no state named '" + tr.to + "'");
      for (size_t c = 0; c < tr.conditions.size(); ++c)
        if (!hasParam(tr.conditions[c].parameter))
          problems.push_back(tw + "/conditions/" + std::to_string(c) + "/parameter: no parameter named '" +
                             tr.conditions[c].parameter + "'");
    }
    for (size_t s = 0; s < layer.states.size(); ++s) {
      const auto& curves = layer.states[s].curves;
      for (size_t c = 0; c < curves.size(); ++c) {
        std::string cw = where + "/states/" + std::to_string(s) + "/curves/" + std::to_string(c);
        if (curves[c].keys.empty()) problems.push_back(cw + "/keys: a curve needs at least one key");
        // Equal times are allowed and make a step: with keys at 0, 0.5, 0.5 and 1, Sample gives
        // the second key's value at exactly 0.5 and blends from the third key just after it.
        for (size_t k = 1; k < curves[c].keys.size(); ++k)
          if (curves[c].keys[k].time < curves[c].keys[k - 1].time)
            problems.push_back(cw + "/keys/" + std::to_string(k) + "/time: keys must be in ascending time");
      }
    }
  }
  return problems;
}

// Finds the first key at or after `t` and blends from the key before it. With keys (0, x=0) and
// (0.5, x=-90), t = 0.25 gives a fraction of 0.25 / 0.5 = 0.5 and so x = -45. The search relies on
// ascending key times.
Vec3 AnimationCurveData::Sample(float t) const {
  if (keys.empty()) return Vec3{};
  if (t <= keys.front().time) return keys.front().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    const AnimationKeyData& b = keys[i];
    if (t <= b.time) {
      const AnimationKeyData& a = keys[i - 1];
      float span = b.time - a.time;
      return span > 0 ? Vec3::Lerp(a.value, b.value, (t - a.time) / span) : b.value;
    }
  }
  return keys.back().value;
}

// ---- system ------------------------------------------------------------------------------

AnimationSystem& AnimationSystem::Of(Game& game) {
  // The system is created by the first caller that asks for it, so no setup step has to come
  // before the first animator.
  if (AnimationSystem* s = game.GetSystem<AnimationSystem>()) return *s;
  return game.AddSystem(std::make_unique<AnimationSystem>());
}

// Handles that no longer resolve are swept out in the same pass.
void AnimationSystem::Remove(Animator& animator) {
  animators_.erase(std::remove_if(animators_.begin(), animators_.end(),
                                  [&](const Handle<Animator>& h) { return !h || h.get() == &animator; }),
                   animators_.end());
}

void AnimationSystem::AfterUpdate(Game& game) {
  float dt = game.time().deltaTime;
  // Advancing may fire events that enable or disable animators: walk a snapshot.
  snapshot_.assign(animators_.begin(), animators_.end());
  // Each handle is resolved and the enabled state tested at its turn, so an animator destroyed or
  // disabled by an earlier one's event is skipped. One enabled during the walk is not in the
  // snapshot and starts with the next frame.
  for (const Handle<Animator>& h : snapshot_)
    if (Animator* a = h.get())
      if (a->isActiveAndEnabled()) a->Advance(dt);
}

std::shared_ptr<const AnimatorControllerData> AnimationSystem::Controller(Game& game, const std::string& name) {
  for (const auto& [n, data] : controllers_)
    if (n == name) return data;
  std::shared_ptr<const AnimatorControllerData> result;
  // An empty name, one containing ".." or one starting with '/' never reaches the file read and is
  // reported as not found.
  bool validName = !name.empty() && name.find("..") == std::string::npos && name.front() != '/';
  std::string path = game.scenes().dataFolder() + "/animators/" + name + ".json";
  std::optional<std::string> text = validName ? Files::ReadText(path) : std::nullopt;
  if (!text) {
    game.log().Error("animator controller '" + name + "' not found (no file " + path + ")");
  } else {
    JsonReadContext ctx(ReadMode::Strict, name + ".json");
    ctx.log = &game.log();
    if (auto data = FromJson<AnimatorControllerData>(*text, ctx)) {
      std::vector<std::string> problems = data->Validate(name + ".json");
      // A single problem rejects the whole controller, so animators using the file get null rather
      // than a partly usable state machine.
      for (const auto& p : problems) game.log().Error(p);
      if (problems.empty()) result = std::make_shared<const AnimatorControllerData>(std::move(*data));
    }
  }
  controllers_.emplace_back(name, result);  // a broken file is reported once
  return result;
}

// ---- animator ----------------------------------------------------------------------------

void Animator::Awake() {
  // Data given through SetController before Awake takes precedence over the named file.
  if (!data_ && !controller.empty()) {
    data_ = AnimationSystem::Of(game()).Controller(game(), controller);
    Build();
  }
}

void Animator::OnEnable() {
  // The flag keeps the animator in the system's list once; a second entry would advance it twice
  // per frame.
  if (!registered_) {
    AnimationSystem::Of(game()).Add(*this);
    registered_ = true;
  }
}

void Animator::OnDisable() {
  if (registered_) {
    AnimationSystem::Of(game()).Remove(*this);
    registered_ = false;
  }
}

// Parameters, states and layer weights return to the new data's defaults. The rest pose is taken
// again at the next ApplyPose, from whatever local values the parts have by then, including those
// left by the previous controller.
void Animator::SetController(std::shared_ptr<const AnimatorControllerData> data) {
  data_ = std::move(data);
  Build();
}

void Animator::Build() {
  params_.clear();
  layers_.clear();
  bindings_.clear();
  curveOf_.clear();
  poseBound_ = false;
  if (!data_) return;
  for (const AnimatorParameterData& p : data_->parameters)
    params_.push_back({p.name, p.type, p.defaultBool, p.defaultInt, p.defaultFloat});
  for (const AnimatorLayerData& l : data_->layers) {
    Layer layer;
    // Points into the data owned by `data_`, and stays valid only while that shared pointer holds
    // the same controller.
    layer.data = &l;
    layer.weight = l.defaultWeight;
    layer.state = FindState(layer, l.defaultState);
    // Covers an empty or unknown default state. The state stays -1 only for a layer without
    // states, which is why the other methods test for a negative state before indexing.
    if (layer.state < 0 && !l.states.empty()) layer.state = 0;
    layers_.push_back(layer);
  }
}

Animator::Param* Animator::FindParam(std::string_view name, AnimatorParameterType type, const char* op) {
  for (Param& p : params_)
    if (p.name == name) {
      // Bool access is also accepted for triggers, so SetBool can raise or clear one. The reverse
      // is refused: SetTrigger on a bool parameter warns and changes nothing.
      if (p.type != type && !(type == AnimatorParameterType::Bool && p.type == AnimatorParameterType::Trigger)) {
        // `this->` is needed because the parameter `name` hides the component's own name() here.
        game().log().Warning(this->name() + " : animator parameter " + std::string(name) + " is not a " +
                             std::string(EnumName(type)) + " (" + op + ").");
        return nullptr;
      }
      return &p;
    }
  game().log().Warning(this->name() + " : animator has no parameter " + std::string(name) + " (" + op + ").");
  return nullptr;
}

// Reads are silent and do not check the type: the getters return the field they are named for, so
// GetFloat on an int parameter gives its float default, not its integer value.
const Animator::Param* Animator::FindParamConst(std::string_view name) const {
  for (const Param& p : params_)
    if (p.name == name) return &p;
  return nullptr;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (Param* p = FindParam(name, AnimatorParameterType::Bool, "SetBool")) p->b = value;
}
void Animator::SetInteger(std::string_view name, int value) {
  if (Param* p = FindParam(name, AnimatorParameterType::Int, "SetInteger")) p->i = value;
}
void Animator::SetFloat(std::string_view name, float value) {
  if (Param* p = FindParam(name, AnimatorParameterType::Float, "SetFloat")) p->f = value;
}
// The trigger stays raised across frames until a transition that tests it is taken or it is
// cleared explicitly.
void Animator::SetTrigger(std::string_view name) {
  if (Param* p = FindParam(name, AnimatorParameterType::Trigger, "SetTrigger")) p->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
  if (Param* p = FindParam(name, AnimatorParameterType::Trigger, "ResetTrigger")) p->b = false;
}
bool Animator::GetBool(std::string_view name) const {
  const Param* p = FindParamConst(name);
  return p && p->b;
}
int Animator::GetInteger(std::string_view name) const {
  const Param* p = FindParamConst(name);
  return p ? p->i : 0;
}
float Animator::GetFloat(std::string_view name) const {
  const Param* p = FindParamConst(name);
  return p ? p->f : 0;
}

int Animator::FindState(const Layer& layer, std::string_view name) const {
  if (!layer.data) return -1;
  for (size_t i = 0; i < layer.data->states.size(); ++i)
    if (layer.data->states[i].name == name) return static_cast<int>(i);
  return -1;
}

int Animator::GetLayerIndex(std::string_view name) const {
  for (size_t i = 0; i < layers_.size(); ++i)
    if (layers_[i].data->name == name) return static_cast<int>(i);
  return -1;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  if (layer < 0 || layer >= layerCount()) {
    game().log().Warning(name() + " : animator has no layer " + std::to_string(layer) + ".");
    return;
  }
  Layer& l = layers_[static_cast<size_t>(layer)];
  int s = FindState(l, state);
  if (s < 0) {
    game().log().Warning(name() + " : animator has no state " + std::string(state) + ".");
    return;
  }
  // The jump ignores transitions and restarts the state even if it is already current. No events
  // fire here; the next advance counts from this time inclusively, so an event at 0 still fires
  // after a Play from 0.
  l.state = s;
  l.normalizedTime = normalizedTime;
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
  AnimatorStateInfo info;
  // An invalid layer, or one without a state, yields the default info with an empty name.
  if (layer < 0 || layer >= layerCount()) return info;
  const Layer& l = layers_[static_cast<size_t>(layer)];
  if (l.state < 0) return info;
  const AnimatorStateData& s = l.data->states[static_cast<size_t>(l.state)];
  info.name = s.name;
  info.normalizedTime = l.normalizedTime;
  info.length = s.length;
  info.loop = s.loop;
  return info;
}

float Animator::GetLayerWeight(int layer) const {
  return layer >= 0 && layer < layerCount() ? layers_[static_cast<size_t>(layer)].weight : 0;
}

void Animator::SetLayerWeight(int layer, float weight) {
  if (layer >= 0 && layer < layerCount()) layers_[static_cast<size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

// All conditions must hold, and an empty list holds. A missing parameter fails the transition even
// for IfNot.
bool Animator::ConditionsHold(const AnimatorTransitionData& t) {
  for (const AnimatorConditionData& c : t.conditions) {
    const Param* p = FindParamConst(c.parameter);
    if (!p) return false;
    // Integers are compared as floats, so Equals is exact only for magnitudes that a float can
    // represent, up to 16,777,216 without gaps.
    float value = p->type == AnimatorParameterType::Float ? p->f : static_cast<float>(p->i);
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If: ok = p->b; break;
      case AnimatorConditionMode::IfNot: ok = !p->b; break;
      case AnimatorConditionMode::Greater: ok = value > c.threshold; break;
      case AnimatorConditionMode::Less: ok = value < c.threshold; break;
      case AnimatorConditionMode::Equals: ok = value == c.threshold; break;
      case AnimatorConditionMode::NotEqual: ok = value != c.threshold; break;
    }
    if (!ok) return false;
  }
  return true;
}

// Clears only the triggers this transition tests; others stay raised for later transitions or
// layers.
void Animator::ConsumeTriggers(const AnimatorTransitionData& t) {
  for (const AnimatorConditionData& c : t.conditions)
    for (Param& p : params_)
      if (p.name == c.parameter && p.type == AnimatorParameterType::Trigger) p.b = false;
}

void Animator::FireEvents(const AnimatorStateData& state, float from, float to) {
  // Time that stands still or runs backwards fires nothing.
  if (state.events.empty() || to <= from) return;
  Handle<Animator> self(this);
  for (const AnimationEventData& e : state.events) {
    // An event fires each time the normalised time passes e.time + k with from <= time < to
    // (k = 0, 1, ... for looping states); a one-shot state's event at its very end fires when
    // the state reaches it.
    int passes = 0;
    if (state.loop) {
      // Counts the whole passes k that land in the interval. For an event at 0.25 with time going
      // from 0.9 to 2.3, k starts at ceil(0.65) = 1; 1.25 and 2.25 fall inside and 3.25 does not,
      // so it fires twice.
      for (float k = std::max(0.0f, std::ceil(from - e.time)); e.time + k < to; k += 1) ++passes;
    } else {
      // The second clause is needed because one-shot time is capped at 1 and the interval excludes
      // its end, so an event at 1 would otherwise never fire. Requiring `from < 1` keeps it from
      // repeating while the state rests at its end.
      passes = (e.time >= from && e.time < to) || (e.time >= 1 && to >= 1 && from < 1);
    }
    for (int i = 0; i < passes; ++i) {
      std::vector<Component*> nested;
      bool outermost = !eventTargetsInUse_;
      std::vector<Component*>& targets = outermost ? eventTargets_ : nested;
      eventTargetsInUse_ = true;
      targets.clear();
      // The components are listed before any handler runs, since a handler may change the object's
      // component list. Those destroyed by an earlier handler are passed over by the IsAlive test.
      for (const auto& c : gameObject().components()) targets.push_back(c.get());
      for (Component* c : targets)
        if (c->IsAlive()) c->OnAnimationEvent(e.name);
      // Destruction is deferred to the end of the frame: this object is still here to reset.
      if (outermost) eventTargetsInUse_ = false;
      if (!self) return;
    }
  }
}

void Animator::Advance(float deltaTime) {
  for (Layer& l : layers_) {
    if (l.state < 0) continue;
    // Transitions: any-state first, then the current state's, in data order; one per advance.
    const std::string& current = l.data->states[static_cast<size_t>(l.state)].name;
    // The first pass looks at any-state transitions and the second at those leaving the current
    // state; the first match in either ends the search.
    for (int pass = 0; pass < 2; ++pass) {
      bool switched = false;
      for (const AnimatorTransitionData& t : l.data->transitions) {
        bool fromMatches = pass == 0 ? t.from.empty() : t.from == current;
        if (!fromMatches) continue;
        // An unconditional any-state transition into the current state would restart it on every
        // advance. With conditions it is allowed, and restarts the state when they hold.
        if (pass == 0 && t.to == current && t.conditions.empty()) continue;
        // The time is not wrapped for loops: an exit time of 0.75 holds from 0.75 onwards,
        // including at 1.1 in the second pass.
        if (t.hasExitTime && l.normalizedTime < t.exitTime) continue;
        if (!ConditionsHold(t)) continue;
        int target = FindState(l, t.to);
        if (target < 0) continue;
        // Triggers are consumed only once the target is known to exist, so a transition that
        // cannot be taken leaves them raised.
        ConsumeTriggers(t);
        l.state = target;
        l.normalizedTime = 0;
        switched = true;
        break;
      }
      if (switched) break;
    }
    // Looked up again because a transition may have changed the state; the new state then receives
    // the full frame time, starting from 0.
    const AnimatorStateData& s = l.data->states[static_cast<size_t>(l.state)];
    float rate = s.speed * speed;
    if (!s.speedParameter.empty())
      if (const Param* p = FindParamConst(s.speedParameter)) rate *= p->f;
    float before = l.normalizedTime;
    // Converts seconds to passes: 0.1 s at rate 1 in a 2 s state adds 0.05. The floor on the
    // length avoids dividing by zero for data set from code, which does not go through Validate.
    float after = before + deltaTime * rate / std::max(s.length, 1e-4f);
    if (!s.loop) after = std::min(after, 1.0f);
    l.normalizedTime = after;
    FireEvents(s, before, after);
    // An event handler may have destroyed this animator; the remaining layers and the pose are
    // then skipped.
    if (!IsAlive()) return;
  }
  ApplyPose();
}

void Animator::BindPose() {
  // Runs at the first pose after a Build, so parts must be in the tree by then; later poses reuse
  // these targets and rest values.
  poseBound_ = true;
  bindings_.clear();
  curveOf_.clear();
  auto bindingOf = [&](const AnimationCurveData& c) {
    // Curves from any state or layer that drive the same property of the same path share one
    // binding, which is what lets layers blend over each other.
    for (size_t i = 0; i < bindings_.size(); ++i)
      if (bindings_[i].path == c.path && bindings_[i].property == c.property) return static_cast<int>(i);
    Binding b;
    b.path = c.path;
    b.property = c.property;
    Transform* t = c.path.empty() ? &transform() : transform().Find(c.path);
    // The binding is kept without a target, so the warning appears once per missing path and
    // property, and ApplyPose skips it.
    if (!t) {
      game().log().Warning(name() + " : animator finds no part " + c.path + ".");
    } else {
      b.target = &t->gameObject();
      b.restValue = c.property == AnimationCurveProperty::LocalPosition ? t->localPosition() : t->localScale();
      b.restRotation = t->localRotation();
    }
    bindings_.push_back(std::move(b));
    return static_cast<int>(bindings_.size() - 1);
  };
  // Bind every curve first so each state's table can be sized to the final binding count.
  std::vector<std::vector<std::vector<int>>> raw;
  for (const Layer& l : layers_) {
    auto& states = raw.emplace_back();
    for (const AnimatorStateData& st : l.data->states) {
      auto& row = states.emplace_back();
      for (const AnimationCurveData& c : st.curves) row.push_back(bindingOf(c));
    }
  }
  for (size_t li = 0; li < layers_.size(); ++li) {
    auto& states = curveOf_.emplace_back();
    for (size_t si = 0; si < raw[li].size(); ++si) {
      std::vector<int> row(bindings_.size(), -1);
      // Inverts the curve-to-binding list. With three bindings and curves bound to {2, 0}, the row
      // becomes {1, -1, 0}. If two curves of a state share a binding, the later one wins.
      for (size_t ci = 0; ci < raw[li][si].size(); ++ci) row[static_cast<size_t>(raw[li][si][ci])] = static_cast<int>(ci);
      states.push_back(std::move(row));
    }
  }
}

void Animator::ApplyPose() {
  if (!data_) return;
  if (!poseBound_) BindPose();
  for (size_t b = 0; b < bindings_.size(); ++b) {
    Binding& binding = bindings_[b];
    GameObject* target = binding.target.get();
    if (!target) continue;
    bool rotation = binding.property == AnimationCurveProperty::LocalEuler;
    // Blending starts from the rest value, not the part's current one, so partial weights do not
    // build up from frame to frame.
    Vec3 value = binding.restValue;
    Quat turn = binding.restRotation;
    for (size_t li = 0; li < layers_.size(); ++li) {
      const Layer& l = layers_[li];
      if (l.state < 0 || l.weight <= 0) continue;
      int curve = curveOf_[li][static_cast<size_t>(l.state)][b];
      if (curve < 0) continue;
      const AnimatorStateData& st = l.data->states[static_cast<size_t>(l.state)];
      // Loops use the fraction of the pass, so 2.25 samples at 0.25 and, when playing backwards,
      // -0.25 samples at 0.75. One-shot states hold their first or last pose outside 0..1.
      float t = st.loop ? l.normalizedTime - std::floor(l.normalizedTime) : std::clamp(l.normalizedTime, 0.0f, 1.0f);
      Vec3 sample = st.curves[static_cast<size_t>(curve)].Sample(t);
      if (rotation) {
        turn = Quat::Slerp(turn, Quat::Euler(sample), l.weight);
      } else {
        // Each layer blends over the result so far: from a rest of 0, a full-weight layer at 10
        // followed by a half-weight layer at 20 gives 15.
        value = Vec3::Lerp(value, sample, l.weight);
      }
    }
    // The value is written even when no current state has a curve for it, which returns the part
    // to rest and overwrites changes made to that property elsewhere.
    Transform& tr = target->transform();
    if (rotation) {
      tr.SetLocalRotation(turn);
    } else if (binding.property == AnimationCurveProperty::LocalPosition) {
      tr.SetLocalPosition(value);
    } else {
      tr.SetLocalScale(value);
    }
  }
}

}  // namespace isle
