/*
 * Plays wheel and cannon animations by state name, starts a subtree's animators in turn, and
 * removes objects after a delay. The timed parts are sequences that wait without blocking the
 * frame.
 */
#include "frame/WorldBehaviours.h"

#include "platform/core/Game.h"
#include "platform/core/GameObject.h"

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

// Turning left at speed 2 rolls the right wheels forward and the left ones backward, both at 2.
// Empty slots in the lists are skipped.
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

void OffsetAnimation::Start() {
  for (Animator* a : gameObject().GetComponentsInChildren<Animator>(true)) {
    controllers_.emplace_back(a);
    a->SetEnabled(false);
    // The sequence belongs to this component: its own object must stay active.
    if (&a->gameObject() != &gameObject()) a->gameObject().SetActive(false);
  }
  StartSequence(StartInTurn());
}

// With `startDelay` 1, `delay` 0.5 and three animators, they start at about 1, 1.5 and 2 seconds.
// One destroyed meanwhile is skipped but its wait still passes, so the others keep their times.
Sequence OffsetAnimation::StartInTurn() {
  co_await WaitSeconds(startDelay);
  for (size_t i = 0; i < controllers_.size(); ++i) {
    if (Animator* a = controllers_[i].get()) {
      a->gameObject().SetActive(true);
      a->SetEnabled(true);
    }
    if (i + 1 < controllers_.size()) co_await WaitSeconds(delay);
  }
}

Sequence DestroyThis::DestroyAfter(double seconds) {
  co_await WaitSeconds(seconds);
  game().Destroy(gameObject());
}

Sequence DestroySceneObject::DestroyAfter(double seconds) {
  co_await WaitSeconds(seconds);
  game().Destroy(gameObject());
}

}  // namespace isle
