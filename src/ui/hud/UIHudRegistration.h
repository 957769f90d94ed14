// The component types of ui/hud/ (the game screen of the HUD), registered with a game's type table
// under the names data files use. RegisterGameTypes calls this once per game.
#pragma once

namespace isle {

class TypeRegistry;

void RegisterUIHudTypes(TypeRegistry& types);

}  // namespace isle
