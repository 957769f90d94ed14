// Plain data exchanged with the collision world: body handles and definitions, query results
// and the events a step produces. Nothing here refers to the collision library or to scene
// objects; an owner identifies its bodies by a `userKey` of its own choosing.
//
// Units: metres for lengths and positions, unit quaternions for rotations.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Quat.h"
#include "platform/math/Vector.h"

namespace isle {

/// Handle to a body of one `PhysicsWorld`. A default handle is invalid; a handle to a removed
/// body stays invalid even after its slot is reused (the generation differs).
struct BodyId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 = never a live body

  constexpr bool IsValid() const { return generation != 0; }
  constexpr bool operator==(const BodyId&) const = default;
};

enum class ShapeKind : uint8_t {
  Box,           // halfExtents
  Sphere,        // radius
  Capsule,       // radius, height: total height along local y, caps included
  TriangleMesh,  // vertices + indices, static bodies only (terrain, level geometry)
};

/// The shape of a body in its local frame, before the body's scale.
struct ShapeDesc {
  ShapeKind kind = ShapeKind::Box;
  Vec3 halfExtents{0.5f, 0.5f, 0.5f};  // box, metres
  float radius = 0.5f;                 // sphere and capsule, metres
  float height = 2.0f;                 // capsule, metres; at least 2 * radius (shorter is a sphere)
  std::vector<Vec3> vertices;          // triangle mesh, local positions
  std::vector<uint32_t> indices;       // triangle mesh, three per triangle, into `vertices`

  static ShapeDesc Box(Vec3 halfExtents) {
    ShapeDesc s;
    s.kind = ShapeKind::Box;
    s.halfExtents = halfExtents;
    return s;
  }
  static ShapeDesc Sphere(float radius) {
    ShapeDesc s;
    s.kind = ShapeKind::Sphere;
    s.radius = radius;
    return s;
  }
  static ShapeDesc Capsule(float radius, float height) {
    ShapeDesc s;
    s.kind = ShapeKind::Capsule;
    s.radius = radius;
    s.height = height;
    return s;
  }
  static ShapeDesc TriangleMesh(std::vector<Vec3> vertices, std::vector<uint32_t> indices) {
    ShapeDesc s;
    s.kind = ShapeKind::TriangleMesh;
    s.vertices = std::move(vertices);
    s.indices = std::move(indices);
    return s;
  }
};

/// Everything needed to add a body. The world copies what it needs; the desc may be discarded.
struct BodyDesc {
  ShapeDesc shape;
  /// Offset of the shape's centre from the body's origin, in the body's local frame (scaled
  /// with the body, then rotated).
  Vec3 centre{};
  Vec3 position{};
  Quat rotation{};
  /// Per-axis scale applied to the shape in its local frame. A sphere takes the largest axis; a
  /// capsule takes the larger of x and z for its radius and y for its height.
  Vec3 scale{1, 1, 1};
  int layer = 0;            // 0..31; the body's group is 1 << layer
  bool isTrigger = false;   // reports trigger events instead of contacts; never blocks
  bool hasRigidBody = false;  // carries a (kinematic) rigid body: events need one on a side
  bool isStatic = false;    // never moves; two static bodies never produce events
  bool enabled = true;      // a disabled body takes no part in queries or events
  uint64_t userKey = 0;     // the owner's stable id, reported by queries and events
};

/// Axis-aligned box in world space.
struct Aabb {
  Vec3 min{};
  Vec3 max{};

  constexpr bool Intersects(const Aabb& o) const {
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
           min.z <= o.max.z && max.z >= o.min.z;
  }
  constexpr Vec3 Centre() const { return (min + max) * 0.5f; }
  constexpr Vec3 Extents() const { return (max - min) * 0.5f; }
};

struct RayHit {
  uint64_t key = 0;
  Vec3 point{};
  Vec3 normal{};         // unit length, facing the ray's origin
  float distance = 0;    // metres from the origin along the ray
};

/// Kinds in the order events are listed within one step.
enum class PhysicsEventKind : uint8_t {
  TriggerEnter = 0,
  TriggerStay = 1,
  TriggerExit = 2,
  ContactEnter = 3,
  ContactExit = 4,
};

/// One side of a touching pair: `self` is the body whose owner should hear of it, `other` the
/// body it touches. Every pair produces one event per side.
struct PhysicsEvent {
  PhysicsEventKind kind = PhysicsEventKind::TriggerEnter;
  uint64_t self = 0;
  uint64_t other = 0;

  constexpr bool operator==(const PhysicsEvent&) const = default;
};

}  // namespace isle
