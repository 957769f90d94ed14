/*
 * Fills the type table it is given with the component classes of buildings/, each under a string
 * that equals its C++ class name. The function keeps no state and its calls don't use one
 * another's results. Plain data structs such as the production popup's stats stay out of the
 * table, because they are passed between components and are not components themselves.
 */
#include "buildings/BuildingsRegistration.h"

#include "buildings/BuildingBase.h"
#include "buildings/BuildingEffectsModule.h"
#include "buildings/BuildingItemUpgradeModule.h"
#include "buildings/BuildingModelManager.h"
#include "buildings/BuildingModuleBase.h"
#include "buildings/BuildingExchangeModule.h"
#include "buildings/BuildingGatherAllModule.h"
#include "buildings/BuildingProductionModule.h"
#include "buildings/BuildingProductionUpgradeModule.h"
#include "buildings/BuildingStateScript.h"
#include "buildings/BuildingUpgradeModule.h"
#include "buildings/BuildingZone.h"
#include "buildings/UIPopupGatherAll.h"
#include "buildings/UIWPopupBuilding.h"
#include "buildings/UIWorldPopupResourceExchange.h"
#include "platform/core/TypeRegistry.h"

namespace isle {

// The string is the key and the template argument the class behind it, so renaming a class in code
// must leave its string alone unless the data changes too.
void RegisterBuildingsTypes(TypeRegistry& types) {
  types.Register<BuildingBase>("BuildingBase");
  types.Register<BuildingModuleBase>("BuildingModuleBase");
  types.Register<BuildingStateScript>("BuildingStateScript");
  types.Register<BuildingModelManager>("BuildingModelManager");
  types.Register<BuildingEffectsModule>("BuildingEffectsModule");
  types.Register<BuildingUpgradeModule>("BuildingUpgradeModule");
  types.Register<BuildingZone>("BuildingZone");
  types.Register<BuildingExchangeModule>("BuildingExchangeModule");
  types.Register<UIWorldPopupResourceExchange>("UIWorldPopupResourceExchange");
  types.Register<BuildingGatherAllModule>("BuildingGatherAllModule");
  types.Register<UIPopupGatherAll>("UIPopupGatherAll");
  types.Register<BuildingProductionModule>("BuildingProductionModule");
  types.Register<BuildingProductionUpgradeModule>("BuildingProductionUpgradeModule");
  // This popup and the next two share the header UIWPopupBuilding.h; the key follows the class,
  // not the file.
  types.Register<UIWPopupBuildingUpgrade>("UIWPopupBuildingUpgrade");
  types.Register<UIWPopupProduction>("UIWPopupProduction");
  types.Register<UIWPopupBuildingInfo>("UIWPopupBuildingInfo");
  types.Register<BuildingItemUpgradeModule>("BuildingItemUpgradeModule");
}

}  // namespace isle
