#include "units/UnitsRegistration.h"

#include "units/GameHealthbar.h"
#include "units/UnitAIModule.h"
#include "units/UnitAINPSModule.h"
#include "units/UnitBase.h"
#include "units/UnitBuff.h"
#include "units/UnitCollider.h"
#include "units/UnitCollisionModule.h"
#include "units/UnitCore.h"
#include "units/UnitExperienceRewardModule.h"
#include "units/UnitStatsManager.h"
#include "units/UnitStatsModule.h"
#include "units/UnitStatusBarModule.h"
#include "platform/core/TypeRegistry.h"

namespace isle {

void RegisterUnitsTypes(TypeRegistry& types) {
  types.Register<UnitBase>("UnitBase");
  types.Register<UnitAIModule>("UnitAIModule");
  types.Register<UnitAINPSModule>("UnitAINPSModule");
  types.Register<UnitCore>("UnitCore");
  types.Register<UnitCollider>("UnitCollider");
  types.Register<UnitCollisionModule>("UnitCollisionModule");
  types.Register<UnitStatsManager>("UnitStatsManager");
  types.Register<UnitStatsModule>("UnitStatsModule");
  types.Register<UnitBuffScriptable>("UnitBuffScriptable");
  types.Register<UnitBuffModule>("UnitBuffModule");
  types.Register<GameHealthbar>("GameHealthbar");
  types.Register<UnitStatusBarModule>("UnitStatusBarModule");
  types.Register<UnitExperienceRewardModule>("UnitExperienceRewardModule");
}

}  // namespace isle
