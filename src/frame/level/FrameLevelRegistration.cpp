/*
 * Pairs level component classes with the strings that data files use for them, so that data can
 * name a component without knowing its C++ type.
 */
#include "frame/level/FrameLevelRegistration.h"

#include "frame/level/BuildingCannonModule.h"
#include "frame/level/FactoryWheels.h"
#include "frame/level/FarmIsland.h"
#include "frame/level/GameLevelBase.h"
#include "frame/level/Gate.h"
#include "frame/level/LevelLoading.h"
#include "frame/level/OffsetAnimation.h"
#include "frame/level/Portals.h"
#include "frame/level/SelfRemovingObjects.h"
#include "frame/level/TimeManager.h"
#include "frame/level/UIPopupFarmIsland.h"
#include "frame/level/UIWishingWellPopup.h"
#include "frame/level/WheeledCannon.h"
#include "frame/level/WishingWell.h"
#include "platform/core/TypeRegistry.h"

namespace isle {

void RegisterFrameLevelTypes(TypeRegistry& types) {
  // The string is the link to the data, not the class name: a class can be renamed freely while
  // its string stays, but a changed string no longer matches data written with the old one.
  types.Register<GameLevelBase>("GameLevelBase");
  types.Register<TimeManager>("TimeManager");
  types.Register<LevelManager>("LevelManager");
  types.Register<LoadMainScene>("LoadMainScene");
  types.Register<AO_Cannon>("AO_Cannon");
  types.Register<AO_Gate>("AO_Gate");
  types.Register<Portal>("Portal");
  types.Register<PublicValues>("PublicValues");
  types.Register<AO_Wheel>("AO_Wheel");
  types.Register<FactoryWheels>("FactoryWheels");
  types.Register<DestroySceneObject>("DestroySceneObject");
  types.Register<DestroyThis>("DestroyThis");
  types.Register<HideOnCreation>("HideOnCreation");
  types.Register<OffsetAnimation>("OffsetAnimation");
  types.Register<WishingWell>("WishingWell");
  types.Register<UIWishingWellPopup>("UIWishingWellPopup");
  // FarmIsland expects a UIPopupFarmIsland on the popup made from its template, so data that
  // describes both needs both names registered.
  types.Register<FarmIsland>("FarmIsland");
  types.Register<UIPopupFarmIsland>("UIPopupFarmIsland");
  types.Register<BuildingCannonModule>("BuildingCannonModule");
}

}  // namespace isle
