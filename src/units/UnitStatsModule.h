// Gives a unit its stats from the level's stats table (level, rarity and speed class).
//
// Sits beside the unit's `UnitBase` and writes the table stats into it on creation, so the unit
// starts play (and raises its activation) with them. The table is the registered
// `UnitStatsManager`; while a scene loads, a table whose own creation step has not run yet is
// found in the scene instead. Without any table the unit keeps the stats stored on it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/References.h"
#include "units/UnitStats.h"
#include "units/UnitStatsTypes.h"

namespace isle {

class UnitBase;

class UnitStatsModule : public Component {
 public:
  /// The sibling unit, found on creation.
  Handle<UnitBase> unitBase;
  int level = 0;
  UnitRarityType rarityType = UnitRarityType::Default;
  UnitSpeedType speedType = UnitSpeedType::Default;
  /// Kept with the unit's data; nothing reads it yet.
  UnitStats customMultipliers = UnitStats::One();

  void Awake() override;

  static void Describe(FieldList<UnitStatsModule>& f) {
    f.Add("level", &UnitStatsModule::level)
        .Add("rarityType", &UnitStatsModule::rarityType)
        .Add("speedType", &UnitStatsModule::speedType)
        .Add("customMultipliers", &UnitStatsModule::customMultipliers);
  }

 private:
  void Init();
};

}  // namespace isle
