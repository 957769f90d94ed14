/*
 * Turns a parsed scene or template document into game objects in two passes, a bounded amount per
 * Step call. The first pass works through a queue: an object is created, given its plain values
 * and components, and its children join the back of the queue. The second pass reads component
 * fields, which may refer to any id in the file and so must wait until all ids are registered.
 * Problems inside an entry are collected while the load goes on; a malformed top level, a crossed
 * limit or a cancel ends it at once. The owner calls Discard on a failed job.
 */
#include "platform/core/SceneLoader.h"

#include <algorithm>
#include <limits>
#include <typeindex>

#include "platform/core/Game.h"
#include "platform/core/References.h"
#include "platform/core/TypeRegistry.h"
#include "platform/data/Record.h"

namespace isle {

namespace {

std::string KindOf(const Json& value) { return std::string(JsonKindName(value)); }

// Units of work between two calls of the cancel check.
constexpr std::size_t kPollInterval = 256;

}  // namespace

// Resolves `{"ref": id}` through the job's ids and `{"template": name}` through the scene
// manager's template cache.
class FileReferenceResolver : public ReferenceResolver {
 public:
  explicit FileReferenceResolver(SceneJob& job) : job_(job) {}
  Json WriteReference(Object&, JsonWriteContext& ctx) override {
    ctx.Warning("references are not written to scene files");
    return nullptr;
  }
  bool ReadReference(const Json& value, Object*& out, JsonReadContext& ctx) override {
    // The size test makes the form exact: an object with "ref" and one more member matches neither
    // form and ends in the type error below.
    if (value.is_object() && value.size() == 1 && value.contains("ref")) {
      const Json& id = value["ref"];
      if (!id.is_number_integer()) {
        ctx.TypeError("an integer id", id);
        return false;
      }
      std::int64_t key = 0;
      if (!json_detail::ReadSigned(id, std::numeric_limits<std::int64_t>::min(),
                                   std::numeric_limits<std::int64_t>::max(), key, ctx))
        return false;
      // The object pass has filled ids_ by the time fields are read, so a reference may name an
      // object that stands later in the file.
      auto it = job_.ids_.find(key);
      if (it == job_.ids_.end()) {
        ctx.Error("dangling reference: no object or component has id " + id.dump());
        return false;
      }
      out = it->second;
      return true;
    }
    if (value.is_object() && value.size() == 1 && value.contains("template")) {
      const Json& name = value["template"];
      if (!name.is_string()) {
        ctx.TypeError("a template name", name);
        return false;
      }
      std::vector<std::string> errors;
      GameObject* t = job_.templates_(name.get<std::string>(), errors);
      if (!t) {
        for (const auto& e : errors) ctx.Error(e);
        // A null result without messages must still leave an error, since a job counts as failed
        // only when its error list is not empty.
        if (errors.empty()) ctx.Error("template '" + name.get<std::string>() + "' cannot be loaded");
        return false;
      }
      out = t;
      return true;
    }
    ctx.TypeError("a reference ({\"ref\": id}, {\"template\": name} or null)", value);
    return false;
  }

