/*
 * Turns a cannon by running its two wheel lists in opposite directions, each wheel playing a named
 * animation at a given speed. Wheels can also be driven one by one through level events, whose
 * text argument becomes the speed.
 */
#include "frame/level/WheeledCannon.h"

#include <charconv>
#include <system_error>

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

namespace {
/// The speed a level event names, 1 when it names none or no number.
float WheelSpeedOf(std::string_view argument) {
  float speed = 1;
  if (argument.empty()) return speed;
  auto [end, error] = std::from_chars(argument.data(), argument.data() + argument.size(), speed);
  // Text after a leading number is ignored, so "2.5x" gives 2.5. "abc", a leading space or a
  // number out of range gives 1.
  return error == std::errc() ? speed : 1.0f;
}
}  // namespace

// Returns false for an unknown method, so the caller can tell that the wheel did not handle it.
bool AO_Wheel::ReceiveLevelEvent(std::string_view method, std::string_view argument) {
  if (method == "RotateForward") {
    RotateForward(WheelSpeedOf(argument));
    return true;
  }
  if (method == "RotateBackward") {
    RotateBackward(WheelSpeedOf(argument));
    return true;
  }
  if (method == "Stop") {
    Stop();
    return true;
  }
  return false;
}

void AO_Cannon::Shoot() {
  if (Animator* a = animator_.get()) a->Play("Shoot", 0, 0);
}

// Right wheels forward and left wheels backward swing the cannon to the left; RotateRight mirrors
// this. Empty wheel entries are skipped.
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
