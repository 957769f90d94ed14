// The component types of triggers/ (the trigger base, activator, zones and motions), registered
// with a game's type table under the names data files use. RegisterGameTypes calls this once per
// game.
#pragma once

namespace isle {

class TypeRegistry;

void RegisterTriggersTypes(TypeRegistry& types);

}  // namespace isle