 private:
  SceneJob& job_;
};

SceneJob::SceneJob(Game& game, TemplateSource templates, Kind kind, std::string source, Json document,
                   SceneLimits limits, std::function<bool()> cancelled)
    : game_(game),
      templates_(std::move(templates)),
      kind_(kind),
      source_(std::move(source)),
      document_(std::move(document)),
      limits_(limits),
      cancelled_(std::move(cancelled)) {
  // Node 0 stands for the document itself and has to come first, because PathOf stops its walk at
  // index 0.
  paths_.push_back({0, nullptr, kNoIndex});
  if (!document_.is_object()) {
    AddError(0, {}, "expected an object, found " + KindOf(document_));
    phase_ = Phase::Done;
    return;
  }
  if (kind_ == Kind::Scene) {
    if (!CheckKeys(document_, 0, {"objects"})) {
      phase_ = Phase::Done;
      return;
    }
    auto it = document_.find("objects");
    if (it == document_.end() || !it->is_array()) {
      AddError(0, "objects", it == document_.end() ? "missing: a scene lists its objects"
                                                  : "expected an array, found " + KindOf(*it));
      phase_ = Phase::Done;
      return;
    }
    objects_.reserve(it->size());
    // The queue holds pointers into document_, so the document must stay unchanged for as long as
    // the job runs.
    for (size_t i = 0; i < it->size(); ++i) objects_.push_back({&(*it)[i], nullptr, Node(0, "objects", i), 1});
  } else {
    if (!CheckKeys(document_, 0, {"object"})) {
      phase_ = Phase::Done;
      return;
    }
    auto it = document_.find("object");
    if (it == document_.end()) {
      AddError(0, "object", "missing: a template holds one object");
      phase_ = Phase::Done;
      return;
    }
    objects_.push_back({&*it, nullptr, Node(0, "object"), 1});
  }
  // Starting at 1 keeps the divisor in progress() above zero for an empty objects array.
  totalUnits_ = 1;
  for (const auto& p : objects_) totalUnits_ += CountUnits(*p.entry);
}

// Recursion is bounded: the parser refuses text nested deeper than kMaxJsonDepth.
int SceneJob::CountUnits(const Json& entry) {
  // A malformed entry still counts as one unit, because Step adds one to doneUnits_ for it after
  // BuildObject has rejected it.
  if (!entry.is_object()) return 1;
  int n = 1;
  // An object with two components and one bare child gives 1 + 2 + 1 = 4. Fields are not counted.
  if (auto c = entry.find("components"); c != entry.end() && c->is_array()) n += static_cast<int>(c->size());
  if (auto ch = entry.find("children"); ch != entry.end() && ch->is_array())
    for (const auto& e : *ch) n += CountUnits(e);
  return n;
}

// For a file of 4 units totalUnits_ is 5, so the object pass ends at 4 / 5 = 0.8. The value stays
// there through the field pass and jumps to 1 when the job is done.
float SceneJob::progress() const {
  if (phase_ == Phase::Done) return 1.0f;
  return std::min(1.0f, static_cast<float>(doneUnits_) / static_cast<float>(totalUnits_));
}

// Only the pointer to the key is kept, so callers must pass text that outlives the job, such as a
// string literal. The result is an index because paths_ may move as it grows.
std::size_t SceneJob::Node(std::size_t parent, const char* key, std::size_t index) {
  paths_.push_back({parent, key, index});
  return paths_.size() - 1;
}

JsonPath SceneJob::PathOf(std::size_t path, std::string_view leaf) const {
  std::vector<const PathNode*> chain;
  // Nodes link only to their parents, so the chain is gathered from the leaf up and then read
  // backwards. The third child of the first scene object comes out as objects, 0, children, 2.
  for (std::size_t n = path; n != 0; n = paths_[n].parent) chain.push_back(&paths_[n]);
  JsonPath out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    out.PushKey((*it)->key);
    if ((*it)->index != kNoIndex) out.PushIndex((*it)->index);
  }
  if (!leaf.empty()) out.PushKey(leaf);
  return out;
}

void SceneJob::AddError(std::size_t path, std::string_view leaf, const std::string& what) {
  if (errors_.size() < 50) errors_.push_back(source_ + ": " + PathOf(path, leaf).Display() + ": " + what);
}

// Room is made before AddError, which drops messages once the list holds 50. The caller must
// return right after, because the new phase is only noticed once control is back in Step.
void SceneJob::Abort(std::size_t path, std::string_view leaf, const std::string& what) {
  if (errors_.size() >= 50) errors_.pop_back();  // the reason the load ended is always told
  AddError(path, leaf, what);
  phase_ = Phase::Done;
}

bool SceneJob::Take(std::size_t units, std::size_t path) {
  // The min keeps the unsigned subtraction from wrapping. With a limit of 100,000 and 99,990 built
  // there is room for 10: a copy of 10 units passes, one of 11 aborts before anything is created.
  if (units > limits_.maxObjects - std::min(built_, limits_.maxObjects)) {
    Abort(path, {}, "more than " + std::to_string(limits_.maxObjects) +
                        " objects and components in one file (template copies counted in full)");
    return false;
  }
  built_ += units;
  return true;
}

bool SceneJob::Cancelled() {
  // The counter lives on across Step calls, so small budgets still reach the check: at 64 units
  // per call it is asked on about every fourth call.
  if (!cancelled_ || ++sincePoll_ < kPollInterval) return false;
  sincePoll_ = 0;
  if (!cancelled_()) return false;
  if (errors_.size() >= 50) errors_.pop_back();
  errors_.push_back(source_ + ": " + std::string(kReadStoppedMessage));
  phase_ = Phase::Done;
  return true;
}

