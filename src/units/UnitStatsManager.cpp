/*
 * Computes unit stats by scaling copies of the table's records, and on creation pushes the result
 * to units that were created too early to read it.
 */
#include "units/UnitStatsManager.h"

namespace isle {

void UnitStatsManager::Awake() {
  // Registration comes before the loop because each user looks the table up through the registered
  // instance.
  if (!game().RegisterInstance(*this)) return;
  for (UnitStatsTableUser* user : game().FindObjectsOfType<UnitStatsTableUser>(true))
    if (user->WaitsForUnitStatsTable()) user->TakeUnitStatsTable();
}

UnitStats UnitStatsManager::GetUnitStats(int level, UnitRarityType rarityType, UnitSpeedType speedType) const {
  UnitStats s = unitDefaultStats;
  UnitStats p = unitPerLevelStats;
  // With base 10, growth 2, level 3, rarity factor 1.5 and speed factor 0.5, a field becomes (10 +
  // 6) × 1.5 × 0.5 = 12.
  p.Multiply(static_cast<float>(level));
  s.Add(p);
  s.Multiply(GetRarityMultipliers(rarityType));
  s.Multiply(GetSpeedMultipliers(speedType));
  return s;
}

UnitStats UnitStatsManager::GetRarityMultipliers(UnitRarityType rarity) const {
  switch (rarity) {
    case UnitRarityType::Rare: return unitRarityRareStatsMultipliers;
    case UnitRarityType::Boss: return unitRarityBossStatsMultipliers;
    default: return unitRarityDefaultStatsMultipliers;
  }
}

UnitStats UnitStatsManager::GetSpeedMultipliers(UnitSpeedType speed) const {
  switch (speed) {
    case UnitSpeedType::Slow: return unitSpeedSlowStatsMultipliers;
    case UnitSpeedType::ExtraSlow: return unitSpeedExtraSlowStatsMultipliers;
    case UnitSpeedType::Fast: return unitSpeedFastStatsMultipliers;
    case UnitSpeedType::ExtraFast: return unitSpeedExtraFastStatsMultipliers;
    default: return unitSpeedDefaultStatsMultipliers;
  }
}

}  // namespace isle
