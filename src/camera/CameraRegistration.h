// The component types of camera/ (the camera controller, camera shake, swipe and zoom), registered
// with a game's type table under the names data files use. RegisterGameTypes calls this once per
// game.
#pragma once

namespace isle {

class TypeRegistry;

void RegisterCameraTypes(TypeRegistry& types);

}  // namespace isle
