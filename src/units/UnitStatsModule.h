// Gives a unit its stats from the level's stats table (level, rarity and speed class).
//
// Sits beside the unit's `UnitBase` and writes the table stats into it during the creation
// steps, so the unit starts play (and raises its activation) with them: at its own creation
// when the level's `UnitStatsManager` is registered already, otherwise when the table's
// creation step runs later in the same load. A unit that reaches its start of play without a
// table keeps the stats stored on it (with a diagnostic line). A rarity or speed class the table
// has no entry for is reported once, naming the unit: an unnamed class number takes the
// Default multipliers, a multiplier record left out of the level data (all zeros) leaves the
// unit its own stats.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/References.h"
#include "units/UnitStats.h"
#include "units/UnitStatsManager.h"
#include "units/UnitStatsTypes.h"

namespace isle {

class UnitBase;

class UnitStatsModule : public Component, public UnitStatsTableUser {
 public:
  /// The sibling unit, found on creation.
  Handle<UnitBase> unitBase;
  int level = 0;
  UnitRarityType rarityType = UnitRarityType::Default;
  UnitSpeedType speedType = UnitSpeedType::Default;
  /// Kept with the unit's data; nothing reads it yet.
  UnitStats customMultipliers = UnitStats::One();

  void Awake() override;
  void Start() override;
  /// Whether the table stats have been written into the unit.
  bool IsInited() const { return inited_; }

  static void Describe(FieldList<UnitStatsModule>& f) {
    f.Add("level", &UnitStatsModule::level)
        .Add("rarityType", &UnitStatsModule::rarityType)
        .Add("speedType", &UnitStatsModule::speedType)
        .Add("customMultipliers", &UnitStatsModule::customMultipliers);
  }

 private:
  bool WaitsForUnitStatsTable() const override;
  void TakeUnitStatsTable() override { Init(); }
  void Init();
  bool inited_ = false;
  /// The table has no multipliers for the unit's rarity or speed class (reported once).
  bool tableLacksKind_ = false;
};

}  // namespace isle
