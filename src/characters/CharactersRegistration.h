// The component types of characters/ (the masters, the tutorial's princess and orc boss, the
// smile bubble), registered with a game's type table under the names data files use.
// RegisterGameTypes calls this once per game.
#pragma once

namespace isle {

class TypeRegistry;

void RegisterCharactersTypes(TypeRegistry& types);

}  // namespace isle
