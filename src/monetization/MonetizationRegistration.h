// The component types of monetization/ (the advertisement and analytics fronts), registered with a
// game's type table under the names data files use. RegisterGameTypes calls this once per game.
#pragma once

namespace isle {

class TypeRegistry;

void RegisterMonetizationTypes(TypeRegistry& types);

}  // namespace isle
