// The single record of the level's object state, stored as pretty-printed JSON under the key
// "GameLevelSave" (see GameLevelSave.h). Records are matched to the level's objects by their
// position in each list.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/data/Record.h"
#include "buildings/BuildingSaveData.h"
#include "save/GameStatisticsSaveData.h"
#include "units/NPSSaveData.h"
#include "resources/PickableObjectSaveData.h"
#include "player/PlayerSaveData.h"

namespace isle {

struct GameLevelSaveData {
  /// 1 in every record written; not examined when reading.
  int32_t saveVersion = 0;
  std::vector<BuildingSaveData> buildingsSaveData;
  std::vector<NPSSaveData> npsSaveData;
  std::vector<PickableObjectSaveData> groundPackSaveData;
  std::vector<PickableObjectSaveData> pickableBuffsSaveData;
  PlayerSaveData playerSaveData;
  GameStatisticsSaveData statisticsSaveData;

  bool operator==(const GameLevelSaveData&) const = default;

  /// Every part's own ranges, under its path in the record.
  void CheckRanges(RangeCheck& check) {
    check.Each("buildingsSaveData", buildingsSaveData);
    check.Each("npsSaveData", npsSaveData);
    check.Each("groundPackSaveData", groundPackSaveData);
    check.Each("pickableBuffsSaveData", pickableBuffsSaveData);
    check.Member("playerSaveData", playerSaveData);
    check.Member("statisticsSaveData", statisticsSaveData);
  }

  static void Describe(FieldList<GameLevelSaveData>& f) {
    f.Add("saveVersion", &GameLevelSaveData::saveVersion)
        .Add("buildingsSaveData", &GameLevelSaveData::buildingsSaveData)
        .Add("npsSaveData", &GameLevelSaveData::npsSaveData)
        .Add("groundPackSaveData", &GameLevelSaveData::groundPackSaveData)
        .Add("pickableBuffsSaveData", &GameLevelSaveData::pickableBuffsSaveData)
        .Add("playerSaveData", &GameLevelSaveData::playerSaveData)
        .Add("statisticsSaveData", &GameLevelSaveData::statisticsSaveData);
  }
};

}  // namespace isle
