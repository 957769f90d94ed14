/*
 * Turns, moves and scales lists of objects by a small amount each frame. Both Update methods run
 * the base timer first, so a trigger that fires in a frame already starts its motion in that
 * frame. Speed, time left and progress live in the trigger, so all its objects share one motion,
 * and objects that are gone are passed over.
 */
#include "triggers/TriggerMotions.h"

#include <algorithm>
#include <cmath>

#include "frame/base/GameMaths.h"
#include "platform/core/Game.h"
#include "platform/core/Transform.h"

namespace isle {

void TriggerRotate::Update() {
  UpdateTimer();
  Spin(game().time().deltaTime);
}

void TriggerRotate::Spin(float t) {
  if (rotationTimeLeft > 0) {
    rotationTimeLeft -= t;
    rotationSpeed += rotationAcceleration * t * rotationDirection;
    // std::clamp needs its lower bound not above the upper, so `rotationSpeedMax` must not be
    // negative.
    rotationSpeed = std::clamp(rotationSpeed, -rotationSpeedMax, rotationSpeedMax);
    Rotate(rotationSpeed * t);
    return;
  }
  if (rotationSpeed == 0) return;
  const float a = rotationAcceleration * t;
  // Within two braking steps of zero the speed snaps to 0 instead of swinging past it. With
  // acceleration 90 and t 0.1, a is 9: 20 brakes to 11 (direction 1), and 11, not above 18,
  // becomes 0.
  if (rotationSpeed > 2 * a) {
    rotationSpeed -= a * std::abs(rotationDirection);
    Rotate(rotationSpeed * t);
  } else if (rotationSpeed < -2 * a) {
    rotationSpeed += a * std::abs(rotationDirection);
    Rotate(rotationSpeed * t);
  } else {
    rotationSpeed = 0;
  }
}

void TriggerRotate::Rotate(float degrees) {
  for (const auto& entry : modifiedObjects) {
    GameObject* o = entry.get();
    if (!o) continue;
    const Vec3 e = o->transform().eulerAngles();
    o->transform().SetEulerAngles({e.x, e.y + degrees, e.z});
  }
}

void TriggerTransformModify::Update() {
  UpdateTimer();
  if (inProcess) Step(game().time().deltaTime);
}

void TriggerTransformModify::Step(float t) {
  processTimeCurrent += t;
  // No process time: the whole change at once (rather than a division by zero).
  float step = 1;
  if (processTimeDefault > 0) {
    step = t / processTimeDefault;
    if (smoothFunction) step *= 2 * GameMaths::HillSmoothNumber(processTimeCurrent / processTimeDefault);
  }
  for (const auto& entry : modifiedObjects) {
    GameObject* o = entry.get();
    if (!o) continue;
    Transform& tr = o->transform();
    tr.SetPosition(tr.position() + position * step);
    // Uses the orientation from before this frame's turn, since the rotation is applied
    // afterwards.
    tr.SetPosition(tr.position() + tr.rotation() * (direction * step));
    tr.SetEulerAngles(tr.eulerAngles() + rotation * step);
    tr.SetLocalScale(tr.localScale() + scale * step);
  }
  // Frames of 0.3 s against a time of 1 s take four steps, ending at 1.2.
  if (processTimeCurrent >= processTimeDefault) inProcess = false;
}

}  // namespace isle
