// The runtime's own component types (cameras, and later colliders, UI elements ...).
#pragma once

namespace isle {

class TypeRegistry;

void RegisterPlatformTypes(TypeRegistry& types);

}  // namespace isle
