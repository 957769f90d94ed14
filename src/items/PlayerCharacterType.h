// The character looks the player can choose; stored as the integer value.
#pragma once

#include "platform/data/Enum.h"

namespace isle {

enum class PlayerCharacterType { MaleWhite = 10, MaleBlack = 11, FemaleWhite = 20, FemaleBlack = 21 };
ISLE_ENUM(PlayerCharacterType, MaleWhite, MaleBlack, FemaleWhite, FemaleBlack)

}  // namespace isle
