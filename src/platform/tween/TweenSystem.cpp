/*
 * Plays timed interpolations from a pool of reusable slots. Create fills a slot and returns a
 * handle made of slot and generation, which Find turns back into the tween as long as both still
 * match. Once per frame AfterUpdate calls Advance, which passes the active tweens to Step; that
 * runs `begin` once, then `apply` with eased progress, and ends in Finish and Release. Callbacks
 * may kill or create tweens at these points, so the generation is checked again after `begin`, and
 * after `apply` in Finish. The Tweens functions are built on Create: `begin` stores the start
 * value in shared state and `apply` writes the blended one.
 */
#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace isle {

namespace {
// Frame steps are single-precision seconds; a tween within this of its end counts as there.
constexpr double kTimeEpsilon = 1e-5;
}  // namespace

// One pooled slot. Its address stays fixed while the pool grows, and its generation outlives the
// tweens that pass through it.
struct TweenSystem::Tween {
  uint32_t slot = 0;
  uint32_t generation = 0;
  bool active = false;
  // Set just before `begin` runs; from then on SetDelay has no effect.
  bool started = false;
  bool skipThisPass = false;  // created during the current pass: first advance next frame

  float duration = 0;
  // Seconds, in double so that many small frame steps add up to the exact duration.
  double delayLeft = 0;
  double loopTime = 0;
  // -1 means endless, otherwise at least 1. `loopIndex` counts the plays already finished.
  int loops = 1;
  int loopIndex = 0;
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  bool unscaled = false;

  bool linked = false;
  // Only compared by address in KillTweensOf. Whether the target still exists is asked of `link`.
  const Object* linkTarget = nullptr;
  Handle<Object> link;

  std::function<void()> begin;
  std::function<void(float)> apply;
  std::function<void()> onComplete;
};

// ---- handle --------------------------------------------------------------------------------

TweenHandle TweenHandle::SetEase(Ease ease) const {
  // A handle without a system, or one whose tween has ended, finds null here and the call does
  // nothing. The other setters follow the same pattern.
  if (auto* t = system_ ? system_->Find(slot_, generation_) : nullptr) t->ease = ease;
  return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
  // A delay can change only before the start value is read. Negative and NaN seconds become 0.
  if (auto* t = system_ ? system_->Find(slot_, generation_) : nullptr)
    if (!t->started) t->delayLeft = seconds > 0 ? seconds : 0;
  return *this;
}

TweenHandle TweenHandle::SetLoops(int count, LoopType type) const {
  if (auto* t = system_ ? system_->Find(slot_, generation_) : nullptr) {
    // Any negative count means endless, and 0 is raised to a single play.
    t->loops = count < 0 ? -1 : std::max(count, 1);
    t->loopType = type;
  }
  return *this;
}

TweenHandle TweenHandle::SetUpdate(bool unscaledTime) const {
  if (auto* t = system_ ? system_->Find(slot_, generation_) : nullptr) t->unscaled = unscaledTime;
  return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> callback) const {
  // Replaces an earlier callback. It runs on natural completion or Kill(true), but not on
  // Kill(false) or when the link target disappears.
  if (auto* t = system_ ? system_->Find(slot_, generation_) : nullptr) t->onComplete = std::move(callback);
  return *this;
}

TweenHandle TweenHandle::SetLink(Object& target) const {
  // Replaces any link given at creation; a tween has one link at a time.
  if (auto* t = system_ ? system_->Find(slot_, generation_) : nullptr) {
    t->linked = true;
    t->linkTarget = &target;
    t->link = Handle<Object>(&target);
  }
  return *this;
}

void TweenHandle::Kill(bool complete) const {
  // With `complete` the tween jumps to its final value and runs its callback; otherwise the value
  // stays where the last step left it.
  if (auto* t = system_ ? system_->Find(slot_, generation_) : nullptr) system_->Finish(*t, complete);
}

bool TweenHandle::IsActive() const { return system_ && system_->Find(slot_, generation_) != nullptr; }

// ---- system --------------------------------------------------------------------------------

TweenSystem::TweenSystem(Game& game) : game_(game) {}
// Defined here because destroying the slots needs the full Tween type.
TweenSystem::~TweenSystem() = default;

// The system is added to the game on first use, so callers need no setup step.
TweenSystem& TweenSystem::Of(Game& game) {
  if (auto* s = game.GetSystem<TweenSystem>()) return *s;
  return game.AddSystem(std::make_unique<TweenSystem>(game));
}

