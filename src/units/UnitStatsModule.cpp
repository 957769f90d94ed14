#include "units/UnitStatsModule.h"

#include "platform/core/Game.h"
#include "units/UnitBase.h"
#include "units/UnitStatsManager.h"

namespace isle {

void UnitStatsModule::Awake() {
  unitBase = GetComponent<UnitBase>();
  Init();
}

void UnitStatsModule::Init() {
  UnitBase* unit = unitBase.get();
  if (!unit) {
    game().log().Warning(name() + " : no unit to give table stats to.");
    return;
  }
  UnitStatsManager* table = UnitStatsManager::Instanse(game());
  // During a scene load the table's creation step may come after this unit's.
  if (!table) table = game().FindObjectOfType<UnitStatsManager>(true);
  if (!table) {
    game().log().Warning(name() + " : no unit stats table; keeps its own stats.");
    return;
  }
  unit->unitStatsDefault = table->GetUnitStats(level, rarityType, speedType);
  unit->unitStatsCurrent = unit->unitStatsDefault;
  unit->unitStatsGatherCurrent = unit->unitStatsGatherDefault;
}

}  // namespace isle
