// The level's stats table: a monster's stats from its level, rarity and speed class,
//   (default + perLevel × level) × rarity multipliers × speed multipliers, field by field.
// One per level scene; registers itself as the instance on creation. Every record is level data
// (an unset record is all zeros).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Game.h"
#include "units/UnitStats.h"
#include "units/UnitStatsTypes.h"

namespace isle {

/// A component that takes a unit's stats from the level's table. The table's creation step
/// gives their stats to the ones still waiting for it (created earlier in the same load).
class UnitStatsTableUser {
 public:
  /// Has its unit and has not taken the table stats yet.
  virtual bool WaitsForUnitStatsTable() const = 0;
  /// Writes the table stats into its unit.
  virtual void TakeUnitStatsTable() = 0;

 protected:
  ~UnitStatsTableUser() = default;
};

class UnitStatsManager : public Component {
 public:
  /// Stats of a level-0 unit before rarity and speed.
  UnitStats unitDefaultStats;
  /// Growth added once per level.
  UnitStats unitPerLevelStats;
  UnitStats unitRarityDefaultStatsMultipliers;
  UnitStats unitRarityRareStatsMultipliers;
  UnitStats unitRarityBossStatsMultipliers;
  UnitStats unitSpeedDefaultStatsMultipliers;
  UnitStats unitSpeedSlowStatsMultipliers;
  UnitStats unitSpeedExtraSlowStatsMultipliers;
  UnitStats unitSpeedFastStatsMultipliers;
  UnitStats unitSpeedExtraFastStatsMultipliers;

  static UnitStatsManager* Instanse(Game& game) { return game.Instance<UnitStatsManager>(); }

  /// Registers as the level's table and gives its stats to the units whose creation step ran
  /// before this one (earlier objects of the same load).
  void Awake() override;

  UnitStats GetUnitStats(int level, UnitRarityType rarityType, UnitSpeedType speedType) const;
  /// A copy of the rarity's multipliers; the Default ones for an unknown value.
  UnitStats GetRarityMultipliers(UnitRarityType rarity) const;
  /// A copy of the speed class's multipliers; the Default ones for an unknown value.
  UnitStats GetSpeedMultipliers(UnitSpeedType speed) const;

  static void Describe(FieldList<UnitStatsManager>& f) {
    f.Add("unitDefaultStats", &UnitStatsManager::unitDefaultStats)
        .Add("unitPerLevelStats", &UnitStatsManager::unitPerLevelStats)
        .Add("unitRarityDefaultStatsMultipliers", &UnitStatsManager::unitRarityDefaultStatsMultipliers)
        .Add("unitRarityRareStatsMultipliers", &UnitStatsManager::unitRarityRareStatsMultipliers)
        .Add("unitRarityBossStatsMultipliers", &UnitStatsManager::unitRarityBossStatsMultipliers)
        .Add("unitSpeedDefaultStatsMultipliers", &UnitStatsManager::unitSpeedDefaultStatsMultipliers)
        .Add("unitSpeedSlowStatsMultipliers", &UnitStatsManager::unitSpeedSlowStatsMultipliers)
        .Add("unitSpeedExtraSlowStatsMultipliers", &UnitStatsManager::unitSpeedExtraSlowStatsMultipliers)
        .Add("unitSpeedFastStatsMultipliers", &UnitStatsManager::unitSpeedFastStatsMultipliers)
        .Add("unitSpeedExtraFastStatsMultipliers", &UnitStatsManager::unitSpeedExtraFastStatsMultipliers);
  }
};

}  // namespace isle
