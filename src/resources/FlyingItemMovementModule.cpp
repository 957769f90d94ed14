/*
 * Carries an object along a path to a target, one step per Update, adding the curve height only to
 * the position it shows. Both Move overloads record the target and call StartMove, which resets
 * the run. Update then advances currentPosition by elapsed time or by speed until Finish snaps to
 * the target and invokes OnFinish. SetStats belongs before Move, since StartMove takes the
 * starting speed from the stats.
 */
#include "resources/FlyingItemMovementModule.h"

#include <algorithm>

#include "platform/core/Game.h"

namespace isle {

void FlyingItemMovementModule::Move(GameObject* target) {
  if (!target) {
    game().log().Warning(name() + " has no target to follow.");
    return;
  }
  targetType = FlyingItemTargetType::Transform;
  targetTransform = target;
  targetPosition = target->transform().position();
  StartMove();
}

void FlyingItemMovementModule::Move(Vec3 target) {
  targetType = FlyingItemTargetType::Position;
  targetTransform.reset();
  targetPosition = target;
  StartMove();
}

void FlyingItemMovementModule::StartMove() {
  startPosition = currentPosition = transform().position();
  startDistance = Vec3::Distance(startPosition, targetPosition);
  currentTime = 0;
  currentSpeed = stats.flyReachSpeed;
  currentProgress = 0;
  lostTargetReported = false;
  inProgress = true;
}

void FlyingItemMovementModule::Update() {
  if (!inProgress) return;
  if (targetType == FlyingItemTargetType::Transform) {
    if (GameObject* t = targetTransform.get()) {
      targetPosition = t->transform().position();
    } else if (!lostTargetReported) {
      // The receiver went away mid-flight: finish at the last point it was seen.
      game().log().Warning(name() + " has no target to follow.");
      lostTargetReported = true;
    }
  }
  const float dt = game().time().deltaTime;

  if (stats.reachType == FlyingItemReachType::FixedTime) {
    currentTime += dt;
    // A reach time of zero or less gives p = 1, so the move ends in its first Update.
    float p = stats.flyReachTime > 0
                  ? static_cast<float>(std::clamp(currentTime / static_cast<double>(stats.flyReachTime), 0.0, 1.0))
                  : 1.0f;
    currentProgress = p;
    currentPosition = startPosition + (targetPosition - startPosition) * p;
    transform().SetPosition(currentPosition + Vec3{0, Height(p), 0});
    if (p >= 1) Finish();
    return;
  }

  Vec3 toTarget = targetPosition - currentPosition;
  currentDirection = toTarget.SqrLength() > 0 ? toTarget.Normalized() : Vec3::Zero();
  currentSpeed += stats.flyReachAcceleration * dt;
  currentPosition = currentPosition + currentDirection * (currentSpeed * dt);
  float d = Vec3::Distance(currentPosition, targetPosition);
  // Share of the starting distance covered: 10 at the start and 4 left gives 0.6. A target that
  // moves farther away than startDistance holds it at 0.
  float p = startDistance > 0 ? 1 - std::clamp(d / startDistance, 0.0f, 1.0f) : 1.0f;
  currentProgress = p;
  transform().SetPosition(currentPosition + Vec3{0, Height(p), 0});
  // Ends within two steps of the target, so that a fast item does not overshoot and turn back:
  // speed 6 with dt 0.05 finishes from 0.6 away.
  if (d <= currentSpeed * dt * 2) Finish();
}

void FlyingItemMovementModule::Finish() {
  currentProgress = 1;
  currentPosition = targetPosition;
  transform().SetPosition(targetPosition + Vec3{0, Height(1), 0});
  // Cleared before the callbacks run, because a callback may start the next move; clearing it
  // afterwards would stop that move.
  inProgress = false;
  OnFinish.Invoke();
}

void TestFlyingItem::Update() {
  if (!move) return;
  // Cleared before the checks, so a failed attempt warns once instead of every frame.
  move = false;
  auto* module = GetComponent<FlyingItemMovementModule>();
  GameObject* t = target.get();
  if (!module || !t) {
    game().log().Warning(name() + " has no target to follow.");
    return;
  }
  module->SetStats(stats);
  if (toTransform)
    module->Move(t);
  else
    module->Move(t->transform().position());
}

}  // namespace isle
