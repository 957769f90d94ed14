// The component types of rewards/ (the pending reward slot, ground chests and their popup,
// pickable buffs and the booster popup), registered with a game's type table under the names
// data files use. RegisterGameTypes calls this once per game.
#pragma once

namespace isle {

class TypeRegistry;

void RegisterRewardsTypes(TypeRegistry& types);

}  // namespace isle
