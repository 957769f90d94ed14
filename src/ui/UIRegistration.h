// The component types of ui/ (the UI controller, screens, popups, resource and tool tabs, bars and
// floating texts), registered with a game's type table under the names data files use.
// RegisterGameTypes calls this once per game.
#pragma once

namespace isle {

class TypeRegistry;

void RegisterUITypes(TypeRegistry& types);

}  // namespace isle
