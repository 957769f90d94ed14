// A monster's ranged attack: the same interval and wind-up as the melee strike, but the strike
// launches a missile from the unit's "ShootingPoint" (a child of "UnitCore"; the unit's own
// position raised a metre without one) at the AI's current target, aimed at the middle of its
// body. The AI closes in only to `AttackRange`, which here is the unit's stats range plus
// `rangeBonus`, so a shooter keeps its distance.
//
// The missile (`templateMissile`, an object with a `MissileBase`) carries the unit's team, the
// unit as its owner and the current attack damage; a missile never scores a critical hit. A
// strike without a living target, or without a missile template (one diagnostic line), fires
// nothing.
#pragma once

#include "units/UnitAttackModule.h"

namespace isle {

class UnitRangedAttackModule : public UnitAttackModule {
 public:
  /// The missile to fire (`templateMissile` in level data).
  Handle<GameObject> templateMissile;
  /// Where missiles start: the child "ShootingPoint" of "UnitCore", found on creation.
  Handle<GameObject> shootingPoint;
  /// Added to the unit's stats range: the reach within which it shoots, world units.
  float rangeBonus = 5;
  /// The missile's speed multiplier.
  float missileSpeed = 8;
  /// Height above a target's position that a missile is aimed at, world units.
  float aimHeight = 0.8f;

  void Awake() override;
  float AttackRange() const override;

  static void Describe(FieldList<UnitRangedAttackModule>& f) {
    UnitAttackModule::Describe(f);
    f.Add("templateMissile", &UnitRangedAttackModule::templateMissile)
        .Add("rangeBonus", &UnitRangedAttackModule::rangeBonus)
        .Add("missileSpeed", &UnitRangedAttackModule::missileSpeed)
        .Add("aimHeight", &UnitRangedAttackModule::aimHeight);
  }

 protected:
  void Strike() override;

 private:
  bool warnedTemplate_ = false;
};

}  // namespace isle
