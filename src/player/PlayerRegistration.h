// The component types of player/ (the player root and its modules), registered with a game's type
// table under the names data files use. RegisterGameTypes calls this once per game.
#pragma once

namespace isle {

class TypeRegistry;

void RegisterPlayerTypes(TypeRegistry& types);

}  // namespace isle
