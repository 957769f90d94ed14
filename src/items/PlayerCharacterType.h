// The character looks the player can choose; stored as the integer value.
#pragma once

#include "platform/data/Enum.h"

namespace isle {

enum class PlayerCharacterType { MaleWhite = 10, MaleBlack = 11, FemaleWhite = 20, FemaleBlack = 21 };
ISLE_ENUM(PlayerCharacterType, MaleWhite, MaleBlack, FemaleWhite, FemaleBlack)

/// Class-wide values of the player that outlive a level's player object.
struct PlayerStatics {
  /// The look chosen last; applied again when a level is loaded anew.
  PlayerCharacterType staticCharacterType = PlayerCharacterType::MaleWhite;
};

}  // namespace isle
