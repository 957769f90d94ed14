// A cannon: a building module that fires one missile of its team each time the building is
// used, with a cool-down between shots (the first use fires at once). The missile is an
// ordinary unit missile, so it hurts units of the other team; the cannon's model plays "Shoot".
#pragma once

#include "buildings/BuildingModuleBase.h"
#include "frame/level/WheeledCannon.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"
#include "units/UnitBase.h"

namespace isle {

class BuildingCannonModule : public BuildingModuleBase {
 public:
  /// The cannon's animated model.
  Handle<AO_Cannon> cannonScript;
  /// The missile (an object with a MissileBase) and an optional muzzle effect.
  Handle<GameObject> templateMissile;
  Handle<GameObject> templateEffect;
  /// Where missiles and the effect appear; the module's own object when unset.
  Handle<GameObject> shootingPoint;
  UnitTeam unitTeam = UnitTeam::Player;
  float damage = 20;
  /// The missile's speed multiplier.
  float missileSpeed = 10;
  float cooldownDefault = 2;
  float cooldownCurrent = 0;

  void Update() override;
  /// Fires once the cool-down has run out, in service or not.
  void Use() override;

  static void Describe(FieldList<BuildingCannonModule>& f) {
    BuildingModuleBase::Describe(f);
    f.Add("cannonScript", &BuildingCannonModule::cannonScript)
        .Add("templateMissile", &BuildingCannonModule::templateMissile)
        .Add("templateEffect", &BuildingCannonModule::templateEffect)
        .Add("shootingPoint", &BuildingCannonModule::shootingPoint)
        .Add("unitTeam", &BuildingCannonModule::unitTeam)
        .Add("damage", &BuildingCannonModule::damage)
        .Add("missileSpeed", &BuildingCannonModule::missileSpeed)
        .Add("cooldownDefault", &BuildingCannonModule::cooldownDefault);
  }
};

}  // namespace isle