// Stores the functions without running them: the start value is read by `begin` once the delay is
// over, not at the time of this call.
TweenHandle TweenSystem::Create(float duration, std::function<void()> begin,
                                std::function<void(float)> apply, Object* link) {
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots_.size());
    slots_.push_back(std::make_unique<Tween>());
    slots_.back()->slot = slot;
  }
  Tween& t = *slots_[slot];
  // The generation must survive the reset. If a tween of generation 0 was released, the slot is
  // now at 1, and the old handle holding 0 no longer matches.
  uint32_t generation = t.generation;
  t = Tween{};
  t.slot = slot;
  t.generation = generation;
  t.active = true;
  t.skipThisPass = advancing_;
  t.duration = std::max(duration, 0.f);
  t.begin = std::move(begin);
  t.apply = std::move(apply);
  if (link) {
    t.linked = true;
    t.linkTarget = link;
    t.link = Handle<Object>(link);
  }
  return TweenHandle(this, slot, generation);
}

TweenSystem::Tween* TweenSystem::Find(uint32_t slot, uint32_t generation) const {
  if (slot >= slots_.size()) return nullptr;
  Tween* t = slots_[slot].get();
  return t->active && t->generation == generation ? t : nullptr;
}

// Reaches only linked tweens; those from TweenFloat, TweenVec3, TweenColor and TweenAlpha have no
// link until SetLink is called.
int TweenSystem::KillTweensOf(const Object& target, bool complete) {
  int count = 0;
  // The size is read again on each turn because a completion callback may append slots.
  for (size_t i = 0; i < slots_.size(); ++i) {
    Tween& t = *slots_[i];
    if (t.active && t.linked && t.linkTarget == &target) {
      Finish(t, complete);
      ++count;
    }
  }
  return count;
}

void TweenSystem::KillAll(bool complete) {
  for (size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i]->active) Finish(*slots_[i], complete);
}

int TweenSystem::ActiveCount() const {
  int n = 0;
  for (const auto& t : slots_) n += t->active ? 1 : 0;
  return n;
}

void TweenSystem::AfterUpdate(Game& game) {
  Advance(game.time().deltaTime, game.time().unscaledDeltaTime);
}

void TweenSystem::Advance(float deltaTime, float unscaledDeltaTime) {
  // While this is set, Release queues slots instead of freeing them, and Create marks new tweens
  // to sit out the pass.
  advancing_ = true;
  // Index loop: callbacks may append slots (the vector may grow; slots themselves never move).
  for (size_t i = 0; i < slots_.size(); ++i) {
    Tween& t = *slots_[i];
    if (!t.active || t.skipThisPass) continue;
    // The target is gone: drop the tween before Step, so `apply` is not run on it and `onComplete`
    // does not fire.
    if (t.linked && !t.link) {
      Release(t);
      continue;
    }
    Step(t, t.unscaled ? unscaledDeltaTime : deltaTime);
  }
  advancing_ = false;
  for (auto& t : slots_) t->skipThisPass = false;
  // Slots freed during the pass become reusable only now, so nothing created by a callback can
  // overwrite the functions of a tween that is still on the call stack.
  for (uint32_t slot : releasedDuringPass_) {
    Tween& t = *slots_[slot];
    t.begin = nullptr;
    t.apply = nullptr;
    t.onComplete = nullptr;
    free_.push_back(slot);
  }
  releasedDuringPass_.clear();
}

float TweenSystem::Progress(const Tween& t, double loopTime, int loopIndex) const {
  // A zero duration counts as fully played, which also avoids dividing by zero.
  float u = t.duration > 0 ? static_cast<float>(loopTime / t.duration) : 1.f;
  // Odd plays of a yoyo run backwards: a quarter into the second play gives u = 0.75. Flipping
  // before easing makes the way back retrace the same curve.
  if (t.loopType == LoopType::Yoyo && (loopIndex & 1)) u = 1 - u;
  return EaseValue(t.ease, u);
}

float TweenSystem::FinalProgress(const Tween& t) const {
  // A yoyo with an even number of plays ends back at the start.
  if (t.loopType == LoopType::Yoyo && t.loops > 0 && (t.loops % 2) == 0) return 0;
  // Endless tweens land here too, so Kill(true) on one moves it to its target.
  return 1;
}

