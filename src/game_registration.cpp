#include "game_registration.h"

#include "camera/CameraController.h"
#include "camera/CameraShake.h"
#include "camera/Swipe.h"
#include "frame/GameManager.h"
#include "frame/GameSettings.h"
#include "frame/TransformGeneralOperations.h"
#include "frame/WorldBehaviours.h"
#include "audio/AudioManager.h"
#include "audio/SmoothSurroudings.h"
#include "items/Cards.h"
#include "platform/core/TypeRegistry.h"
#include "platform/platform_registration.h"
#include "player/Player.h"
#include "player/PlayerExperienceModule.h"
#include "quests/QuestLineManager.h"
#include "resources/FlyingItemMovementModule.h"
#include "resources/InventoryModule.h"
#include "resources/PickableItemBase.h"
#include "resources/ResourceGroundPack.h"
#include "resources/ResourceObjectBase.h"
#include "resources/ResourceObjectModules.h"
#include "resources/ResourcesManager.h"
#include "save/GameStatistics.h"
#include "units/UnitBase.h"
#include "units/UnitCollider.h"
#include "units/UnitCollisionModule.h"
#include "units/UnitCore.h"
#include "units/UnitStatsManager.h"
#include "units/UnitStatsModule.h"

namespace isle {

void RegisterGameTypes(TypeRegistry& types) {
  RegisterPlatformTypes(types);
  types.Register<CameraController>("CameraController");
  types.Register<CameraServiceObject>("CameraServiceObject");
  types.Register<CameraShake>("CameraShake");
  types.Register<Swipe>("Swipe");
  types.Register<Zoom>("Zoom");
  types.Register<GameManager>("GameManager");
  types.Register<GameSettings>("GameSettings");
  types.Register<TransformGeneralOperations>("TransformGeneralOperations");
  types.Register<AO_Cannon>("AO_Cannon");
  types.Register<AO_Wheel>("AO_Wheel");
  types.Register<DestroySceneObject>("DestroySceneObject");
  types.Register<DestroyThis>("DestroyThis");
  types.Register<HideOnCreation>("HideOnCreation");
  types.Register<OffsetAnimation>("OffsetAnimation");
  types.Register<InventoryModule>("InventoryModule");
  types.Register<PlayerInventoryModule>("PlayerInventoryModule");
  types.Register<ResourcesManager>("ResourcesManager");
  types.Register<FlyingItemMovementModule>("FlyingItemMovementModule");
  types.Register<TestFlyingItem>("TestFlyingItem");
  types.Register<PickableItemBase>("PickableItemBase");
  types.Register<ResourceObjectBase>("ResourceObjectBase");
  types.Register<ResourceObjectModel>("ResourceObjectModel");
  types.Register<ResourceObjectAnimationModule>("ResourceObjectAnimationModule");
  types.Register<ResourceObjectStatusBarModule>("ResourceObjectStatusBarModule");
  types.Register<ResourceStateEffectModule>("ResourceStateEffectModule");
  types.Register<ResourceGroundPack>("ResourceGroundPack");
  types.Register<UnitBase>("UnitBase");
  types.Register<UnitCore>("UnitCore");
  types.Register<UnitCollider>("UnitCollider");
  types.Register<UnitCollisionModule>("UnitCollisionModule");
  types.Register<UnitStatsManager>("UnitStatsManager");
  types.Register<UnitStatsModule>("UnitStatsModule");
  types.Register<GameStatistics>("GameStatistics");
  types.Register<AudioManager>("AudioManager");
  types.Register<SmoothSurroudings>("SmoothSurroudings");
  types.Register<QuestLineManager>("QuestLineManager");
  types.Register<Player>("Player");
  types.Register<PlayerExperienceModule>("PlayerExperienceModule");
  types.Register<Cards>("Cards");
}

}  // namespace isle
