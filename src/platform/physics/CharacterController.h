// A walking capsule moved by code rather than by forces: `Move` carries it by an offset,
// sliding along walls and following the ground; `SimpleMove` walks with a horizontal velocity
// for one frame and adds gravity while the capsule is in the air.
//
// Geometry. The object's position is the capsule's foot point; the capsule stands `height`
// metres tall with `radius` metres of clearance. It has no body of its own: it probes the
// physics world with rays on the layers of `collisionMask` (default 8 and 9, the world surface
// and obstacles), so it never hits itself. A surface steeper than `slopeLimit` degrees is a wall;
// a rise of up to `stepOffset` metres is walked up.
#pragma once

#include "platform/core/Component.h"
#include "platform/data/Record.h"
#include "platform/math/Vector.h"

namespace isle {

class CharacterController : public Component {
 public:
  float radius = 0.5f;          ///< metres
  float height = 2.0f;          ///< metres
  float stepOffset = 0.3f;      ///< metres
  float slopeLimit = 45;        ///< degrees
  float skinWidth = 0.02f;      ///< metres kept between the capsule and a wall
  float gravity = 9.81f;        ///< metres per second squared, downward
  uint32_t collisionMask = (1u << 8) | (1u << 9);

  static void Describe(FieldList<CharacterController>& f) {
    f.Add("radius", &CharacterController::radius)
        .Add("height", &CharacterController::height)
        .Add("stepOffset", &CharacterController::stepOffset)
        .Add("slopeLimit", &CharacterController::slopeLimit)
        .Add("skinWidth", &CharacterController::skinWidth)
        .Add("gravity", &CharacterController::gravity)
        .Add("collisionMask", &CharacterController::collisionMask);
  }

  /// Walks with `velocity` (m/s; its vertical part is ignored) for this frame's game time,
  /// falling with gravity while not on the ground. False while airborne after the move.
  bool SimpleMove(Vec3 velocity);
  /// Moves by `motion` (metres): the horizontal part slides along walls, the vertical part
  /// lands on the ground it meets; a capsule on the ground follows it down slopes and steps.
  void Move(Vec3 motion);

  bool isGrounded() const { return grounded_; }
  /// The velocity of the last move (m/s, with its vertical fall speed).
  Vec3 velocity() const { return velocity_; }

 private:
  /// Horizontal part of a move, sliding along at most a few walls.
  Vec3 Slide(Vec3 from, Vec3 horizontal) const;

  bool grounded_ = false;
  float fallSpeed_ = 0;
  Vec3 velocity_{};
};

}  // namespace isle
