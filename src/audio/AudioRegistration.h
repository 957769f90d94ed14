// The component types of audio/ (sound: the sound manager, ambience zones and footsteps),
// registered with a game's type table under the names data files use. RegisterGameTypes calls this
// once per game.
#pragma once

namespace isle {

class TypeRegistry;

void RegisterAudioTypes(TypeRegistry& types);

}  // namespace isle
