// The life of a building and the two kinds of building: ordinary buildings and the clouds that
// hide unexplored parts of the island (constructing a cloud opens that part). `BuildingState`
// itself is declared with the building's save record, which the level save needs on its own.
#pragma once

#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/data/Enum.h"
#include "buildings/BuildingSaveData.h"

namespace isle {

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
