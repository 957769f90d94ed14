// The six game counters as they are saved with the level.
#pragma once

#include <cstdint>

#include "platform/data/Record.h"

namespace isle {

struct GameStatisticsSaveData {
  int32_t cloudsOpened = 0;
  int32_t buildingsConstructed = 0;
  int32_t enemiesKilled = 0;
  int32_t resourcesCollected = 0;
  int32_t playerDeaths = 0;
  int32_t adsWatched = 0;

  bool operator==(const GameStatisticsSaveData&) const = default;

  static void Describe(FieldList<GameStatisticsSaveData>& f) {
    f.Add("cloudsOpened", &GameStatisticsSaveData::cloudsOpened)
        .Add("buildingsConstructed", &GameStatisticsSaveData::buildingsConstructed)
        .Add("enemiesKilled", &GameStatisticsSaveData::enemiesKilled)
        .Add("resourcesCollected", &GameStatisticsSaveData::resourcesCollected)
        .Add("playerDeaths", &GameStatisticsSaveData::playerDeaths)
        .Add("adsWatched", &GameStatisticsSaveData::adsWatched);
  }
};

}  // namespace isle
