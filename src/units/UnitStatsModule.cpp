#include "units/UnitStatsModule.h"

#include "platform/core/Game.h"
#include "units/UnitBase.h"
#include "units/UnitStatsManager.h"

namespace isle {

void UnitStatsModule::Awake() {
  unitBase = GetComponent<UnitBase>();
  if (UnitStatsManager::Instanse(game())) Init();
}

bool UnitStatsModule::WaitsForUnitStatsTable() const { return unitBase && !inited_; }

void UnitStatsModule::Start() {
  if (!inited_) game().log().Warning(name() + " : no unit stats table; keeps its own stats.");
}

void UnitStatsModule::Init() {
  UnitBase* unit = unitBase.get();
  if (!unit) {
    game().log().Warning(name() + " : no unit to give table stats to.");
    return;
  }
  UnitStatsManager* table = UnitStatsManager::Instanse(game());
  if (!table) return;
  unit->unitStatsDefault = table->GetUnitStats(level, rarityType, speedType);
  unit->unitStatsCurrent = unit->unitStatsDefault;
  unit->unitStatsGatherCurrent = unit->unitStatsGatherDefault;
  inited_ = true;
}

}  // namespace isle
