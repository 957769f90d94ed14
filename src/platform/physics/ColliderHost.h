// What a collider and a rigid body tell the collision world, and how they find it.
//
// Colliders register with the game's physics system through this interface only, so the
// components do not include the system that mirrors them (PhysicsSystem.h includes
// Collider.h, not the other way round). `PhysicsSystem` is the one implementation.
#pragma once

#include "platform/physics/PhysicsTypes.h"

namespace isle {

class Collider;
class Game;

class ColliderHost {
 public:
  /// The game's physics system, added to the frame loop on first use (defined with it).
  static ColliderHost& Of(Game& game);

  /// The collider was enabled on an active object: it gets its body or has it switched on.
  virtual void Enable(Collider& collider) = 0;
  /// The collider was disabled or its object deactivated: its body is switched off.
  virtual void Disable(Collider& collider) = 0;
  /// The collider is being destroyed: its body goes.
  virtual void Remove(Collider& collider) = 0;
  /// A shape field changed: the body is rebuilt before the next query or step.
  virtual void MarkShapeChanged(Collider& collider) = 0;
  /// A rigid body came or went: every collider re-resolves its rigid body at the next sync.
  virtual void MarkRigidBodiesChanged() = 0;
  /// World bounds of the collider's body after any pending change; empty without a body.
  virtual Aabb Bounds(const Collider& collider) = 0;

 protected:
  ~ColliderHost() = default;
};

}  // namespace isle
