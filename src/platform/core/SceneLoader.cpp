#include "platform/core/SceneLoader.h"

#include <algorithm>

#include "platform/core/Game.h"
#include "platform/core/References.h"
#include "platform/core/TypeRegistry.h"
#include "platform/data/Record.h"

namespace isle {

namespace {

std::string Pointer(const std::vector<std::string>& path) {
  if (path.empty()) return "(root)";
  std::string out;
  for (const auto& p : path) out += "/" + p;
  return out;
}

std::vector<std::string> Child(const std::vector<std::string>& path, std::string a) {
  std::vector<std::string> out = path;
  out.push_back(std::move(a));
  return out;
}

std::vector<std::string> Child(const std::vector<std::string>& path, std::string a, size_t i) {
  std::vector<std::string> out = Child(path, std::move(a));
  out.push_back(std::to_string(i));
  return out;
}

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
    if (value.is_object() && value.size() == 1 && value.contains("ref")) {
      const Json& id = value["ref"];
      if (!id.is_number_integer()) {
        ctx.TypeError("an integer id", id);
        return false;
      }
      auto it = job_.ids_.find(id.get<int64_t>());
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

SceneJob::SceneJob(Game& game, TemplateSource templates, Kind kind, std::string source, Json document)
    : game_(game), templates_(std::move(templates)), kind_(kind), source_(std::move(source)), document_(std::move(document)) {
  if (!document_.is_object()) {
    AddError({}, std::string("expected an object, found ") + std::string(JsonKindName(document_)));
    phase_ = Phase::Done;
    return;
  }
  if (kind_ == Kind::Scene) {
    if (!CheckKeys(document_, {}, {"objects"})) {
      phase_ = Phase::Done;
      return;
    }
    auto it = document_.find("objects");
    if (it == document_.end() || !it->is_array()) {
      AddError({"objects"}, it == document_.end() ? "missing: a scene lists its objects"
                                                 : "expected an array, found " +
                                                       std::string(JsonKindName(*it)));
      phase_ = Phase::Done;
      return;
    }
    for (size_t i = 0; i < it->size(); ++i) objects_.push_back({&(*it)[i], nullptr, {"objects", std::to_string(i)}});
  } else {
    if (!CheckKeys(document_, {}, {"object"})) {
      phase_ = Phase::Done;
      return;
    }
    auto it = document_.find("object");
    if (it == document_.end()) {
      AddError({"object"}, "missing: a template holds one object");
      phase_ = Phase::Done;
      return;
    }
    objects_.push_back({&*it, nullptr, {"object"}});
  }
  totalUnits_ = 1;
  for (const auto& p : objects_) totalUnits_ += CountUnits(*p.entry);
}

int SceneJob::CountUnits(const Json& entry) {
  if (!entry.is_object()) return 1;
  int n = 1;
  if (auto c = entry.find("components"); c != entry.end() && c->is_array()) n += static_cast<int>(c->size());
  if (auto ch = entry.find("children"); ch != entry.end() && ch->is_array())
    for (const auto& e : *ch) n += CountUnits(e);
  return n;
}

float SceneJob::progress() const {
  if (phase_ == Phase::Done) return 1.0f;
  return std::min(1.0f, static_cast<float>(doneUnits_) / static_cast<float>(totalUnits_));
}

void SceneJob::AddError(const std::vector<std::string>& path, const std::string& what) {
  if (errors_.size() < 50) errors_.push_back(source_ + ": " + Pointer(path) + ": " + what);
}

bool SceneJob::CheckKeys(const Json& entry, const std::vector<std::string>& path,
                         std::initializer_list<const char*> known) {
  bool ok = true;
  for (auto it = entry.begin(); it != entry.end(); ++it) {
    bool found = std::any_of(known.begin(), known.end(), [&](const char* k) { return it.key() == k; });
    if (!found) {
      std::string list;
      for (const char* k : known) list += std::string(list.empty() ? "" : ", ") + k;
      AddError(Child(path, it.key()), "unknown member (known: " + list + ")");
      ok = false;
    }
  }
  return ok;
}

void SceneJob::RegisterId(const Json& entry, const std::vector<std::string>& path, Object& target) {
  auto it = entry.find("id");
  if (it == entry.end()) return;
  if (!it->is_number_integer()) {
    AddError(Child(path, "id"), "expected an integer, found " + std::string(JsonKindName(*it)));
    return;
  }
  int64_t id = it->get<int64_t>();
  if (!ids_.emplace(id, &target).second) AddError(Child(path, "id"), "duplicate id " + std::to_string(id));
}

void SceneJob::ApplyCommon(const Json& entry, const std::vector<std::string>& path, GameObject& o) {
  JsonReadContext ctx(ReadMode::Strict, source_);
  for (const auto& seg : path) ctx.path.PushKey(seg);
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

void SceneJob::BuildObject(const PendingObject& p) {
  const Json& entry = *p.entry;
  const auto& path = p.path;
  if (!entry.is_object()) {
    AddError(path, "expected an object, found " + std::string(JsonKindName(entry)));
    return;
  }
  bool fromTemplate = entry.contains("template");
  GameObject* o = nullptr;
  if (fromTemplate) {
    CheckKeys(entry, path, {"template", "id", "name", "tag", "layer", "active", "position",
                            "rotation", "euler", "scale", "components", "children"});
    const Json& t = entry["template"];
    if (!t.is_string()) {
      AddError(Child(path, "template"), "expected a template name, found " + std::string(JsonKindName(t)));
      return;
    }
    std::vector<std::string> errors;
    GameObject* original = templates_(t.get<std::string>(), errors);
    if (!original) {
      for (const auto& e : errors) AddError(Child(path, "template"), e);
      if (errors.empty()) AddError(Child(path, "template"), "template cannot be loaded");
      return;
    }
    o = &game_.CopySubtree(*original, p.parent, kind_ == Kind::Template);
  } else {
    CheckKeys(entry, path, {"id", "name", "tag", "layer", "active", "position", "rotation",
                            "euler", "scale", "components", "children"});
    o = kind_ == Kind::Template ? &game_.CreateTemplate("GameObject", p.parent)
                                : &game_.CreateStaged("GameObject", p.parent);
  }
  if (!p.parent) roots_.push_back(o);
  RegisterId(entry, path, *o);
  ApplyCommon(entry, path, *o);

  if (auto it = entry.find("components"); it != entry.end()) {
    auto cpath = Child(path, "components");
    if (!it->is_array()) {
      AddError(cpath, "expected an array, found " + std::string(JsonKindName(*it)));
    } else {
      for (size_t i = 0; i < it->size(); ++i) {
        const Json& c = (*it)[i];
        auto epath = Child(path, "components", i);
        ++doneUnits_;
        if (!c.is_object()) {
          AddError(epath, "expected an object, found " + std::string(JsonKindName(c)));
          continue;
        }
        if (fromTemplate)
          CheckKeys(c, epath, {"type", "index", "id", "enabled", "fields"});
        else
          CheckKeys(c, epath, {"type", "id", "enabled", "fields"});
        auto typeIt = c.find("type");
        if (typeIt == c.end() || !typeIt->is_string()) {
          AddError(Child(epath, "type"), typeIt == c.end() ? "missing: every component names its type"
                                                          : "expected a type name, found " +
                                                                std::string(JsonKindName(*typeIt)));
          continue;
        }
        const ComponentType* type = game_.types().Find(typeIt->get<std::string>());
        if (!type) {
          AddError(Child(epath, "type"), "unknown component type '" + typeIt->get<std::string>() + "'");
          continue;
        }
        Component* comp = nullptr;
        if (fromTemplate) {
          int index = 0;
          if (auto ix = c.find("index"); ix != c.end()) {
            if (!ix->is_number_integer() || ix->get<int>() < 0) {
              AddError(Child(epath, "index"), "expected a non-negative integer");
              continue;
            }
            index = ix->get<int>();
          }
          int seen = 0;
          for (const auto& existing : o->components())
            if (std::type_index(typeid(*existing)) == type->type && seen++ == index) {
              comp = existing.get();
              break;
            }
          if (!comp) {
            AddError(Child(epath, "type"), "the template has no " + type->name + " number " +
                                               std::to_string(index));
            continue;
          }
        } else {
          comp = &o->AddComponent(type->create(), type->calls);
        }
        RegisterId(c, epath, *comp);
        if (auto en = c.find("enabled"); en != c.end()) {
          if (!en->is_boolean())
            AddError(Child(epath, "enabled"), "expected a boolean, found " + std::string(JsonKindName(*en)));
          else
            comp->SetEnabled(en->get<bool>());
        }
        if (auto f = c.find("fields"); f != c.end()) {
          if (!f->is_object())
            AddError(Child(epath, "fields"), "expected an object, found " + std::string(JsonKindName(*f)));
          else
            fields_.push_back({comp, &*f, Child(epath, "fields")});
        }
      }
    }
  }
  if (auto it = entry.find("children"); it != entry.end()) {
    if (!it->is_array()) {
      AddError(Child(path, "children"), "expected an array, found " + std::string(JsonKindName(*it)));
    } else {
      for (size_t i = 0; i < it->size(); ++i)
        objects_.push_back({&(*it)[i], &o->transform(), Child(path, "children", i)});
    }
  }
}

void SceneJob::ReadFields(const PendingFields& p) {
  const ComponentType* type = game_.types().TypeOf(*p.component);
  JsonReadContext ctx(ReadMode::Strict, source_);
  FileReferenceResolver resolver(*this);
  ctx.user = &resolver;
  for (const auto& seg : p.path) ctx.path.PushKey(seg);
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

bool SceneJob::Step(int budget) {
  while (budget > 0 && phase_ != Phase::Done) {
    if (phase_ == Phase::Objects) {
      if (nextObject_ < objects_.size()) {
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

void SceneJob::Discard() {
  for (GameObject* r : roots_) game_.Destroy(*r);
  roots_.clear();
  game_.FlushDestroyed();
}

}  // namespace isle
