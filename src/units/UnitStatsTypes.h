// Enumerations of the stats records and the stats table. Level data stores them as integers.
#pragma once

#include "platform/data/Enum.h"

namespace isle {

/// Whether a bonus record is summed into the absolute stats or into the multipliers.
enum class UnitStatsBonusType { Absolute = 0, Multiplier = 1 };
ISLE_ENUM(UnitStatsBonusType, Absolute, Multiplier)

enum class UnitRarityType { Default = 0, Rare = 1, Boss = 2 };
ISLE_ENUM(UnitRarityType, Default, Rare, Boss)

enum class UnitSpeedType { Default = 0, Slow = 1, ExtraSlow = 2, Fast = 3, ExtraFast = 4 };
ISLE_ENUM(UnitSpeedType, Default, Slow, ExtraSlow, Fast, ExtraFast)

}  // namespace isle
