// The component types of resources/ (inventories, the resources manager, flying items, pickables
// and resource objects), registered with a game's type table under the names data files use.
// RegisterGameTypes calls this once per game.
#pragma once

namespace isle {

class TypeRegistry;

void RegisterResourcesTypes(TypeRegistry& types);

}  // namespace isle
