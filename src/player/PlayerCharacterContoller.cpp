/*
 * Turns the joystick's direction into a ground velocity each frame; a missing UI or stick counts
 * as a released one, and the controller is still moved with zero velocity.
 */
#include "player/PlayerCharacterContoller.h"

#include "platform/ui/Joystick.h"
#include "ui/UIController.h"

namespace isle {

void PlayerCharacterContoller::Awake() {
  charController = Handle<CharacterController>(GetComponent<CharacterController>());
}

void PlayerCharacterContoller::Update() {
  CharacterController* controller = charController.get();
  if (!controller) return;
  UIController* ui = UIController::Instanse(game());
  Joystick* stick = ui ? ui->Joystick() : nullptr;
  Vec2 dir = stick ? stick->Direction() : Vec2{};
  Vec3 d{dir.x, 0, dir.y};
  // Direction (0.3, 0.4) becomes (1.8, 0, 2.4) at speed 3; the length test avoids normalising a
  // zero vector.
  Vec3 velocity = d.Length() > 0 ? d.Normalized() * speed : Vec3{};
  controller->SimpleMove(velocity);
}

}  // namespace isle
