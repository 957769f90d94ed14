#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Game.h"
#include "platform/math/Angles.h"
#include "platform/physics/PhysicsSystem.h"

namespace isle {
namespace {

constexpr int kSlideIterations = 3;
constexpr float kTinyMove = 1e-5f;

Vec3 Horizontal(Vec3 v) { return {v.x, 0, v.z}; }

}  // namespace

Vec3 CharacterController::Slide(Vec3 from, Vec3 move) const {
  Vec3 pos = from;
  float wallCos = std::cos(slopeLimit * kDegToRad);
  // Probe above the step height so that low steps and gentle slopes do not count as walls.
  float probeHeight = std::min(stepOffset + skinWidth, height * 0.5f) + 0.01f;
  for (int i = 0; i < kSlideIterations && move.Length() > kTinyMove; ++i) {
    float length = move.Length();
    Vec3 dir = move / length;
    Vec3 origin = pos + Vec3{0, probeHeight, 0};
    auto hit = Physics::Raycast(game(), origin, dir, length + radius + skinWidth, collisionMask,
                                QueryTriggers::Ignore);
    if (!hit || hit->normal.y >= wallCos) {
      pos += move;
      break;
    }
    Vec3 n = Horizontal(hit->normal);
    if (n.SqrLength() <= 0) break;
    n = n.Normalized();
    float facing = -Vec3::Dot(dir, n);  // cosine between the move and the way into the wall
    if (facing <= 1e-4f) {
      pos += move;
      break;
    }
    // Walk up to the wall keeping the clearance (measured along its normal), then slide along
    // it with what is left.
    float free = std::max(0.0f, hit->distance - (radius + skinWidth) / facing);
    float advance = std::min(free, length);
    pos += dir * advance;
    Vec3 rest = dir * (length - advance);
    move = rest - n * Vec3::Dot(rest, n);
  }
  return pos;
}

void CharacterController::Move(Vec3 motion) {
  Vec3 start = transform().position();
  Vec3 pos = Slide(start, Horizontal(motion));
  // Ground: look down from above the step height far enough to follow the ground while
  // standing on it, or as far as this move falls.
  float above = stepOffset + skinWidth;
  float down = std::max(0.0f, -motion.y);
  float reach = above + (grounded_ ? std::max(down, stepOffset) : down) + skinWidth;
  bool landed = false;
  if (motion.y <= 0) {
    auto hit = Physics::Raycast(game(), pos + Vec3{0, above, 0}, Vec3{0, -1, 0}, reach, collisionMask,
                                QueryTriggers::Ignore);
    if (hit) {
      pos.y = hit->point.y;
      landed = true;
    }
  }
  if (!landed) pos.y += motion.y;
  grounded_ = landed;
  transform().SetPosition(pos);
  float dt = game().time().deltaTime;
  velocity_ = dt > 0 ? (pos - start) / dt : Vec3{};
}

bool CharacterController::SimpleMove(Vec3 velocity) {
  float dt = game().time().deltaTime;
  if (grounded_)
    fallSpeed_ = 0;
  else
    fallSpeed_ += gravity * dt;
  Move(Vec3{velocity.x * dt, -fallSpeed_ * dt, velocity.z * dt});
  if (grounded_) fallSpeed_ = 0;
  return grounded_;
}

}  // namespace isle
