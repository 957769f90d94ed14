// The minimal joystick walker: each frame the character controller on the same object walks
// with the stick direction at `speed` (any deflection walks at full speed; a released stick
// stands still) and gravity keeps it on the ground.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"
#include "platform/physics/CharacterController.h"

namespace isle {

class PlayerCharacterContoller : public Component {
 public:
  /// Metres per second.
  float speed = 3;
  Handle<CharacterController> charController;

  static void Describe(FieldList<PlayerCharacterContoller>& f) { f.Add("speed", &PlayerCharacterContoller::speed); }

  void Awake() override;
  void Update() override;
};

}  // namespace isle
