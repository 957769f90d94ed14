// The component types of triggers/actions/ (the level-scripted trigger actions), registered with a
// game's type table under the names data files use. RegisterGameTypes calls this once per game.
#pragma once

namespace isle {

class TypeRegistry;

void RegisterTriggersActionsTypes(TypeRegistry& types);

}  // namespace isle
