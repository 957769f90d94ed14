// The player's searches for targets in front of the character use the search every character
// shares (units/UnitTargetSearch.h); this name stays for the player's modules.
#pragma once

#include "units/UnitTargetSearch.h"

namespace isle {

namespace PlayerTargetSearch = UnitTargetSearch;

}  // namespace isle
