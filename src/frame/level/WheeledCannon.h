// Wheels and the cannon that rolls on them: level props that turn, roll and shoot through their
// animators.
#pragma once

#include <vector>

#include "frame/base/LevelEvent.h"
#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"

namespace isle {

/// A wheel: states "Default", "RotateForward", "RotateBackward" and the float parameter "Speed".
/// Level events call "RotateForward" and "RotateBackward" (argument: the speed, default 1) and
/// "Stop".
class AO_Wheel : public Component, public LevelEventReceiver {
 public:
  void Awake() override { animator_ = Handle<Animator>(GetComponent<Animator>()); }
  void RotateForward(float speed);
  void RotateBackward(float speed);
  void Stop();
  bool ReceiveLevelEvent(std::string_view method, std::string_view argument) override;

 private:
  Handle<Animator> animator_;
};

/// A cannon on wheels: state "Shoot"; turning rolls the wheels of each side in opposite senses.
class AO_Cannon : public Component {
 public:
  std::vector<Handle<AO_Wheel>> rightWheels;
  std::vector<Handle<AO_Wheel>> leftWheels;

  static void Describe(FieldList<AO_Cannon>& f) {
    f.Add("rightWheels", &AO_Cannon::rightWheels).Add("leftWheels", &AO_Cannon::leftWheels);
  }

  void Awake() override { animator_ = Handle<Animator>(GetComponent<Animator>()); }
  void Shoot();
  void RotateLeft(float speed);
  void RotateRight(float speed);
  void StopRotation();

 private:
  Handle<Animator> animator_;
};

}  // namespace isle
