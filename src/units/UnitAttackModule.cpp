#include "units/UnitAttackModule.h"

#include "platform/core/Game.h"
#include "units/UnitBase.h"

namespace isle {

void UnitAttackModule::Awake() { unitBase = GetComponent<UnitBase>(); }

void UnitAttackModule::Update() {
  if (attackCooldown > 0) attackCooldown -= game().time().deltaTime;
}

bool UnitAttackModule::Attack() {
  if (attackCooldown > 0) return false;
  const UnitBase* u = unitBase.get();
  attackCooldown = u ? 1 / u->unitStatsCurrent.attackSpeed : 0;
  return true;
}

}  // namespace isle
