#include "buildings/BuildingUpgradeModule.h"

#include "buildings/BuildingBase.h"

namespace isle {

void BuildingUpgradeModule::InitComponents() {
  buildingBase = Handle<BuildingBase>(GetComponent<BuildingBase>());
  componentsInited = true;
}

bool BuildingUpgradeModule::SetTier(int tier) {
  if (!componentsInited) InitComponents();
  if (tier < 0 || tier > tierNumberMax) return false;
  tierNumberCurrent = tier;
  statsInited = true;
  return true;
}

}  // namespace isle
