// The six game counters as they are saved with the level.
#pragma once

#include <cstdint>

#include "platform/data/Record.h"
#include "save/RecordRanges.h"

namespace isle {

// Holds progress counters as a plain value that can be copied, compared and described field by
// field. CheckRanges is meant for a record that has just been read: it repairs negative counters
// in place and leaves the record usable.
struct GameStatisticsSaveData {
  int32_t cloudsOpened = 0;
  int32_t buildingsConstructed = 0;
  int32_t enemiesKilled = 0;
  int32_t resourcesCollected = 0;
  int32_t playerDeaths = 0;
  int32_t adsWatched = 0;

  bool operator==(const GameStatisticsSaveData&) const = default;

  /// Every counter counts up from 0.
  void CheckRanges(RangeCheck& check) {
    // A stored -3 is reported and becomes 0, while 0 and above pass unchanged.
    check.AtLeast("cloudsOpened", cloudsOpened, 0);
    check.AtLeast("buildingsConstructed", buildingsConstructed, 0);
    check.AtLeast("enemiesKilled", enemiesKilled, 0);
    check.AtLeast("resourcesCollected", resourcesCollected, 0);
    check.AtLeast("playerDeaths", playerDeaths, 0);
    check.AtLeast("adsWatched", adsWatched, 0);
  }

  static void Describe(FieldList<GameStatisticsSaveData>& f) {
    // A new counter needs an entry here and a bound in CheckRanges; the defaulted equality picks
    // it up by itself.
    f.Add("cloudsOpened", &GameStatisticsSaveData::cloudsOpened)
        .Add("buildingsConstructed", &GameStatisticsSaveData::buildingsConstructed)
        .Add("enemiesKilled", &GameStatisticsSaveData::enemiesKilled)
        .Add("resourcesCollected", &GameStatisticsSaveData::resourcesCollected)
        .Add("playerDeaths", &GameStatisticsSaveData::playerDeaths)
        .Add("adsWatched", &GameStatisticsSaveData::adsWatched);
  }
};

}  // namespace isle
