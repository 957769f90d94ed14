// A scene object: name, tag, layer, active flag, a transform and an ordered list of components.
//
// Objects are created and owned by the `Game` (see Game.h): in a scene, or as templates that
// are never part of a scene and only serve as the source of copies. An object owns its
// components; its children are owned through the game too and go with it when it is destroyed.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentKinds.h"
#include "platform/core/Transform.h"

namespace isle {

class GameObject : public Object {
 public:
  GameObject(Game& game, std::string name);
  ~GameObject() override;

  Game& game() const { return game_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag);
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer);

  /// The object's own active flag.
  bool activeSelf() const { return activeSelf_; }
  /// Active and every ancestor active, and alive. Template objects are never active in the
  /// hierarchy (they take no part in play).
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  /// True for objects that are the source of copies and never take part in play.
  bool isTemplate() const { return isTemplate_; }

  /// Adds a component of type T (default-constructed). In a live scene on an active object its
  /// creation step runs at once.
  template <class T>
  T& AddComponent();
  /// Adds an already constructed component (used by the data loader with registered types).
  Component& AddComponent(std::unique_ptr<Component> component, uint32_t calls);

  /// First living component of type T on this object.
  template <class T>
  T* GetComponent() const;
  /// Every living component of type T, in component order.
  template <class T>
  std::vector<T*> GetComponents() const;
  /// The same into `out` (cleared first; its storage is reused, so a caller that keeps the
  /// vector does not allocate each call).
  template <class T>
  void GetComponents(std::vector<T*>& out) const;
  /// Calls `fn(T&)` for every living component of type T, in component order, without
  /// collecting them. `fn` must not add or remove components of this object.
  template <class T, class F>
  void ForEachComponent(F&& fn) const;
  /// Depth-first, own object first; inactive objects only with `includeInactive`.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  /// Appends (does not clear) the components GetComponentsInChildren would return to `out`.
  template <class T>
  void AppendComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  /// Own object first, then up the parent chain.
  template <class T>
  T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Game;
  friend class Component;
  friend class Transform;

  void OnHierarchyChanged();
  /// Active in the hierarchy; for templates, active along their own chain of parents.
  bool ActiveForSearch() const;
  void RefreshActive(bool notify);
  /// Calls `f(Component*)` over this subtree in search order until it returns false; returns
  /// false when stopped early.
  template <class F>
  bool WalkComponents(bool includeInactive, F&& f) const;

  Game& game_;
  Transform transform_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool isTemplate_ = false;
  bool inScene_ = false;
  bool persistent_ = false;
  bool destroyQueued_ = false;
  std::vector<std::unique_ptr<Component>> components_;
};

// ---- templates -------------------------------------------------------------------------

namespace detail {
template <class T>
uint32_t CallsOf() {
  uint32_t calls = 0;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) calls |= kCallsUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
    calls |= kCallsLateUpdate;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
    calls |= kCallsFixedUpdate;
  return calls;
}
}  // namespace detail

template <class T>
T& GameObject::AddComponent() {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent<T>: T must derive from Component");
  return static_cast<T&>(AddComponent(std::make_unique<T>(), detail::CallsOf<T>()));
}

/// The component as a T, or null when it is not one.
template <class T>
T* ComponentAs(Component* c) {
  if constexpr (!std::is_base_of_v<Component, T> || std::is_same_v<T, Component>) {
    if constexpr (std::is_same_v<T, Component>) return c;
    return dynamic_cast<T*>(c);
  } else {
    ComponentKind* kind = c->kind_;
    if (!kind) return dynamic_cast<T*>(c);  // not added to an object through AddComponent
    const uint32_t id = LookupIdOf<T>();
    if (id >= kind->answers.size()) kind->answers.resize(id + 1, ComponentKind::kUnknown);
    switch (kind->answers[id]) {
      case ComponentKind::kNot:
        return nullptr;
      case ComponentKind::kIs:
        return static_cast<T*>(c);
      case ComponentKind::kCross:
        return dynamic_cast<T*>(c);
      default:
        break;
    }
    T* t = dynamic_cast<T*>(c);
    if (!t)
      kind->answers[id] = ComponentKind::kNot;
    else if (static_cast<Component*>(t) == c)
      kind->answers[id] = ComponentKind::kIs;
    else
      kind->answers[id] = ComponentKind::kCross;
    return t;
  }
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_)
    if (c->IsAlive())
      if (T* t = ComponentAs<T>(c.get())) return t;
  return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
  out.clear();
  for (const auto& c : components_)
    if (c->IsAlive())
      if (T* t = ComponentAs<T>(c.get())) out.push_back(t);
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  GetComponents(out);
  return out;
}

template <class T, class F>
void GameObject::ForEachComponent(F&& fn) const {
  for (const auto& c : components_)
    if (c->IsAlive())
      if (T* t = ComponentAs<T>(c.get())) fn(*t);
}

template <class F>
bool GameObject::WalkComponents(bool includeInactive, F&& f) const {
  // Pre-order: own object first, then each child's subtree in child order.
  if (!IsAlive()) return true;
  if (!includeInactive && !ActiveForSearch()) return true;
  for (const auto& c : components_)
    if (c->IsAlive())
      if (!f(c.get())) return false;
  for (const Transform* child : transform_.children())
    if (!child->gameObject().WalkComponents(includeInactive, f)) return false;
  return true;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  WalkComponents(includeInactive, [&](Component* c) {
    found = ComponentAs<T>(c);
    return found == nullptr;
  });
  return found;
}

template <class T>
void GameObject::AppendComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  WalkComponents(includeInactive, [&](Component* c) {
    if (T* t = ComponentAs<T>(c)) out.push_back(t);
    return true;
  });
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  AppendComponentsInChildren(out, includeInactive);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (T* c = t->gameObject().GetComponent<T>()) return c;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

}  // namespace isle