// Uses up the delay first, then runs `begin` if needed, counts finished plays and applies the
// value once.
void TweenSystem::Step(Tween& t, float dt) {
  // A negative or NaN step counts as an empty frame; a tween without delay still starts on it.
  if (!(dt > 0)) dt = 0;
  double step = dt;
  if (t.delayLeft > 0) {
    t.delayLeft -= step;
    if (t.delayLeft > kTimeEpsilon) return;
    // Time past the end of the delay is kept: with 0.1 s left and a 0.25 s frame, 0.15 s goes into
    // the first play.
    step = std::max(0.0, -t.delayLeft);
    t.delayLeft = 0;
  }
  const uint32_t generation = t.generation;
  if (!t.started) {
    // Set before the call, so a Kill(true) from inside `begin` does not run `begin` again.
    t.started = true;
    if (t.begin) t.begin();
    if (!t.active || t.generation != generation) return;  // the start value read killed it
  }
  t.loopTime += step;
  // A long frame can finish several plays: with duration 1, a loopTime of 2.2 adds 2 to loopIndex
  // and leaves 0.2.
  while (t.loopTime >= t.duration - kTimeEpsilon) {
    ++t.loopIndex;
    if (t.loops >= 0 && t.loopIndex >= t.loops) {
      Finish(t, true);
      return;
    }
    if (t.duration <= 0) {  // endless zero-length loop: one play per frame
      // Without the break this loop would not end for an endless tween. Finite counts come through
      // here as well, so three zero-length plays take three frames.
      t.loopTime = 0;
      break;
    }
    // The epsilon can end a play slightly early, which would leave a tiny negative time.
    t.loopTime = std::max(0.0, t.loopTime - t.duration);
  }
  // Must stay the last use of `t`, since the setter may kill the tween.
  if (t.apply) t.apply(Progress(t, t.loopTime, t.loopIndex));
}

// Ends a tween from Step or from a kill call. A second call on an ended tween returns at once.
void TweenSystem::Finish(Tween& t, bool complete) {
  if (!t.active) return;
  const uint32_t generation = t.generation;
  if (complete) {
    // A tween killed during its delay has no start value yet, so `begin` has to run before the
    // final `apply`.
    if (!t.started) {
      t.started = true;
      if (t.begin) t.begin();
      if (!t.active || t.generation != generation) return;
    }
    if (t.apply) t.apply(FinalProgress(t));
    if (!t.active || t.generation != generation) return;  // the setter killed it
  }
  // Moved to a local because Release can clear it, and because the callback may create a tween
  // that reuses this slot.
  std::function<void()> callback = complete ? std::move(t.onComplete) : nullptr;
  Release(t);
  // Runs after the release, so IsActive is already false inside the callback.
  if (callback) callback();
}

void TweenSystem::Release(Tween& t) {
  t.active = false;
  // Invalidates the handles given out for this tween.
  ++t.generation;
  t.link.reset();
  if (advancing_) {
    releasedDuringPass_.push_back(t.slot);
  } else {
    t.begin = nullptr;
    t.onComplete = nullptr;
    // `apply` may be the caller (a setter that killed its own tween): drop it at reuse instead.
    free_.push_back(t.slot);
  }
}

// ---- ready-made tweens ----------------------------------------------------------------------

