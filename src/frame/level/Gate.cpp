#include "frame/level/Gate.h"

#include "platform/core/Game.h"
#include "audio/AudioManager.h"
#include "frame/base/BuildingEffectsHold.h"
#include "frame/base/Vibration.h"
#include "platform/core/GameObject.h"

namespace isle {

void AO_Gate::Update() {
  if (!opened || !closeAfterTime) return;
  cooldownCurrent += game().time().deltaTime;
  if (cooldownCurrent >= cooldownDefault) Close();
}

void AO_Gate::Open() {
  if (GameObject* g = gateCollider.get()) g->SetActive(false);
  Effect(openEffect.get());
  if (Animator* a = animator_.get()) a->Play("Open");
  cooldownCurrent = 0;
  opened = true;
}

void AO_Gate::Close() {
  if (GameObject* g = gateCollider.get()) g->SetActive(true);
  Effect(closeEffect.get());
  if (Animator* a = animator_.get()) a->Play("Close");
  opened = false;
}

bool AO_Gate::ReceiveLevelEvent(std::string_view method, std::string_view) {
  if (method == "Open") {
    Open();
    return true;
  }
  if (method == "Close") {
    Close();
    return true;
  }
  return false;
}

void AO_Gate::Effect(GameObject* effectTemplate) {
  // A gate the level opens while it restores its buildings (a cloud opened in an earlier
  // session) swings open without a burst, a sound or a pulse, like the buildings themselves.
  if (!effectTemplate || !BuildingEffectsHold::EffectsAllowed(game())) return;
  Vec3 at = effectsPosition ? effectsPosition->transform().position() : transform().position();
  game().Instantiate(*effectTemplate, at, effectTemplate->transform().localRotation());
  if (AudioManager* audio = AudioManager::instance(game())) audio->Play("building_upgrade");
  if (Vibration* v = Vibration::instance(game())) v->Vibrate(0);
}

}  // namespace isle
