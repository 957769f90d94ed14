// What the level save keeps of one building: activity, placement, what is still required, its
// state and its upgrade tier. Filled and applied by the building itself.
//
// So far `BuildingState` is declared here, because the level save is the first code that needs
// it; the buildings subsystem uses this declaration rather than a second one.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/data/Enum.h"
#include "platform/data/Record.h"
#include "platform/math/Vector.h"
#include "resources/ResourceBase.h"
#include "save/RecordRanges.h"

namespace isle {

enum class BuildingState { Hidden = 0, Construction = 1, Complete = 2, PostComplete = 3 };
ISLE_ENUM(BuildingState, Hidden, Construction, Complete, PostComplete)

struct BuildingSaveData {
  /// Whether the building's own object is active.
  bool gameObjectActive = false;
  /// World position.
  Vec3 position;
  /// World rotation as Euler angles in degrees.
  Vec3 rotation;
  /// Local scale.
  Vec3 scale;
  /// The total requirement the construction started with.
  int32_t startRequiredAmount = 0;
  /// The amounts still required (the building's store entries, in store order).
  std::vector<ResourceBase> resourceRequirements;
  BuildingState buildingState = BuildingState::Hidden;
  /// The current upgrade tier; 0 for a building without upgrades.
  int32_t buildingTier = 0;

  bool operator==(const BuildingSaveData&) const = default;

  /// Amounts and the tier count up from 0; the state is one of the named steps. A tier beyond
  /// the building's own last one is refused when it is applied (BuildingBase::SetSaveData).
  void CheckRanges(RangeCheck& check) {
    check.Within("position", position, kSavedPositionLimit);
    check.AtLeast("startRequiredAmount", startRequiredAmount, 0);
    check.Each("resourceRequirements", resourceRequirements);
    check.NearestNamed("buildingState", buildingState);
    check.AtLeast("buildingTier", buildingTier, 0);
  }

  static void Describe(FieldList<BuildingSaveData>& f) {
    f.Add("gameObjectActive", &BuildingSaveData::gameObjectActive)
        .Add("position", &BuildingSaveData::position)
        .Add("rotation", &BuildingSaveData::rotation)
        .Add("scale", &BuildingSaveData::scale)
        .Add("startRequiredAmount", &BuildingSaveData::startRequiredAmount)
        .Add("resourceRequirements", &BuildingSaveData::resourceRequirements)
        .Add("buildingState", &BuildingSaveData::buildingState)
        .Add("buildingTier", &BuildingSaveData::buildingTier);
  }
};

}  // namespace isle
