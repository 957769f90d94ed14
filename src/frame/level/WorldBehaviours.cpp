/*
 * Moves and times simple level props. The cannon turns by passing calls on to its wheels, and
 * wheels and gate play states on their animators. Portals share one switch in PublicValues, which
 * a sequence turns off and on again. Waits run as sequences, except in the gate, which adds up
 * frame time in Update.
 */
#include "frame/level/WorldBehaviours.h"

#include "platform/core/Game.h"
#include "audio/AudioManager.h"
#include "frame/base/TagManager.h"
#include "frame/base/Vibration.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace isle {

void AO_Wheel::RotateForward(float speed) {
  if (Animator* a = animator_.get()) {
    // The speed is set before the state is played, so the roll starts with the new value.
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

// Right wheels forward and left wheels backward at the same speed turn the cannon on the spot.
// Empty wheel handles are skipped.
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

void AO_Gate::Update() {
  if (!opened || !closeAfterTime) return;
  // Counts up from the 0 set by Open. A gate at 170 of 180 seconds closes after 10 more.
  cooldownCurrent += game().time().deltaTime;
  if (cooldownCurrent >= cooldownDefault) Close();
}

void AO_Gate::Open() {
  if (GameObject* g = gateCollider.get()) g->SetActive(false);
  Effect(openEffect.get());
  if (Animator* a = animator_.get()) a->Play("Open");
  // Reset here and not in Close, so calling Open on an open gate also gives it the full time
  // again.
  cooldownCurrent = 0;
  opened = true;
}

void AO_Gate::Close() {
  if (GameObject* g = gateCollider.get()) g->SetActive(true);
  Effect(closeEffect.get());
  if (Animator* a = animator_.get()) a->Play("Close");
  opened = false;
}

void AO_Gate::Effect(GameObject* effectTemplate) {
  // The sound and the vibration belong to the effect: a gate without a template opens and closes
  // without them.
  if (!effectTemplate) return;
  Vec3 at = effectsPosition ? effectsPosition->transform().position() : transform().position();
  game().Instantiate(*effectTemplate, at, effectTemplate->transform().localRotation());
  if (AudioManager* audio = AudioManager::instance(game())) audio->Play("building_upgrade");
  if (Vibration* v = Vibration::instance(game())) v->Vibrate(0);
}

PublicValues* PublicValues::Of(const Game& game) { return game.FindObjectOfType<PublicValues>(); }

void Portal::OnTriggerEnter(Collider& other) {
  Rigidbody* body = other.attachedRigidbody();
  // The tag is checked on the object that holds the rigidbody, since the collider that touched may
  // sit on a child of the player.
  if (!body || !body->gameObject().CompareTag(TagManager::TagPlayer)) return;
  PublicValues* values = PublicValues::Of(game());
  if (!values || !values->portalDelay) return;
  // Asked for before the move, because arriving at the exit can set off the portal there. A level
  // without PublicValues has no working portals.
  values->BlockPortals(5);
  if (GameObject* exit = portalExit.get()) body->gameObject().transform().SetPosition(exit->transform().position());
}

Sequence PublicValues::Block(double seconds) {
  portalDelay = false;
  co_await WaitSeconds(seconds);
  portalDelay = true;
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

// With startDelay 2, delay 0.5 and three animators, they start at 2, 2.5 and 3 seconds. An
// animator destroyed in the meantime is skipped, but its turn still takes its delay.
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

Sequence DestroyAfterStart::DestroyAfter(double seconds) {
  co_await WaitSeconds(seconds);
  // This removes the object that the sequence belongs to, so it has to stay the last step.
  game().Destroy(gameObject());
}

}  // namespace isle
