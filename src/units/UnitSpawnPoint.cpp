/*
 * Counts down a timer each frame and creates a copy of the template when it runs out. Living units
 * are tracked by handle for the alive limit, whereas the total counts each copy made, and reaching
 * its limit ends the point itself.
 */
#include "units/UnitSpawnPoint.h"

#include <algorithm>

#include "platform/core/Game.h"
#include "platform/core/Transform.h"
#include "units/UnitBase.h"

namespace isle {

void UnitSpawnPoint::Start() {
  // The first unit also waits a full cooldown, whatever the timer held before.
  spawnCooldownCurrent = spawnCooldown;
  if (!template_) WarnNoTemplate();
}

void UnitSpawnPoint::Update() {
  // Pruning comes before the limit check, so a death frees its place in the same frame.
  std::erase_if(linkedUnits, [](const Handle<UnitBase>& u) { return !u || !u->IsAlive(); });
  if (maxAliveUnitAmount != 0 && static_cast<int>(linkedUnits.size()) >= maxAliveUnitAmount) return;
  if (spawnCooldownCurrent > 0) spawnCooldownCurrent -= game().time().deltaTime;
  // A timer at 0.01 s less a frame of 0.02 s falls to -0.01 and spawns; the overshoot is dropped
  // by the reset to the full cooldown.
  if (spawnCooldownCurrent > 0) return;
  spawnCooldownCurrent = spawnCooldown;
  SpawnNewUnit();
}

void UnitSpawnPoint::Init(GameObject* unitTemplate, float cooldown, int maxAlive, int maxTotal, float radius) {
  template_ = unitTemplate;
  spawnCooldown = cooldown;
  maxAliveUnitAmount = maxAlive;
  maxTotalUnitAmount = maxTotal;
  randomRadius = radius;
}

void UnitSpawnPoint::SetCustomSpawnCooldown(float cooldown) {
  // Setting both values makes the new pace count at once, and a later Start copies the same
  // cooldown again.
  spawnCooldown = spawnCooldownCurrent = cooldown;
  overrideUnitSpawnCooldown = true;
}

void UnitSpawnPoint::WarnNoTemplate() {
  if (warnedNoTemplate_) return;
  warnedNoTemplate_ = true;
  game().log().Warning(name() + " : spawn point has no template; it creates nothing.");
}

void UnitSpawnPoint::SpawnNewUnit() {
  const GameObject* source = template_.get();
  if (!source) {
    WarnNoTemplate();
    return;
  }
  Game& g = game();
  const Vec3 p = g.random().InsideUnitSphere();
  const Vec3 position = transform().position() + Vec3{p.x * randomRadius, 0, p.z * randomRadius};
  GameObject& copy = g.Instantiate(*source, position, transform().rotation(), transform().parent());
  if (overrideUnitSpawnCooldown)
    if (auto* respawn = copy.GetComponent<UnitSpawnCooldownUser>()) respawn->SetCustomSpawnTime(spawnCooldown);
  if (UnitBase* unit = copy.GetComponent<UnitBase>())
    linkedUnits.emplace_back(unit);
  else
    g.log().Warning(name() + " : " + copy.name() + " has no UnitBase; it is not counted as alive.");
  ++totalUnitAmount;
  // With a limit of 3, the third copy ends the point; the units survive because they hang under
  // its parent.
  if (maxTotalUnitAmount != 0 && totalUnitAmount >= maxTotalUnitAmount) g.Destroy(gameObject());
}

}  // namespace isle
