// The component types of items/ (items, tools, cards and the character model with its attachment
// points), registered with a game's type table under the names data files use. RegisterGameTypes
// calls this once per game.
#pragma once

namespace isle {

class TypeRegistry;

void RegisterItemsTypes(TypeRegistry& types);

}  // namespace isle
