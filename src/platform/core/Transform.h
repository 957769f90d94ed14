// Position, rotation and scale of a game object, relative to its parent, and its place in the
// hierarchy (parent and ordered children). Every game object has exactly one.
//
// World values are derived from the parent chain on demand; setting a world value converts it
// into the local one. Distances are metres, angles degrees.
#pragma once

#include <string_view>
#include <vector>

#include "platform/math/Quat.h"

namespace isle {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  // Local values.
  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; Touch(); }
  void SetLocalRotation(Quat r) { localRotation_ = r; Touch(); }
  void SetLocalScale(Vec3 s) { localScale_ = s; Touch(); }
  void SetLocalEulerAngles(Vec3 e) { SetLocalRotation(Quat::Euler(e)); }

  // World values.
  Vec3 position() const;
  Quat rotation() const;
  /// Product of the scales along the parent chain (exact for unrotated parents).
  Vec3 lossyScale() const;
  Vec3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetPosition(Vec3 p);
  void SetRotation(Quat r);
  void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }
  void SetPositionAndRotation(Vec3 p, Quat r) { SetPosition(p); SetRotation(r); }

  Vec3 forward() const { return rotation() * Vec3::Forward(); }
  Vec3 right() const { return rotation() * Vec3::Right(); }
  Vec3 up() const { return rotation() * Vec3::Up(); }

  Mat4 localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
  Vec3 TransformPoint(Vec3 p) const { return localToWorldMatrix().MultiplyPoint(p); }
  Vec3 InverseTransformPoint(Vec3 p) const { return worldToLocalMatrix().MultiplyPoint(p); }
  Vec3 TransformDirection(Vec3 d) const { return rotation() * d; }
  Vec3 InverseTransformDirection(Vec3 d) const { return rotation().Inverse() * d; }

  void Translate(Vec3 worldOffset) { SetPosition(position() + worldOffset); }
  /// Turns +z toward the point, keeping +y as near to world up as possible.
  void LookAt(Vec3 worldPoint, Vec3 up = Vec3::Up());
  void Rotate(Vec3 eulerDegrees) { SetLocalRotation(localRotation_ * Quat::Euler(eulerDegrees)); }

  // Hierarchy.
  Transform* parent() const { return parent_; }
  Transform& root();
  /// Re-parents; with `worldPositionStays` the world pose is kept, else the local one.
  /// A null parent makes the object a root of its scene. Cycles are refused (logged).
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  /// The direct child named `name`, or a path of names separated by '/'; living objects only.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  bool IsChildOf(const Transform& other) const;

  /// A game-wide stamp that grows whenever this transform or any ancestor changes (pose or
  /// place in the hierarchy); services that mirror poses (physics) compare it to skip unmoved
  /// objects. Cost: one step per ancestor.
  uint64_t worldVersion() const;

 private:
  friend class GameObject;
  friend class Game;
  void Touch();
  void DetachFromParent();

  GameObject& owner_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  uint64_t version_ = 0;
};

}  // namespace isle