// Goes on after the first unknown member, so one load can name several. The constructor gives up
// on a false result; BuildObject ignores it, as the recorded error already fails the job.
bool SceneJob::CheckKeys(const Json& entry, std::size_t path, std::initializer_list<const char*> known) {
  bool ok = true;
  for (auto it = entry.begin(); it != entry.end(); ++it) {
    bool found = std::any_of(known.begin(), known.end(), [&](const char* k) { return it.key() == k; });
    if (!found) {
      std::string list;
      for (const char* k : known) list += std::string(list.empty() ? "" : ", ") + k;
      AddError(path, it.key(), "unknown member (known: " + list + ")");
      ok = false;
    }
  }
  return ok;
}

// The key must be present, since a const entry cannot gain a missing member; callers test contains
// first.
bool SceneJob::ReadInteger(const Json& entry, std::size_t path, const char* key, std::int64_t min,
                           std::int64_t max, std::int64_t& out) {
  JsonReadContext ctx(ReadMode::Strict, source_);
  ctx.path = PathOf(path, key);
  if (json_detail::ReadSigned(entry[key], min, max, out, ctx)) return true;
  for (const auto& e : ctx.errors)
    if (errors_.size() < 50) errors_.push_back(e);
  return false;
}

void SceneJob::RegisterId(const Json& entry, std::size_t path, Object& target) {
  if (!entry.contains("id")) return;
  std::int64_t id = 0;
  if (!ReadInteger(entry, path, "id", std::numeric_limits<std::int64_t>::min(),
                   std::numeric_limits<std::int64_t>::max(), id))
    return;
  // Objects and components share one set of ids, so a component with id 7 clashes with an object
  // with id 7. The first holder stays in the map.
  if (!ids_.emplace(id, &target).second) AddError(path, "id", "duplicate id " + std::to_string(id));
}

void SceneJob::ApplyCommon(const Json& entry, std::size_t path, GameObject& o) {
  JsonReadContext ctx(ReadMode::Strict, source_);
  ctx.path = PathOf(path);
  // False for a missing key as well as for an unreadable value, so the setters below are skipped
  // in both cases. On a template copy a missing key thus leaves the template's value in place.
  auto read = [&](const char* key, auto& value) -> bool {
    auto it = entry.find(key);
    if (it == entry.end()) return false;
    JsonPathScope scope(ctx.path, key);
    using V = std::decay_t<decltype(value)>;
    return JsonCodec<V>::Read(*it, value, ctx);
  };
  std::string s;
  if (read("name", s)) o.SetName(s);
  if (read("tag", s)) o.SetTag(s);
  int layer = 0;
  if (read("layer", layer)) {
    if (layer < 0 || layer > 31) {
      JsonPathScope scope(ctx.path, "layer");
      ctx.Error("expected a layer 0-31, found " + std::to_string(layer));
    } else {
      o.SetLayer(layer);
    }
  }
  bool active = true;
  if (read("active", active)) o.SetActive(active);
  Vec3 v;
  if (read("position", v)) o.transform().SetLocalPosition(v);
  if (read("scale", v)) o.transform().SetLocalScale(v);
  Quat q;
  // With both given, neither is applied and the load fails. A quaternion in the file need not have
  // length 1, as it is normalized before it is set.
  if (entry.contains("rotation") && entry.contains("euler")) {
    JsonPathScope scope(ctx.path, "euler");
    ctx.Error("give either rotation or euler, not both");
  } else if (read("rotation", q)) {
    o.transform().SetLocalRotation(q.Normalized());
  } else if (read("euler", v)) {
    o.transform().SetLocalEulerAngles(v);
  }
  for (const auto& e : ctx.errors) if (errors_.size() < 50) errors_.push_back(e);
}

