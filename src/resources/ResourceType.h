// The kinds of resource the game counts. Stored and written as the integer value; the values
// are not contiguous (GoldCoin and Nothing follow Amethyst at a distance).
#pragma once

#include "platform/data/Enum.h"

namespace isle {

enum class ResourceType {
  Oak = 0,
  Palm = 1,
  Pine = 2,
  Stone = 3,
  Ore = 4,
  Quartz = 5,
  Board = 6,
  Paper = 7,
  Resin = 8,
  Granite = 9,
  Iron = 10,
  Amethyst = 11,
  GoldCoin = 1000,
  /// No resource: a failed catalog lookup, or "nothing shown yet".
  Nothing = 9999,
};
ISLE_ENUM(ResourceType, Oak, Palm, Pine, Stone, Ore, Quartz, Board, Paper, Resin, Granite, Iron, Amethyst,
          GoldCoin, Nothing)

}  // namespace isle
