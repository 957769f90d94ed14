#include "frame/level/WheeledCannon.h"

namespace isle {

void AO_Wheel::RotateForward(float speed) {
  if (Animator* a = animator_.get()) {
    a->SetFloat("Speed", speed);
    a->Play("RotateForward");
  }
}

void AO_Wheel::RotateBackward(float speed) {
  if (Animator* a = animator_.get()) {
    a->SetFloat("Speed", speed);
    a->Play("RotateBackward");
  }
}

void AO_Wheel::Stop() {
  if (Animator* a = animator_.get()) a->Play("Default");
}

void AO_Cannon::Shoot() {
  if (Animator* a = animator_.get()) a->Play("Shoot", 0, 0);
}

void AO_Cannon::RotateLeft(float speed) {
  for (auto& w : rightWheels)
    if (w) w->RotateForward(speed);
  for (auto& w : leftWheels)
    if (w) w->RotateBackward(speed);
}

void AO_Cannon::RotateRight(float speed) {
  for (auto& w : rightWheels)
    if (w) w->RotateBackward(speed);
  for (auto& w : leftWheels)
    if (w) w->RotateForward(speed);
}

void AO_Cannon::StopRotation() {
  for (auto* list : {&rightWheels, &leftWheels})
    for (auto& w : *list)
      if (w) w->Stop();
}

}  // namespace isle
