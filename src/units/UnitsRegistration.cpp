/*
 * Enters the unit components and related types into the type registry, pairing each C++ type with
 * a text name.
 */
#include "units/UnitsRegistration.h"

#include "units/MissileBase.h"
#include "units/MissileCollider.h"
#include "units/GameHealthbar.h"
#include "units/UnitAIModule.h"
#include "units/UnitAnimationModule.h"
#include "units/UnitAttackModule.h"
#include "units/UnitBase.h"
#include "units/UnitBuff.h"
#include "units/UnitCollider.h"
#include "units/UnitCollisionModule.h"
#include "units/UnitCore.h"
#include "units/UnitDropModule.h"
#include "units/UnitExperienceRewardModule.h"
#include "units/UnitMovementModule.h"
#include "units/UnitRandomModule.h"
#include "units/UnitRangedAttackModule.h"
#include "units/UnitRespawnModule.h"
#include "units/UnitSpawnPoint.h"
#include "units/UnitStatsManager.h"
#include "units/UnitStatsModule.h"
#include "units/UnitStatusBarModule.h"
#include "platform/core/TypeRegistry.h"

namespace isle {

// Each name here equals its class name, but it is a separate string: renaming a class leaves the
// registered name as it was, and changing the string alters what lookups by name must use. A new
// type needs its header included above, so that the type is complete, and a line in this list.
void RegisterUnitsTypes(TypeRegistry& types) {
  types.Register<UnitBase>("UnitBase");
  types.Register<UnitAIModule>("UnitAIModule");
  types.Register<UnitMovementModule>("UnitMovementModule");
  types.Register<UnitAnimationModule>("UnitAnimationModule");
  types.Register<UnitAttackModule>("UnitAttackModule");
  types.Register<UnitRangedAttackModule>("UnitRangedAttackModule");
  types.Register<UnitCore>("UnitCore");
  types.Register<UnitCollider>("UnitCollider");
  types.Register<UnitCollisionModule>("UnitCollisionModule");
  // The table and the module that reads it are both entered; their shared interface
  // UnitStatsTableUser is not, being abstract and so impossible to create by itself.
  types.Register<UnitStatsManager>("UnitStatsManager");
  types.Register<UnitStatsModule>("UnitStatsModule");
  types.Register<UnitBuffScriptable>("UnitBuffScriptable");
  types.Register<UnitBuffModule>("UnitBuffModule");
  types.Register<MissileBase>("MissileBase");
  types.Register<MissileCollider>("MissileCollider");
  types.Register<UnitSpawnPoint>("UnitSpawnPoint");
  types.Register<UnitRespawnModule>("UnitRespawnModule");
  types.Register<UnitRandomModule>("UnitRandomModule");
  types.Register<UnitDropModule>("UnitDropModule");
  types.Register<GameHealthbar>("GameHealthbar");
  types.Register<UnitStatusBarModule>("UnitStatusBarModule");
  types.Register<UnitExperienceRewardModule>("UnitExperienceRewardModule");
}

}  // namespace isle
