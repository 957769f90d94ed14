// Collision shapes on scene objects and the rigid body that groups them.
//
// A collider gives its object a shape in the collision world (see PhysicsSystem.h): a box, a
// sphere, a capsule or a static triangle mesh (terrain). Its pose is the object's world pose,
// its layer the object's layer. A collider takes part only while it is enabled and its object
// is active in the hierarchy.
//
// `Rigidbody` marks an object as a moving body (kinematic: it goes where its transform is put,
// nothing pushes it). The colliders on that object and on every object below it, down to the
// next `Rigidbody`, belong to it: that is their `attachedRigidbody()`, and "the rigid body's
// tag" is the tag of the Rigidbody's object. Trigger and contact events need a rigid body on
// at least one side of a pair.
//
// Shape fields are read and written through setters so that a change reaches the collision
// world before the next query; level data sets them through the declared fields. Sizes are
// metres in the object's local frame (multiplied by the object's world scale).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/data/Record.h"
#include "platform/math/Vector.h"
#include "platform/physics/PhysicsTypes.h"

namespace isle {

class ColliderHost;
class PhysicsSystem;
class Rigidbody;

/// What a contact event tells about the other side.
struct Collision {
  Collider* collider = nullptr;      ///< the other collider
  GameObject* gameObject = nullptr;  ///< the other collider's object
  Rigidbody* rigidbody = nullptr;    ///< the other collider's rigid body, or null
  Transform* transform = nullptr;    ///< the other collider's transform
};

/// The kinematic body that gives colliders below it a rigid body. No fields of its own.
class Rigidbody : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
};

class Collider : public Component {
 public:
  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool isTrigger);
  /// Offset of the shape's centre from the object's origin, local frame, metres.
  Vec3 center() const { return center_; }
  void SetCenter(Vec3 center);

  /// The nearest `Rigidbody` on this object or an ancestor (living), or null. Kept until the
  /// hierarchy changes (see `Game::HierarchyVersion`).
  Rigidbody* attachedRigidbody() const;
  /// World bounds of the shape as the collision world sees it now (after any pending pose
  /// change); an empty box at the origin when the collider has no body (never enabled).
  Aabb bounds() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Describe(FieldList<Collider>& f) {
    f.Add("isTrigger", &Collider::isTrigger_).Add("center", &Collider::center_);
  }

  /// The shape in the collider's local frame, before the object's scale.
  virtual ShapeDesc Shape() const = 0;

 protected:
  /// Called by setters of shape fields: the body is rebuilt before the next query or step.
  void ShapeChanged();

 private:
  friend class PhysicsSystem;
  mutable Rigidbody* attachedRigidbody_ = nullptr;
  mutable uint64_t attachedRigidbodyVersion_ = 0;  // the hierarchy stamp it was found at
  bool isTrigger_ = false;
  Vec3 center_{};
  ColliderHost* system_ = nullptr;
  int slot_ = -1;  // entry in the system, -1 while it has none
};

class BoxCollider : public Collider {
 public:
  /// Full edge lengths, metres.
  Vec3 size() const { return size_; }
  void SetSize(Vec3 size);
  ShapeDesc Shape() const override { return ShapeDesc::Box(size_ * 0.5f); }

  static void Describe(FieldList<BoxCollider>& f) {
    Collider::Describe(f);
    f.Add("size", &BoxCollider::size_);
  }

 private:
  Vec3 size_{1, 1, 1};
};

class SphereCollider : public Collider {
 public:
  /// Metres; the object's largest scale axis applies.
  float radius() const { return radius_; }
  void SetRadius(float radius);
  ShapeDesc Shape() const override { return ShapeDesc::Sphere(radius_); }

  static void Describe(FieldList<SphereCollider>& f) {
    Collider::Describe(f);
    f.Add("radius", &SphereCollider::radius_);
  }

 private:
  float radius_ = 0.5f;
};

/// Upright capsule along the local y axis.
class CapsuleCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);
  /// Total height, caps included, metres.
  float height() const { return height_; }
  void SetHeight(float height);
  ShapeDesc Shape() const override { return ShapeDesc::Capsule(radius_, height_); }

  static void Describe(FieldList<CapsuleCollider>& f) {
    Collider::Describe(f);
    f.Add("radius", &CapsuleCollider::radius_).Add("height", &CapsuleCollider::height_);
  }

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
};

/// A static triangle mesh (terrain, level geometry), from level data in one of two forms:
///  - a heightfield: `columns` x `rows` points `spacing` metres apart along +x and +z from
///    `origin`, `heights` (row-major by z, metres added to origin.y) — used when `heights` is
///    not empty;
///  - else explicit `vertices` (local positions) and `indices` (three per triangle).
/// Walkable faces wind counter-clockwise seen from above (the heightfield does so itself).
/// Never moves: the collision world treats it as static whatever the object does.
class MeshCollider : public Collider {
 public:
  Vec3 origin{};
  float spacing = 1.0f;
  int columns = 0;
  int rows = 0;
  std::vector<float> heights;
  std::vector<Vec3> vertices;
  std::vector<int> indices;

  /// Fills the heightfield form and rebuilds the body.
  void SetHeightfield(Vec3 origin, float spacing, int columns, int rows, std::vector<float> heights);
  /// Fills the explicit form (clearing any heightfield) and rebuilds the body.
  void SetTriangles(std::vector<Vec3> vertices, std::vector<int> indices);

  /// The triangles in the local frame; empty (logged) when the heightfield sizes do not match.
  void Triangles(std::vector<Vec3>& outVertices, std::vector<uint32_t>& outIndices) const;
  ShapeDesc Shape() const override;

  static void Describe(FieldList<MeshCollider>& f) {
    Collider::Describe(f);
    f.Add("origin", &MeshCollider::origin)
        .Add("spacing", &MeshCollider::spacing)
        .Add("columns", &MeshCollider::columns)
        .Add("rows", &MeshCollider::rows)
        .Add("heights", &MeshCollider::heights)
        .Add("vertices", &MeshCollider::vertices)
        .Add("indices", &MeshCollider::indices);
  }
};

}  // namespace isle
