// The player's gathering and attack searches use the units' target search (the same layer,
// tags and geometry); this name stays for the player's code.
#pragma once

#include "units/UnitTargetSearch.h"

namespace isle {

namespace PlayerTargetSearch = UnitTargetSearch;

}  // namespace isle
