// The game's component types, registered with a game's type table so that data files can name
// them: the runtime's types, then every folder's own (its <Folder>Registration file). The app and
// every test that loads game data call this once per game.
#pragma once

namespace isle {

class TypeRegistry;

void RegisterGameTypes(TypeRegistry& types);

}  // namespace isle
