/*
 * Turns card percentages into fractions and tells listeners only once both are stored: a total of
 * 25 gives 0.25, and without a card keeper both are 0.
 */
#include "items/ArtifactsModule.h"

#include "items/Cards.h"
#include "platform/core/Game.h"

namespace isle {

void ArtifactsModule::UpdateArtsBuffs() {
  const Cards* cards = Cards::instance(game());
  const float damagePercent = cards ? cards->BuffCount(0) : 0.0f;
  const float critPercent = cards ? cards->BuffCount(1) : 0.0f;
  dmg = (damagePercent / 100.0f + 1.0f) - 1.0f;
  critMult = (critPercent / 100.0f + 1.0f) - 1.0f;
  OnUpdateArts.Invoke();
}

UnitStats ArtifactsModule::GetUnitStats() const {
  UnitStats stats;
  stats.attackDamage = dmg;
  stats.critMultiplier = critMult;
  return stats;
}

}  // namespace isle
