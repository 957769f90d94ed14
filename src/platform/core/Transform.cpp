/*
 * World values are computed afresh at each call by walking up the parent chain, and world setters
 * convert their argument into the parent's space before storing it as a local value. The local
 * setters end in Touch, which stamps only this transform; descendants notice the change because
 * worldVersion takes the maximum over their ancestors. Hierarchy edits keep parent pointer and
 * child list in step, while transforms without a parent are ordered by the game's root list.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/Game.h"
#include "platform/core/GameObject.h"

namespace isle {

void Transform::Touch() { version_ = owner_.game().NextTransformVersion(); }

uint64_t Transform::worldVersion() const {
  uint64_t v = version_;
  for (const Transform* t = parent_; t; t = t->parent_) v = std::max(v, t->version_);
  return v;
}

Mat4 Transform::localToWorldMatrix() const {
  Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vec3 Transform::position() const {
  return parent_ ? parent_->localToWorldMatrix().MultiplyPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

Vec3 Transform::lossyScale() const {
  return parent_ ? Vec3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::SetPosition(Vec3 p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

// Since world rotation is parent * local, the local one is inverse(parent) * world; normalizing
// keeps rounding errors from building up in the stored quaternion.
void Transform::SetRotation(Quat r) {
  SetLocalRotation(parent_ ? (parent_->rotation().Inverse() * r).Normalized() : r);
}

void Transform::LookAt(Vec3 worldPoint, Vec3 up) {
  Vec3 d = worldPoint - position();
  // Closer than about a micrometre (1e-6 squared is 1e-12) there is no usable direction, so the
  // rotation is left as it is.
  if (d.SqrLength() < 1e-12f) return;
  SetRotation(Quat::LookRotation(d, up));
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

// Each step takes the first living match in sibling order and does not go back to try a later
// sibling of the same name. An empty path returns this transform, and "a/" gives the same result
// as "a".
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : at->children_) {
      if (c->owner_.IsAlive() && c->owner_.name() == part) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(at);
}

int Transform::GetSiblingIndex() const {
  const std::vector<Transform*>* list = nullptr;
  if (parent_) {
    list = &parent_->children_;
  } else {
    return owner_.game().RootIndex(owner_);
  }
  auto it = std::find(list->begin(), list->end(), this);
  return static_cast<int>(it - list->begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) {
    owner_.game().SetRootIndex(owner_, index);
    return;
  }
  auto& list = parent_->children_;
  owner_.game().MarkSubtreeChanged(owner_);
  list.erase(std::find(list.begin(), list.end(), this));
  // The index counts places after the removal: in A, B, C, moving A to 1 gives B, A, C. Clamping
  // lets a huge index mean last.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// A transform counts as its own child here, so SetParent also refuses to make an object its own
// parent.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  owner_.game().MarkSubtreeChanged(owner_);
  auto& list = parent_->children_;
  list.erase(std::find(list.begin(), list.end(), this));
  parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && newParent->IsChildOf(*this)) {
    owner_.game().log().Error(owner_.name() + " : cannot be parented to its own descendant.");
    return;
  }
  // The world pose must be read before detaching, while parent_ still leads through the old chain.
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossyScale();
  Game& game = owner_.game();
  bool wasRoot = parent_ == nullptr;
  DetachFromParent();
  if (wasRoot) game.RemoveRoot(owner_);
  if (newParent) {
    parent_ = newParent;
    newParent->children_.push_back(this);
    game.MarkSubtreeChanged(owner_);
  } else {
    game.AddRoot(owner_);
  }
  if (worldPositionStays) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(wp) : wp;
    localRotation_ = parent_ ? (parent_->rotation().Inverse() * wr).Normalized() : wr;
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::One();
    // A world scale of 6 under a parent scale of 2 is stored as 3; on an axis where the parent's
    // scale is 0, the world value is stored undivided.
    localScale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                   ps.z != 0 ? ws.z / ps.z : ws.z};
  }
  Touch();
  owner_.OnHierarchyChanged();
}

}  // namespace isle
