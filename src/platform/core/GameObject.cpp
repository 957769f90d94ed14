/*
 * Keeps an object's cached active state in step with its own flag, its parent and its life, and
 * runs component callbacks when that state flips. SetActive and hierarchy changes both end in
 * RefreshActive, which settles the object before its children, since each child reads its parent's
 * cached result. AddComponent runs the same steps for a component joining an already active
 * object.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Game.h"

namespace isle {

GameObject::GameObject(Game& game, std::string name)
    : game_(game), transform_(*this), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    game_.log().Error(name_ + " : layer " + std::to_string(layer) + " is outside 0-31.");
    return;
  }
  layer_ = layer;
  transform_.Touch();
}

void GameObject::SetTag(std::string tag) {
  if (tag_ == tag) return;
  tag_ = std::move(tag);
  game_.MarkStateChanged();
}

bool GameObject::ActiveForSearch() const {
  if (!isTemplate_) return activeInHierarchy_;
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->gameObject().activeSelf_) return false;
  return true;
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component, uint32_t calls) {
  Component& c = *component;
  c.gameObject_ = this;
  // typeid on the dereferenced component yields its concrete class, not Component.
  c.kind_ = &game_.componentKinds().KindOf(typeid(c));
  c.calls_ = calls;
  c.instanceId_ = game_.NextInstanceId();
  components_.push_back(std::move(component));
  game_.MarkComponentChanged(c);
  if (!isTemplate_) game_.RegisterComponent(c);
  if (inScene_ && activeInHierarchy_ && IsAlive()) {
    if (!c.awoken_) {
      c.awoken_ = true;
      c.Awake();
    }
    // Awake may destroy the component or toggle the object off and on; in the latter case the
    // nested refresh has already called OnEnable, and enableCalled_ prevents a second call.
    if (c.IsAlive() && c.enabled_ && activeInHierarchy_ && !c.enableCalled_) {
      c.enableCalled_ = true;
      c.OnEnable();
    }
    if (c.IsAlive()) game_.QueueStart(c);
  }
  return c;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  game_.MarkStateChanged();
  transform_.Touch();
  RefreshActive(true);
}

void GameObject::OnHierarchyChanged() { RefreshActive(true); }

void GameObject::RefreshActive(bool notify) {
  const Transform* p = transform_.parent();
  bool now = IsAlive() && inScene_ && !isTemplate_ && activeSelf_ &&
             (!p || p->gameObject().activeInHierarchy_);
  // Children depend on this object only through the cached value, so an unchanged result ends the
  // walk.
  if (now == activeInHierarchy_) {
    return;
  }
  activeInHierarchy_ = now;
  game_.MarkStateChanged();
  if (now) {
    // Creation and enable steps, in component order, then the children's.
    for (size_t i = 0; i < components_.size(); ++i) {
      // Indexing survives a callback that adds components and reallocates the vector.
      Component* c = components_[i].get();
      if (!c->IsAlive()) continue;
      if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
      }
      if (!activeInHierarchy_) return;  // deactivated from inside a callback
      if (c->IsAlive() && c->enabled_ && !c->enableCalled_) {
        c->enableCalled_ = true;
        c->OnEnable();
      }
      if (c->IsAlive()) game_.QueueStart(*c);
      if (!activeInHierarchy_) return;
    }
  } else {
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      game_.StopSequences(*c);
      // Pairs each OnDisable with an earlier OnEnable; the flag is cleared even for a destroyed
      // component, which gets no callback.
      if (c->enableCalled_) {
        c->enableCalled_ = false;
        if (c->IsAlive()) c->OnDisable();
      }
    }
  }
  // Copied because callbacks below may reparent children and alter the original list.
  std::vector<Transform*> children = transform_.children();
  for (Transform* child : children) child->gameObject().RefreshActive(notify);
}

}  // namespace isle