namespace {

// Objects and live components of a template's tree, and the depth of the tree (1 for an object
// without children). Walks without recursion: the template was built by a job that held it to
// the limits, but its copies of further templates were not walked then.
struct TreeSize {
  std::size_t units = 0;
  int depth = 0;
};

// Dead children are left out along with everything below them. A root with two live components and
// one child with one live component gives 5 units and depth 2.
TreeSize MeasureTree(const GameObject& root) {
  TreeSize size;
  std::vector<std::pair<const GameObject*, int>> stack{{&root, 1}};
  while (!stack.empty()) {
    auto [o, level] = stack.back();
    stack.pop_back();
    size.depth = std::max(size.depth, level);
    ++size.units;
    for (const auto& c : o->components())
      if (c->IsAlive()) ++size.units;
    for (const Transform* child : o->transform().children())
      if (child->gameObject().IsAlive()) stack.push_back({&child->gameObject(), level + 1});
  }
  return size;
}

}  // namespace

// Children are queued at the very end, so an early return also leaves them out, and errors below a
// rejected object do not show up in the same load.
void SceneJob::BuildObject(const PendingObject& p) {
  const Json& entry = *p.entry;
  const std::size_t path = p.path;
  if (!entry.is_object()) {
    AddError(path, {}, "expected an object, found " + KindOf(entry));
    return;
  }
  if (p.depth > limits_.maxObjectDepth) {
    Abort(path, {}, "objects nested more than " + std::to_string(limits_.maxObjectDepth) + " levels deep");
    return;
  }
  bool fromTemplate = entry.contains("template");
  GameObject* o = nullptr;
  if (fromTemplate) {
    CheckKeys(entry, path, {"template", "id", "name", "tag", "layer", "active", "position",
                            "rotation", "euler", "scale", "components", "children"});
    const Json& t = entry["template"];
    if (!t.is_string()) {
      AddError(path, "template", "expected a template name, found " + KindOf(t));
      return;
    }
    std::vector<std::string> errors;
    GameObject* original = templates_(t.get<std::string>(), errors);
    if (!original) {
      for (const auto& e : errors) AddError(path, "template", e);
      if (errors.empty()) AddError(path, "template", "template cannot be loaded");
      return;
    }
    TreeSize size = MeasureTree(*original);
    // The copy's root takes this object's own level, hence the minus one. At level 30 with a limit
    // of 32, a tree 3 deep ends at 32 and passes; one 4 deep ends at 33 and is refused.
    if (p.depth - 1 + size.depth > limits_.maxObjectDepth) {
      Abort(path, "template", "objects nested more than " + std::to_string(limits_.maxObjectDepth) +
                                  " levels deep (the copy of '" + t.get<std::string>() + "' is " +
                                  std::to_string(size.depth) + " deep)");
      return;
    }
    // The whole copy is paid for before it is made, so the component entries below, which only
    // change existing components, are not charged again.
    if (!Take(size.units, path)) return;
    o = &game_.CopySubtree(*original, p.parent, kind_ == Kind::Template);
  } else {
    CheckKeys(entry, path, {"id", "name", "tag", "layer", "active", "position", "rotation",
                            "euler", "scale", "components", "children"});
    if (!Take(1, path)) return;
    o = kind_ == Kind::Template ? &game_.CreateTemplate("GameObject", p.parent)
                                : &game_.CreateStaged("GameObject", p.parent);
  }
  // Recorded as soon as it exists, so that Discard finds it if a later step fails.
  if (!p.parent) roots_.push_back(o);
  RegisterId(entry, path, *o);
  ApplyCommon(entry, path, *o);

  if (auto it = entry.find("components"); it != entry.end()) {
    if (!it->is_array()) {
      AddError(path, "components", "expected an array, found " + KindOf(*it));
    } else {
      for (size_t i = 0; i < it->size(); ++i) {
        const Json& c = (*it)[i];
        const std::size_t epath = Node(path, "components", i);
        // Counted before the checks, so that skipped entries move the progress too and the sum
        // agrees with CountUnits.
        ++doneUnits_;
        if (!c.is_object()) {
          AddError(epath, {}, "expected an object, found " + KindOf(c));
          continue;
        }
        if (fromTemplate)
          CheckKeys(c, epath, {"type", "index", "id", "enabled", "fields"});
        else
          CheckKeys(c, epath, {"type", "id", "enabled", "fields"});
        auto typeIt = c.find("type");
        if (typeIt == c.end() || !typeIt->is_string()) {
          AddError(epath, "type", typeIt == c.end() ? "missing: every component names its type"
                                                   : "expected a type name, found " + KindOf(*typeIt));
          continue;
        }
        const ComponentType* type = game_.types().Find(typeIt->get<std::string>());
        if (!type) {
          AddError(epath, "type", "unknown component type '" + typeIt->get<std::string>() + "'");
          continue;
        }
        Component* comp = nullptr;
        if (fromTemplate) {
          std::int64_t index = 0;
          if (c.contains("index") &&
              !ReadInteger(c, epath, "index", 0, std::numeric_limits<int>::max(), index))
            continue;
          std::int64_t seen = 0;
          // The type must match exactly, not through a base class, and seen rises only on a match
          // because && stops early. For components A, B, A and index 1, the first A raises seen to
          // 1, B is passed over and the second A is taken. Without an index the first match wins.
          for (const auto& existing : o->components())
            if (std::type_index(typeid(*existing)) == type->type && seen++ == index) {
              comp = existing.get();
              break;
            }
          if (!comp) {
            AddError(epath, "type", "the template has no " + type->name + " number " + std::to_string(index));
            continue;
          }
        } else {
          if (!Take(1, epath)) return;
          comp = &o->AddComponent(type->create(), type->calls);
        }
        RegisterId(c, epath, *comp);
        if (auto en = c.find("enabled"); en != c.end()) {
          if (!en->is_boolean())
            AddError(epath, "enabled", "expected a boolean, found " + KindOf(*en));
          else
            comp->SetEnabled(en->get<bool>());
        }
        // Only queued here, because a reference in the fields may name an id that is not
        // registered yet.
        if (auto f = c.find("fields"); f != c.end()) {
          if (!f->is_object())
            AddError(epath, "fields", "expected an object, found " + KindOf(*f));
          else
            fields_.push_back({comp, &*f, Node(epath, "fields")});
        }
      }
    }
  }
  if (auto it = entry.find("children"); it != entry.end()) {
    if (!it->is_array()) {
      AddError(path, "children", "expected an array, found " + KindOf(*it));
    } else {
      // Going to the back of the queue builds the file level by level without recursion, and the
      // parent's transform exists before a child needs it.
      for (size_t i = 0; i < it->size(); ++i)
        objects_.push_back({&(*it)[i], &o->transform(), Node(path, "children", i), p.depth + 1});
    }
  }
}

