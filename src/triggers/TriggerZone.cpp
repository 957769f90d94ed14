/*
 * Resolves a zone's child objects by name, switches them on and off together, and passes entering
 * and leaving on to the trigger holders configured in the level. Awake has to run before Activate
 * or Deactivate can reach the children. Holders are used through the static helpers of
 * `TriggerBase`, so the zone knows nothing of what their triggers do.
 */
#include "triggers/TriggerZone.h"

#include "platform/core/Game.h"
#include "platform/core/Transform.h"
#include "triggers/TriggerBase.h"

namespace isle {

void FindZoneParts(Component& zone, Handle<GameObject>& core, Handle<GameObject>& model, Handle<GameObject>& trigger) {
  auto child = [&zone](Transform* parent, const char* childName) -> GameObject* {
    Transform* found = parent ? parent->Find(childName) : nullptr;
    // Parent and child cases share this warning; the result is null in both.
    if (!found) zone.game().log().Warning(zone.name() + " has no " + childName + ".");
    return found ? &found->gameObject() : nullptr;
  };
  core = child(&zone.transform(), "TriggerZoneCore");
  Transform* coreTransform = core ? &core->transform() : nullptr;
  // Without a core the two inner lookups are skipped, so a zone lacking its core logs one line,
  // not three.
  model = coreTransform ? child(coreTransform, "Model") : nullptr;
  trigger = coreTransform ? child(coreTransform, "Trigger") : nullptr;
}

void TriggerZone::Awake() { FindZoneParts(*this, triggerZoneCoreObject, modelObject, triggerObject); }

void TriggerZone::Activate() {
  if (isActive) return;
  isActive = true;
  // Each part is tested by itself, so a zone lacking its model still switches its volume.
  if (GameObject* m = modelObject.get()) m->SetActive(true);
  if (GameObject* t = triggerObject.get()) t->SetActive(true);
}

void TriggerZone::Deactivate() {
  if (!isActive) return;
  isActive = false;
  if (GameObject* m = modelObject.get()) m->SetActive(false);
  if (GameObject* t = triggerObject.get()) t->SetActive(false);
}

void TriggerZone::ExecuteOnEnter(UnitBase*) {
  // Both lists are copied before any holder is used: a fired trigger may change the zone's lists,
  // and that must not disturb this walk. A holder in both lists is activated first and then
  // deactivated.
  const auto activate = onEnterActivateTriggers, deactivate = onEnterDeactivateTriggers;
  ActivateTriggers(activate);
  DeactivateTriggers(deactivate);
}

void TriggerZone::ExecuteOnExit(UnitBase*) {
  // Copied for the same reason as on entry.
  const auto activate = onExitActivateTriggers, deactivate = onExitDeactivateTriggers;
  ActivateTriggers(activate);
  DeactivateTriggers(deactivate);
}

void TriggerZone::ActivateTriggers(const std::vector<Handle<GameObject>>& triggersParents) {
  TriggerBase::UseHolders(triggersParents, TriggerUseType::Activate);
}
void TriggerZone::ActivateTriggers(GameObject* triggersParent) {
  TriggerBase::UseHolder(triggersParent, TriggerUseType::Activate);
}
void TriggerZone::DeactivateTriggers(const std::vector<Handle<GameObject>>& triggersParents) {
  TriggerBase::UseHolders(triggersParents, TriggerUseType::Deactivate);
}
void TriggerZone::DeactivateTriggers(GameObject* triggersParent) {
  TriggerBase::UseHolder(triggersParent, TriggerUseType::Deactivate);
}

}  // namespace isle
