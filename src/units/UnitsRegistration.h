// The component types of units/ (the unit core, AI, attack and missiles, spawning, respawn,
// random looks, drops and rewards, colliders, stats and buffs), registered with a game's type
// table under the names data files use. RegisterGameTypes calls this once per game.
#pragma once

namespace isle {

class TypeRegistry;

void RegisterUnitsTypes(TypeRegistry& types);

}  // namespace isle
