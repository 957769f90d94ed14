/*
 * Counts a cool-down in Update; a Use that finds it run out spawns the missile and the optional
 * effect and plays the model's shot.
 */
#include "frame/level/BuildingCannonModule.h"

#include "frame/level/WheeledCannon.h"
#include "platform/core/Game.h"
#include "units/MissileBase.h"

namespace isle {

void BuildingCannonModule::Update() {
  if (cooldownCurrent > 0) cooldownCurrent -= game().time().deltaTime;
}

void BuildingCannonModule::Use() {
  if (cooldownCurrent > 0) return;
  // Charged before the template check, so a cannon without a missile warns once per cool-down, not
  // on every use.
  cooldownCurrent = cooldownDefault;
  GameObject* missileTemplate = templateMissile.get();
  const Vec3 at = shootingPoint ? shootingPoint->transform().position() : transform().position();
  // The module's own rotation aims the shot along its local +Z axis; shootingPoint supplies only
  // the position.
  const Quat rotation = transform().rotation();
  if (!missileTemplate) {
    game().log().Warning(name() + " : the cannon has no missile to fire.");
  } else {
    GameObject& copy = game().Instantiate(*missileTemplate, at, rotation);
    if (MissileBase* missile = copy.GetComponent<MissileBase>())
      missile->Init(unitTeam, nullptr, damage, 1, rotation * Vec3{0, 0, 1}, missileSpeed);
    else
      game().log().Warning(copy.name() + " : the cannon's missile template has no MissileBase.");
  }
  if (GameObject* effect = templateEffect.get()) game().Instantiate(*effect, at, rotation);
  if (AO_Cannon* cannon = cannonScript.get()) cannon->Shoot();
}

}  // namespace isle