namespace Tweens {
namespace {

// A tween from the value `get` reads at its start to `to`, interpolated by `lerp`.
template <class V, class Get, class Set, class Lerp>
TweenHandle Between(Game& game, Get get, Set set, V to, float duration, Object* link, Lerp lerp) {
  // Shared because two separate lambdas need the same value: `begin` writes it and `apply` reads
  // it. A plain capture would give each its own copy.
  auto from = std::make_shared<V>();
  return TweenSystem::Of(game).Create(
      duration, [from, get]() { *from = get(); },
      [from, set, to, lerp](float p) { set(lerp(*from, to, p)); }, link);
}

// Not clamped, so overshooting curves carry the value past `b`.
Vec3 LerpVec3(Vec3 a, Vec3 b, float p) { return a + (b - a) * p; }
Quat SlerpQuat(Quat a, Quat b, float p) { return Quat::Slerp(a, b, p); }

}  // namespace

// The link to the game object guards the raw Transform pointer held by the lambdas: Advance drops
// the tween once the object is gone. The other Transform tweens rely on this too.
TweenHandle Move(Game& game, Transform& tr, Vec3 to, float duration) {
  Transform* t = &tr;
  return Between<Vec3>(game, [t] { return t->position(); }, [t](Vec3 v) { t->SetPosition(v); }, to,
                       duration, &tr.gameObject(), LerpVec3);
}

TweenHandle MoveLocal(Game& game, Transform& tr, Vec3 to, float duration) {
  Transform* t = &tr;
  return Between<Vec3>(game, [t] { return t->localPosition(); },
                       [t](Vec3 v) { t->SetLocalPosition(v); }, to, duration, &tr.gameObject(),
                       LerpVec3);
}

// The angles become a quaternion at once, so the blend runs between two orientations rather than
// angle by angle.
TweenHandle Rotate(Game& game, Transform& tr, Vec3 toEuler, float duration) {
  Transform* t = &tr;
  return Between<Quat>(game, [t] { return t->rotation(); }, [t](Quat q) { t->SetRotation(q); },
                       Quat::Euler(toEuler), duration, &tr.gameObject(), SlerpQuat);
}

TweenHandle RotateLocal(Game& game, Transform& tr, Vec3 toEuler, float duration) {
  Transform* t = &tr;
  return Between<Quat>(game, [t] { return t->localRotation(); },
                       [t](Quat q) { t->SetLocalRotation(q); }, Quat::Euler(toEuler), duration,
                       &tr.gameObject(), SlerpQuat);
}

TweenHandle Scale(Game& game, Transform& tr, Vec3 to, float duration) {
  Transform* t = &tr;
  return Between<Vec3>(game, [t] { return t->localScale(); }, [t](Vec3 v) { t->SetLocalScale(v); },
                       to, duration, &tr.gameObject(), LerpVec3);
}

TweenHandle Scale(Game& game, Transform& tr, float to, float duration) {
  return Scale(game, tr, Vec3{to, to, to}, duration);
}

// No link is set, so whatever `get` and `set` refer to must outlive the tween, unless SetLink ties
// it to an object.
TweenHandle TweenFloat(Game& game, std::function<float()> get, std::function<void(float)> set,
                       float to, float duration) {
  return Between<float>(game, std::move(get), std::move(set), to, duration, nullptr,
                        [](float a, float b, float p) { return a + (b - a) * p; });
}

TweenHandle TweenVec3(Game& game, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to,
                      float duration) {
  return Between<Vec3>(game, std::move(get), std::move(set), to, duration, nullptr, LerpVec3);
}

TweenHandle TweenColor(Game& game, std::function<Color()> get, std::function<void(Color)> set,
                       Color to, float duration) {
  // Unclamped blend: overshooting easings may push channels past 0..1 for a moment.
  return Between<Color>(game, std::move(get), std::move(set), to, duration, nullptr,
                        [](Color a, Color b, float p) { return Color::Lerp(a, b, p); });
}

// Reads the colour afresh on each step and replaces only its alpha, so changes made to the other
// channels in the meantime are kept.
TweenHandle TweenAlpha(Game& game, std::function<Color()> get, std::function<void(Color)> set,
                       float to, float duration) {
  auto from = std::make_shared<float>(0);
  return TweenSystem::Of(game).Create(
      duration, [from, get]() { *from = get().a; },
      [from, get, set, to](float p) {
        Color c = get();
        c.a = *from + (to - *from) * p;
        set(c);
      });
}

// ---- shakes -----------------------------------------------------------------------------------

namespace {

// The waypoints of one shake: offsets[0] and offsets.back() are zero; in between, random
// offsets within the strength box, shrinking when fading out.
std::vector<Vec3> ShakeWaypoints(Random& random, const Shake& s) {
  // Vibrato 10 over 0.5 s gives 5 segments and 6 points. At least 2 segments are needed to have a
  // point between the two zero ends.
  int segments = std::max(2, static_cast<int>(std::lround(s.vibrato * s.duration)));
  std::vector<Vec3> points(segments + 1, Vec3{});
  float spread = std::clamp(s.randomness, 0.f, 180.f);
  Vec3 dir = random.InsideUnitSphere().Normalized();
  // A unit vector has squared length 1; less than 0.5 means no usable direction came out, so a
  // fixed axis is used.
  if (dir.SqrLength() < 0.5f) dir = Vec3{1, 0, 0};
  for (int i = 1; i < segments; ++i) {
    if (i > 1) {
      Quat turn = Quat::Euler(random.Range(-spread, spread), random.Range(-spread, spread),
                              random.Range(-spread, spread));
      // Reverses the direction, then turns it by a random amount. With randomness 0 the shake goes
      // back and forth along one line.
      dir = (turn * -dir).Normalized();
      if (dir.SqrLength() < 0.5f) dir = Vec3{0, 1, 0};
    }
    // With 5 segments the inner points are scaled by 0.8, 0.6, 0.4 and 0.2.
    float decay = s.fadeOut ? 1.f - static_cast<float>(i) / segments : 1.f;
    Vec3 offset = Vec3::Scale(dir, s.strength) * decay;
    // Each component within its strength (rounding of the rotation may add a hair).
    offset.x = std::clamp(offset.x, -std::abs(s.strength.x), std::abs(s.strength.x));
    offset.y = std::clamp(offset.y, -std::abs(s.strength.y), std::abs(s.strength.y));
    offset.z = std::clamp(offset.z, -std::abs(s.strength.z), std::abs(s.strength.z));
    points[i] = offset;
  }
  return points;
}

Vec3 WaypointAt(const std::vector<Vec3>& points, float p) {
  if (points.size() < 2) return {};
  p = std::clamp(p, 0.f, 1.f);
  float x = p * static_cast<float>(points.size() - 1);
  // Keeps `i + 1` in range at p = 1: with 6 points x is 5, i is held at 4 and the blend is 1. At p
  // = 0.5, x is 2.5, halfway between points 2 and 3.
  size_t i = std::min(static_cast<size_t>(x), points.size() - 2);
  return Vec3::Lerp(points[i], points[i + 1], x - static_cast<float>(i));
}

Vec3 Snap(Vec3 v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }

// Filled by the shake's `begin` and read by its `apply`, which share it through one pointer. Only
// the start field matching the kind is set.
struct ShakeState {
  std::vector<Vec3> points;
  Vec3 startVec;
  Quat startRot;
};

enum class ShakeKind { Position, Rotation, Scale };

TweenHandle MakeShake(Game& game, Transform& tr, const Shake& shake, ShakeKind kind) {
  Transform* t = &tr;
  Game* g = &game;
  auto state = std::make_shared<ShakeState>();
  Shake s = shake;
  TweenHandle h = TweenSystem::Of(game).Create(
      s.duration,
      [state, t, g, s, kind]() {
        // Drawn when the shake starts, after any delay, and only once, so a looped shake repeats
        // the same path.
        state->points = ShakeWaypoints(g->random(), s);
        if (kind == ShakeKind::Position) state->startVec = t->localPosition();
        if (kind == ShakeKind::Scale) state->startVec = t->localScale();
        if (kind == ShakeKind::Rotation) state->startRot = t->localRotation();
      },
      [state, t, s, kind](float p) {
        Vec3 offset = WaypointAt(state->points, p);
        switch (kind) {
          case ShakeKind::Position: {
            // Added to the stored start rather than the current position, so offsets do not pile
            // up from frame to frame.
            Vec3 v = state->startVec + offset;
            t->SetLocalPosition(s.snapping ? Snap(v) : v);
            break;
          }
          case ShakeKind::Scale: {
            Vec3 v = state->startVec + offset;
            t->SetLocalScale(s.snapping ? Snap(v) : v);
            break;
          }
          case ShakeKind::Rotation:
            // Multiplied on the right, so the offset turns about the object's own axes. Snapping
            // rounds the offset angles here, not the resulting rotation.
            t->SetLocalRotation(state->startRot * Quat::Euler(s.snapping ? Snap(offset) : offset));
            break;
        }
      },
      &tr.gameObject());
  // Replaces the OutQuad default so that the waypoints are passed at an even pace.
  return h.SetEase(Ease::Linear);
}

}  // namespace

TweenHandle ShakePosition(Game& game, Transform& transform, const Shake& shake) {
  return MakeShake(game, transform, shake, ShakeKind::Position);
}
TweenHandle ShakeRotation(Game& game, Transform& transform, const Shake& shake) {
  return MakeShake(game, transform, shake, ShakeKind::Rotation);
}
TweenHandle ShakeScale(Game& game, Transform& transform, const Shake& shake) {
  return MakeShake(game, transform, shake, ShakeKind::Scale);
}

// Creates the system if the game has none yet, and then returns 0.
int Kill(Game& game, const Object& target, bool complete) {
  return TweenSystem::Of(game).KillTweensOf(target, complete);
}

}  // namespace Tweens

}  // namespace isle
