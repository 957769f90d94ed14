#include "units/UnitStatsModule.h"

#include <string>
#include <string_view>

#include "platform/core/Game.h"
#include "platform/data/Enum.h"
#include "units/UnitBase.h"
#include "units/UnitStatsManager.h"

namespace isle {

void UnitStatsModule::Awake() {
  unitBase = GetComponent<UnitBase>();
  if (UnitStatsManager::Instanse(game())) Init();
}

bool UnitStatsModule::WaitsForUnitStatsTable() const { return unitBase && !inited_ && !tableLacksKind_; }

void UnitStatsModule::Start() {
  if (!inited_ && !tableLacksKind_) game().log().Warning(name() + " : no unit stats table; keeps its own stats.");
}

namespace {
// The value's name, or its number when it has none.
template <class E>
std::string KindLabel(E value) {
  const std::string_view label = EnumName(value);
  return label.empty() ? std::to_string(static_cast<int>(value)) : std::string(label);
}
}  // namespace

void UnitStatsModule::Init() {
  UnitBase* unit = unitBase.get();
  if (!unit) {
    game().log().Warning(name() + " : no unit to give table stats to.");
    return;
  }
  UnitStatsManager* table = UnitStatsManager::Instanse(game());
  if (!table) return;
  // A kind the table has no entry for: an unnamed class number reads the Default multipliers;
  // a record the level data left out (all zeros) would zero every stat, health included, so
  // the unit keeps its own stats.
  const bool unnamed = !EnumIsNamed(rarityType) || !EnumIsNamed(speedType);
  const bool unset = table->GetRarityMultipliers(rarityType) == UnitStats{} ||
                     table->GetSpeedMultipliers(speedType) == UnitStats{};
  if (unnamed || unset) {
    game().log().Warning(name() + " : the unit stats table has no entry for rarity " + KindLabel(rarityType) +
                         " and speed " + KindLabel(speedType) +
                         (unset ? "; keeps its own stats." : "; the Default multipliers apply."));
    if (unset) {
      tableLacksKind_ = true;
      return;
    }
  }
  unit->unitStatsDefault = table->GetUnitStats(level, rarityType, speedType);
  unit->unitStatsCurrent = unit->unitStatsDefault;
  unit->unitStatsGatherCurrent = unit->unitStatsGatherDefault;
  inited_ = true;
}

}  // namespace isle
