// The component types of frame/level/ (level flow: the level base, scene loading, real-time
// timers, and the level props: gates, portals, wheels and cannon, offset animations, objects that
// remove themselves), registered with a game's type table under the names data files use.
// RegisterGameTypes calls this once per game.
#pragma once

namespace isle {

class TypeRegistry;

void RegisterFrameLevelTypes(TypeRegistry& types);

}  // namespace isle
