// The visual switches a buff brings: fire on the held weapon or tool, and blocks on the special
// critical animations. Combined over all active buffs: a switch is on when any buff has it on.
#pragma once

#include "platform/data/Record.h"

namespace isle {

struct UnitBuffEffects {
  bool weaponFireEffect = false;
  bool toolFireEffect = false;
  bool blockWeaponCritAnimations = false;
  bool blockToolCritAnimations = false;

  /// Each switch becomes on when it is on in `buffEffect`.
  void Add(const UnitBuffEffects& buffEffect) {
    weaponFireEffect = weaponFireEffect || buffEffect.weaponFireEffect;
    toolFireEffect = toolFireEffect || buffEffect.toolFireEffect;
    blockWeaponCritAnimations = blockWeaponCritAnimations || buffEffect.blockWeaponCritAnimations;
    blockToolCritAnimations = blockToolCritAnimations || buffEffect.blockToolCritAnimations;
  }

  static void Describe(FieldList<UnitBuffEffects>& f) {
    f.Add("weaponFireEffect", &UnitBuffEffects::weaponFireEffect)
        .Add("toolFireEffect", &UnitBuffEffects::toolFireEffect)
        .Add("blockWeaponCritAnimations", &UnitBuffEffects::blockWeaponCritAnimations)
        .Add("blockToolCritAnimations", &UnitBuffEffects::blockToolCritAnimations);
  }
};

}  // namespace isle
