// The component types of frame/base/ (shared game types: the game manager, settings, templates, the
// dynamic collider queue, shaking and vibration), registered with a game's type table under the
// names data files use. RegisterGameTypes calls this once per game.
#pragma once

namespace isle {

class TypeRegistry;

void RegisterFrameBaseTypes(TypeRegistry& types);

}  // namespace isle
