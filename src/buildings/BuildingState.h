// The life of a building and the two kinds of building: ordinary buildings and the clouds that
// hide unexplored parts of the island (constructing a cloud opens that part).
#pragma once

#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/data/Enum.h"

namespace isle {

enum class BuildingState { Hidden = 0, Construction = 1, Complete = 2, PostComplete = 3 };
ISLE_ENUM(BuildingState, Hidden, Construction, Complete, PostComplete)

enum class BuildingGeneralType { Building = 0, Cloud = 1 };
ISLE_ENUM(BuildingGeneralType, Building, Cloud)

/// The direct child of `parent` named `childName`, or null (also for a null parent). Buildings
/// and zones find their fixed-name parts ("BuildingCore", "BuildingZoneCore" ...) this way.
inline GameObject* BuildingChild(const GameObject* parent, std::string_view childName) {
  if (!parent) return nullptr;
  for (Transform* child : parent->transform().children())
    if (child->gameObject().name() == childName) return &child->gameObject();
  return nullptr;
}

}  // namespace isle
