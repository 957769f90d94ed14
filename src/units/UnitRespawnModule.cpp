/*
 * Remembers where a unit was placed and creates a spawn point there when the unit's death callback
 * fires. The placement is recorded on creation and again one frame after the start, and the death
 * handler uses the latest record. A custom respawn time goes to the new spawn point, which offers
 * it to the units it creates, so the pace can carry on from one to the next.
 */
#include "units/UnitRespawnModule.h"

#include "platform/core/Game.h"
#include "platform/core/Transform.h"
#include "units/UnitBase.h"

namespace isle {

float UnitRespawnModule::RespawnTime() const {
  if (useCustomRespawnTime) return customRespawnTime;
  const GameObject* source = templateSpawnPoint.get();
  const UnitSpawnPoint* point = source ? source->GetComponent<UnitSpawnPoint>() : nullptr;
  return point ? point->SpawnCooldown() : 0;
}

void UnitRespawnModule::Awake() {
  unitBase = GetComponent<UnitBase>();
  RecordPlacement();
}

void UnitRespawnModule::Start() {
  if (UnitBase* unit = unitBase.get())
    subscription_ = unit->OnDeath.Add([this](UnitBase& u, const std::string& source) { OnDeathExecute(u, source); });
  else
    game().log().Warning(name() + " : UnitRespawnModule has no unit core; it never respawns.");
  // Until the wait ends, the record from Awake stands, so a death in the first frame still has a
  // post.
  StartSequence(RecordPlacementNextFrame());
}

void UnitRespawnModule::OnDestroy() {
  if (UnitBase* unit = unitBase.get()) unit->OnDeath.Remove(subscription_);
}

void UnitRespawnModule::RecordPlacement() {
  startPosition = transform().position();
  startRotation = transform().rotation();
}

Sequence UnitRespawnModule::RecordPlacementNextFrame() {
  // A placement randomised at the start of play is the one remembered.
  co_await WaitFrames(1);
  RecordPlacement();
}

void UnitRespawnModule::SetCustomSpawnTime(float spawnTime) {
  customRespawnTime = spawnTime;
  useCustomRespawnTime = true;
}

void UnitRespawnModule::OnDeathExecute(UnitBase& deadUnit, const std::string& sourceName) {
  const GameObject* source = templateSpawnPoint.get();
  if (!enabled() || !source) return;
  // The copy goes under the unit's parent rather than the unit, so it does not disappear with the
  // unit.
  GameObject& copy = game().Instantiate(*source, startPosition, startRotation, transform().parent());
  copy.SetName(copy.name() + " " + name());
  if (!useCustomRespawnTime) return;
  if (UnitSpawnPoint* point = copy.GetComponent<UnitSpawnPoint>())
    point->SetCustomSpawnCooldown(customRespawnTime);
  else
    game().log().Warning(copy.name() + " has no UnitSpawnPoint to take the respawn time.");
}

}  // namespace isle
