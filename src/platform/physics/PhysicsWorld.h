// The collision world: box, sphere, capsule and triangle-mesh bodies on 32 layers, sphere
// overlap and ray queries, and trigger/contact events computed by `Step`. Collision detection
// only: bodies go where their owner puts them and nothing is ever pushed apart.
//
// Ownership and identity. The world owns its bodies; an owner keeps the `BodyId` returned by
// `AddBody` and picks a `userKey` for each body (for example a collider component's stable id).
// Queries and events report userKeys and are ordered by them, never by memory address, so two
// runs that add the same bodies see the same results in the same order. Keys should be unique.
//
// Events. `Step` compares the set of touching pairs with the previous step's set:
//   - A pair is a trigger pair if either side is a trigger, a contact pair otherwise.
//   - A pair takes part only if at least one side has a rigid body, not both sides are static,
//     both are enabled, and the collision matrix lets their layers collide.
//   - Trigger pairs give TriggerEnter, then TriggerStay on every later step while they touch,
//     then TriggerExit. Contact pairs give ContactEnter and ContactExit.
//   - Each pair gives one event per side: (self = A, other = B) and (self = B, other = A).
//   - A body that is disabled, moved to an excluded layer or otherwise stops touching gives Exit
//     events to both sides on the next step. A body that is removed gives Exit events on the
//     next step to its partners only (self = partner, other = the removed body's key); its own
//     owner is gone.
//   - Events are sorted by (kind, self, other), kinds in `PhysicsEventKind` order.
// "Touching" means the shapes are closer than `kTouchSlop`.
//
// Re-entrancy. Every call is safe between steps, including while walking `Events()`: events are
// plain data and stay valid until the next `Step`. The world is single-threaded.
//
// Cost. `SetPose` updates the body's bounds at once (the next query sees it, no `Step` needed).
// `OverlapSphere` and `Raycast` allocate nothing beyond growth of the caller's vector; `Step`
// allocates nothing once its pair and event lists have grown to the scene's size. Changing a
// body's layer, trigger, rigid-body, enabled flag or scale re-inserts it (pair filters are
// decided when a pair is created), which costs about as much as adding it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/physics/PhysicsTypes.h"

namespace isle {

class Log;

class PhysicsWorld {
 public:
  /// Shapes closer than this count as touching (metres).
  static constexpr float kTouchSlop = 0.001f;
  static constexpr int kLayerCount = 32;

  /// `log` receives diagnostics for bad data and stale handles; it must outlive the world.
  explicit PhysicsWorld(Log& log);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // --- Bodies -----------------------------------------------------------------------------
  /// Adds a body. Bad data is reported and either corrected (a layer out of range becomes 0, a
  /// non-positive size becomes a tiny one, a moving triangle mesh becomes static) or refused (an
  /// empty or out-of-range mesh, a non-finite pose), in which case the handle is invalid.
  BodyId AddBody(const BodyDesc& desc);
  /// Removes a body; its handle becomes invalid. Its partners get Exit events next step.
  void RemoveBody(BodyId id);
  bool IsValid(BodyId id) const;
  /// The userKey given at `AddBody`, or 0 for an invalid handle.
  uint64_t Key(BodyId id) const;
  std::size_t BodyCount() const;

  /// Moves the body's origin. The shape sits at `position + rotation * (scale * centre)`.
  void SetPose(BodyId id, Vec3 position, Quat rotation);
  void SetScale(BodyId id, Vec3 scale);
  void SetEnabled(BodyId id, bool enabled);
  void SetLayer(BodyId id, int layer);
  void SetTrigger(BodyId id, bool isTrigger);
  void SetRigidBody(BodyId id, bool hasRigidBody);

  // --- Layers -----------------------------------------------------------------------------
  /// Whether bodies on layer `a` and layer `b` may touch (symmetric; all true at first). Only
  /// events are filtered by the matrix; queries take their own layer mask.
  void SetLayerCollision(int a, int b, bool collide);
  bool LayersCollide(int a, int b) const;

  // --- Queries ----------------------------------------------------------------------------
  /// Replaces `outKeys` with the keys of enabled bodies whose layer is in `layerMask` and that
  /// touch the sphere, sorted ascending and unique. Triggers are left out unless
  /// `includeTriggers`.
  void OverlapSphere(Vec3 centre, float radius, uint32_t layerMask, bool includeTriggers,
                     std::vector<uint64_t>& outKeys) const;
  /// The nearest hit along the ray within `maxDistance` metres, on enabled bodies whose layer is
  /// in `layerMask`. `direction` need not be unit length. A ray that starts inside a box,
  /// sphere or capsule does not hit that body.
  std::optional<RayHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                                bool includeTriggers) const;
  /// World bounds of the body's shape (also for a disabled body); empty box for a bad handle.
  Aabb Bounds(BodyId id) const;
  bool BoundsIntersect(BodyId a, BodyId b) const;

  // --- Events -----------------------------------------------------------------------------
  /// Computes which pairs touch now and fills `Events()` (see the header comment).
  void Step();
  const std::vector<PhysicsEvent>& Events() const;
  /// Whether a trigger pair against a triangle mesh keeps its last narrowphase answer while
  /// neither body's pose, shape, layer, mask or enabled state changes (on at first). The
  /// answer is the same either way; switching it off lets tests and benchmarks compare.
  void SetMeshTouchReuse(bool reuse);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace isle
