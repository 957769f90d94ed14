// The animation numbers shared by monsters and the player. An animator state is named after
// the member's identifier ("Idle", "GatherWood", ...).
#pragma once

#include "platform/data/Enum.h"

namespace isle {

enum class UnitAnimationType {
  Sleep = 0,
  Idle = 1,
  Walk = 2,
  Run = 3,
  AttackMelee = 4,
  AttackRange = 5,
  CastSpell = 6,
  GatherWood = 7,
  GatherStone = 8,
  GetHit = 9,
  Die = 10,
  Victory = 11,
  AttackMeleeCrit = 12,
  GatherWoodCrit = 13,
  GatherStoneCrit = 14,
};
ISLE_ENUM(UnitAnimationType, Sleep, Idle, Walk, Run, AttackMelee, AttackRange, CastSpell, GatherWood, GatherStone,
          GetHit, Die, Victory, AttackMeleeCrit, GatherWoodCrit, GatherStoneCrit)

}  // namespace isle
