// Copying objects (instantiating templates and live objects).
//
// A copy mirrors the original's subtree: names, tags, layers, active flags, local poses and the
// components, whose declared fields are copied value by value through their JSON form.
// References that point into the copied subtree are redirected to the copies; all others keep
// their target. Runtime state that a component does not declare is not copied.

#include <cxxabi.h>

#include <cstdlib>
#include <unordered_map>

#include "platform/core/Game.h"
#include "platform/core/References.h"
#include "platform/core/TypeRegistry.h"

namespace isle {

std::string detail::ReferenceTypeName(const std::type_info& type) {
  int status = 0;
  char* d = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && d ? d : type.name();
  std::free(d);
  if (name.rfind("isle::", 0) == 0) name = name.substr(6);
  return name;
}

namespace {

// Writes every reference as an index into a table of (redirected) targets, read back at once.
class CopyResolver : public ReferenceResolver {
 public:
  std::unordered_map<const Object*, Object*> redirect;
  std::vector<Handle<Object>> table;

  Json WriteReference(Object& target, JsonWriteContext&) override {
    auto it = redirect.find(&target);
    Object* to = it == redirect.end() ? &target : it->second;
    table.emplace_back(to);
    return Json{{"$copy", table.size() - 1}};
  }
  bool ReadReference(const Json& value, Object*& out, JsonReadContext& ctx) override {
    auto it = value.find("$copy");
    if (it == value.end() || !it->is_number_unsigned() || it->get<size_t>() >= table.size()) {
      ctx.Error("not a copied reference");
      return false;
    }
    out = table[it->get<size_t>()].get();
    return true;
  }
};

}  // namespace

GameObject& Game::CopySubtree(const GameObject& original, Transform* parent, bool asTemplate) {
  CopyResolver resolver;
  struct Pair {
    const Component* from;
    Component* to;
  };
  std::vector<Pair> pairs;

  // Build the object tree and empty components first, so that every reference target exists.
  std::function<GameObject&(const GameObject&, Transform*)> build =
      [&](const GameObject& from, Transform* under) -> GameObject& {
    GameObject& to = asTemplate ? CreateTemplate(from.name(), under) : CreateStaged(from.name(), under);
    to.tag_ = from.tag_;
    to.layer_ = from.layer_;
    to.activeSelf_ = from.activeSelf_;
    to.transform_.localPosition_ = from.transform_.localPosition_;
    to.transform_.localRotation_ = from.transform_.localRotation_;
    to.transform_.localScale_ = from.transform_.localScale_;
    resolver.redirect[&from] = &to;
    for (const auto& c : from.components_) {
      if (!c->IsAlive()) continue;
      const ComponentType* type = types_->TypeOf(*c);
      if (!type) {
        log_.Error(from.name() + " : component " + detail::ReferenceTypeName(typeid(*c)) +
                   " is not registered and cannot be copied.");
        continue;
      }
      Component& copy = to.AddComponent(type->create(), type->calls);
      copy.enabled_ = c->enabled_;
      resolver.redirect[c.get()] = &copy;
      pairs.push_back({c.get(), &copy});
    }
    for (const Transform* child : from.transform_.children())
      if (child->gameObject().IsAlive()) build(child->gameObject(), &to.transform_);
    return to;
  };
  GameObject& root = build(original, parent);

  for (const Pair& p : pairs) {
    const ComponentType* type = types_->TypeOf(*p.from);
    for (const FieldInfo& f : type->fields->fields) {
      JsonWriteContext wctx;
      wctx.user = &resolver;
      Json value = f.write(p.from, wctx);
      JsonReadContext rctx(ReadMode::Lenient, original.name());
      rctx.user = &resolver;
      if (!f.read(value, p.to, rctx))
        for (const auto& e : rctx.errors) log_.Error(e);
    }
  }
  return root;
}

GameObject& Game::Instantiate(const GameObject& original, Transform* parent) {
  GameObject& copy = CopySubtree(original, parent, false);
  ActivateStaged(copy);
  return copy;
}

GameObject& Game::Instantiate(const GameObject& original, Vec3 position, Quat rotation,
                              Transform* parent) {
  GameObject& copy = CopySubtree(original, parent, false);
  copy.transform().SetPosition(position);
  copy.transform().SetRotation(rotation);
  ActivateStaged(copy);
  return copy;
}

}  // namespace isle
