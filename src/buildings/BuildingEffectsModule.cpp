/*
 * Plays the feedback for a finished construction or upgrade. Both completion methods ask
 * EffectsAllowed and then share CreateEffect, which places the visual copy before it starts the
 * sound and vibration.
 */
#include "buildings/BuildingEffectsModule.h"

#include "audio/AudioManager.h"
#include "buildings/BuildingState.h"
#include "frame/base/BuildingEffectsHold.h"
#include "frame/base/Vibration.h"
#include "platform/core/Game.h"

namespace isle {

void BuildingEffectsModule::InitComponents() {
  buildingCore = Handle<GameObject>(BuildingChild(&gameObject(), "BuildingCore"));
  effectsPosition = Handle<GameObject>(BuildingChild(buildingCore.get(), "EffectsPosition"));
  componentsInited = true;
}

bool BuildingEffectsModule::EffectsAllowed() const {
  return BuildingEffectsHold::EffectsAllowed(game());
}

void BuildingEffectsModule::CreateConstructionComplete() {
  if (EffectsAllowed()) CreateEffect(templateConstructionComplete.get());
}

void BuildingEffectsModule::CreateUpgradeComplete() {
  if (EffectsAllowed()) CreateEffect(templateUpgradeComplete.get());
}

// An empty template skips just the copy; the sound and vibration still play.
GameObject* BuildingEffectsModule::CreateEffect(const GameObject* effectTemplate) {
  if (!componentsInited) InitComponents();
  GameObject* copy = nullptr;
  if (effectTemplate) {
    // Falls back to the building's own position without an effects point. The copy keeps the
    // template's rotation, not the building's.
    Vec3 at = effectsPosition ? effectsPosition->transform().position() : transform().position();
    copy = &game().Instantiate(*effectTemplate, at, effectTemplate->transform().rotation());
  }
  if (AudioManager* audio = AudioManager::instance(game())) audio->Play("building_upgrade");
  if (Vibration* vibration = Vibration::instance(game())) vibration->Vibrate(0);
  return copy;
}

}  // namespace isle
