// The component types of buildings/ (buildings, their modules, zones, production, upgrade tiers and
// popups), registered with a game's type table under the names data files use. RegisterGameTypes
// calls this once per game.
#pragma once

namespace isle {

class TypeRegistry;

void RegisterBuildingsTypes(TypeRegistry& types);

}  // namespace isle
