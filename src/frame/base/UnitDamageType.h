// The kinds of a hit. Units deal and take them; the shared templates pick the hit effect by them.
#pragma once

#include "platform/data/Enum.h"

namespace isle {

/// The kind of a hit; chooses the hit effect.
enum class UnitDamageType { Physical = 0 };
ISLE_ENUM(UnitDamageType, Physical)

}  // namespace isle
