// The equipment slot kinds. Stored as the integer value; the level save keys item levels by
// these slots.
#pragma once

#include "platform/data/Enum.h"

namespace isle {

enum class PlayerItemType {
  /// Right hand; the hand item shown when not gathering.
  WeaponMelee = 0,
  /// No slot and no catalog list of its own (looked up in the melee list).
  WeaponRange = 1,
  /// Right hand, while chopping.
  TreeTool = 2,
  /// Right hand, while mining.
  StoneTool = 3,
  /// Its model is the whole character model.
  BodyArmor = 4,
  /// Head.
  Helmet = 5,
  /// No model is attached.
  Boots = 6,
  /// Left hand.
  Shield = 7,
};
ISLE_ENUM(PlayerItemType, WeaponMelee, WeaponRange, TreeTool, StoneTool, BodyArmor, Helmet, Boots, Shield)

}  // namespace isle
