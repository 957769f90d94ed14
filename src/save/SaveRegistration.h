// The component types of save/ (the game statistics counters), registered with a game's type table
// under the names data files use. RegisterGameTypes calls this once per game.
#pragma once

namespace isle {

class TypeRegistry;

void RegisterSaveTypes(TypeRegistry& types);

}  // namespace isle