void SceneJob::ReadFields(const PendingFields& p) {
  const ComponentType* type = game_.types().TypeOf(*p.component);
  JsonReadContext ctx(ReadMode::Strict, source_);
  FileReferenceResolver resolver(*this);
  // Code that reads a reference reaches the resolver through ctx.user, so this must be set before
  // the first field is read.
  ctx.user = &resolver;
  ctx.path = PathOf(p.path);
  for (auto it = p.fields->begin(); it != p.fields->end(); ++it) {
    JsonPathScope scope(ctx.path, it.key());
    const FieldInfo* f = type->fields->Find(it.key());
    if (!f) {
      ctx.Error("unknown field of " + type->name + " (known: " + type->fields->NameList() + ")");
      continue;
    }
    f->read(*it, p.component, ctx);
  }
  for (const auto& e : ctx.errors)
    if (errors_.size() < 50) errors_.push_back(e);
}

// One object with all its components costs one unit of budget, and so does one component's set of
// fields. A budget that runs out on the last item gives false: a single object without fields
// takes two calls with a budget of 1, the second only moving the phase to Done.
bool SceneJob::Step(int budget) {
  while (budget > 0 && phase_ != Phase::Done) {
    if (Cancelled()) break;
    if (phase_ == Phase::Objects) {
      if (nextObject_ < objects_.size()) {
        // A copy, not a reference: BuildObject appends children to objects_, which may move its
        // storage.
        PendingObject p = objects_[nextObject_++];
        BuildObject(p);
        ++doneUnits_;
        --budget;
        continue;
      }
      phase_ = Phase::Fields;
    }
    if (phase_ == Phase::Fields) {
      if (nextFields_ < fields_.size()) {
        ReadFields(fields_[nextFields_++]);
        --budget;
        continue;
      }
      phase_ = Phase::Done;
    }
  }
  return phase_ == Phase::Done;
}

// The job must not be stepped afterwards, as ids_ and fields_ still point at what was destroyed.
// Clearing roots_ keeps a second call from destroying the same objects again.
void SceneJob::Discard() {
  for (GameObject* r : roots_) game_.Destroy(*r);
  roots_.clear();
  game_.FlushDestroyed();
}

}  // namespace isle
