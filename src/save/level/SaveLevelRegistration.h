// The component types of save/level/ (the level save), registered with a game's type table under
// the names data files use. RegisterGameTypes calls this once per game.
#pragma once

namespace isle {

class TypeRegistry;

void RegisterSaveLevelTypes(TypeRegistry& types);

}  // namespace isle
