#include "game_registration.h"

#include "buildings/BuildingBase.h"
#include "buildings/BuildingEffectsModule.h"
#include "buildings/BuildingModelManager.h"
#include "buildings/BuildingModuleBase.h"
#include "buildings/BuildingStateScript.h"
#include "buildings/BuildingProductionModule.h"
#include "buildings/BuildingProductionUpgradeModule.h"
#include "buildings/BuildingUpgradeModule.h"
#include "buildings/BuildingZone.h"
#include "camera/CameraController.h"
#include "camera/CameraShake.h"
#include "camera/Swipe.h"
#include "frame/base/DynamicCollider.h"
#include "monetization/AllAnalytics.h"
#include "frame/level/GameLevelBase.h"
#include "frame/base/GameManager.h"
#include "frame/level/LevelLoading.h"
#include "frame/base/GameSettings.h"
#include "frame/base/TemplateManager.h"
#include "frame/level/TimeManager.h"
#include "frame/base/TransformGeneralOperations.h"
#include "frame/base/ShakeAnimations.h"
#include "frame/base/Vibration.h"
#include "frame/level/Gate.h"
#include "frame/level/OffsetAnimation.h"
#include "frame/level/Portals.h"
#include "frame/level/SelfRemovingObjects.h"
#include "frame/level/WheeledCannon.h"
#include "audio/AudioManager.h"
#include "audio/Footsteps.h"
#include "audio/PlaySurroudings.h"
#include "audio/SmoothSurroudings.h"
#include "items/Cards.h"
#include "items/PlayerItem.h"
#include "items/PlayerItemModule.h"
#include "items/PlayerItemsManager.h"
#include "items/PlayerModel.h"
#include "monetization/AllAnalytics.h"
#include "monetization/AllAds.h"
#include "platform/core/TypeRegistry.h"
#include "platform/platform_registration.h"
#include "player/Player.h"
#include "player/PlayerArmorModule.h"
#include "player/PlayerAttackModule.h"
#include "player/PlayerGatherModule.h"
#include "player/PlayerRespawnPlace.h"
#include "player/PlayerStatsModule.h"
#include "player/PlayerTooltipModule.h"
#include "units/UnitBuff.h"
#include "triggers/actions/TriggerActions.h"
#include "triggers/TriggerActivator.h"
#include "triggers/TriggerBase.h"
#include "triggers/TriggerMotions.h"
#include "triggers/TriggerZone.h"
#include "triggers/TriggerZoneNew.h"
#include "triggers/actions/TriggerBuildingSetState.h"
#include "player/PlayerBuildModule.h"
#include "player/PlayerUseModule.h"
#include "player/PlayerMovementModule.h"
#include "player/PlayerCharacterContoller.h"
#include "player/PlayerCheats.h"
#include "player/PlayerPathfind.h"
#include "player/PlayerAnimationModule.h"
#include "player/PlayerCore.h"
#include "player/PlayerExperienceModule.h"
#include "quests/QuestLineManager.h"
#include "resources/FlyingItemMovementModule.h"
#include "resources/InventoryModule.h"
#include "resources/PickableItemBase.h"
#include "resources/ResourceGroundPack.h"
#include "resources/ResourceObjectBase.h"
#include "resources/ResourceObjectModules.h"
#include "resources/ResourcesManager.h"
#include "save/level/GameLevelSave.h"
#include "save/GameStatistics.h"
#include "ui/CanvasManager.h"
#include "ui/FadingPanel.h"
#include "ui/GameUIResourcesTab.h"
#include "ui/UIController.h"
#include "ui/UIFlyingText.h"
#include "ui/UIPlayerInfo.h"
#include "ui/UIPopup.h"
#include "ui/UIPopupMessage.h"
#include "buildings/UIWPopupBuilding.h"
#include "ui/UIResourcesTab.h"
#include "ui/UIScreenBase.h"
#include "ui/hud/UIScreenGame.h"
#include "ui/UIToolsTab.h"
#include "units/UnitAIModule.h"
#include "units/UnitAINPSModule.h"
#include "units/UnitBase.h"
#include "units/UnitCollider.h"
#include "units/UnitCollisionModule.h"
#include "units/UnitCore.h"
#include "units/UnitStatsManager.h"
#include "units/UnitStatsModule.h"

namespace isle {

void RegisterGameTypes(TypeRegistry& types) {
  RegisterPlatformTypes(types);
  types.Register<TriggerBase>("TriggerBase");
  types.Register<TriggerActivator>("TriggerActivator");
  types.Register<TriggerZone>("TriggerZone");
  types.Register<TriggerZoneNew>("TriggerZoneNew");
  types.Register<TriggerAddResources>("TriggerAddResources");
  types.Register<TriggerCustomEvent>("TriggerCustomEvent");
  types.Register<TriggerGetScale>("TriggerGetScale");
  types.Register<TriggerNPSCommand>("TriggerNPSCommand");
  types.Register<TriggerNavMeshRebuild>("TriggerNavMeshRebuild");
  types.Register<TriggerObjectSwitcher>("TriggerObjectSwitcher");
  types.Register<TriggerPlayerSetTool>("TriggerPlayerSetTool");
  types.Register<TriggerRotate>("TriggerRotate");
  types.Register<TriggerTransformModify>("TriggerTransformModify");
  types.Register<TriggerUnitCommand>("TriggerUnitCommand");
  types.Register<TriggerInstantiateObjects>("TriggerInstantiateObjects");
  // Buildings.
  types.Register<BuildingBase>("BuildingBase");
  types.Register<BuildingModuleBase>("BuildingModuleBase");
  types.Register<BuildingStateScript>("BuildingStateScript");
  types.Register<BuildingModelManager>("BuildingModelManager");
  types.Register<BuildingEffectsModule>("BuildingEffectsModule");
  types.Register<BuildingUpgradeModule>("BuildingUpgradeModule");
  types.Register<BuildingZone>("BuildingZone");
  types.Register<PlayerBuildModule>("PlayerBuildModule");
  types.Register<PlayerUseModule>("PlayerUseModule");
  types.Register<TriggerBuildingSetState>("TriggerBuildingSetState");
  // Building tiers, production and their popups.
  types.Register<BuildingProductionModule>("BuildingProductionModule");
  types.Register<BuildingProductionUpgradeModule>("BuildingProductionUpgradeModule");
  types.Register<UIWPopupBuildingUpgrade>("UIWPopupBuildingUpgrade");
  types.Register<UIWPopupProduction>("UIWPopupProduction");
  types.Register<UIWPopupBuildingInfo>("UIWPopupBuildingInfo");
  types.Register<CameraController>("CameraController");
  types.Register<CameraServiceObject>("CameraServiceObject");
  types.Register<CameraShake>("CameraShake");
  types.Register<Swipe>("Swipe");
  types.Register<Zoom>("Zoom");
  types.Register<AllAnalytics>("AllAnalytics");
  types.Register<SendAnalytics>("SendAnalytics");
  types.Register<DynamicCollider>("DynamicCollider");
  types.Register<DynamicColliderQueue>("DynamicColliderQueue");
  types.Register<GameLevelBase>("GameLevelBase");
  types.Register<GameManager>("GameManager");
  types.Register<TimeManager>("TimeManager");
  types.Register<LevelManager>("LevelManager");
  types.Register<LoadMainScene>("LoadMainScene");
  types.Register<GameSettings>("GameSettings");
  types.Register<TransformGeneralOperations>("TransformGeneralOperations");
  types.Register<AO_Cannon>("AO_Cannon");
  types.Register<AO_Gate>("AO_Gate");
  types.Register<Portal>("Portal");
  types.Register<PublicValues>("PublicValues");
  types.Register<ShakeAnimations>("ShakeAnimations");
  types.Register<Vibration>("Vibration");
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
  types.Register<UnitAIModule>("UnitAIModule");
  types.Register<UnitAINPSModule>("UnitAINPSModule");
  types.Register<UnitCore>("UnitCore");
  types.Register<UnitCollider>("UnitCollider");
  types.Register<UnitCollisionModule>("UnitCollisionModule");
  types.Register<UnitStatsManager>("UnitStatsManager");
  types.Register<UnitStatsModule>("UnitStatsModule");
  types.Register<GameStatistics>("GameStatistics");
  types.Register<GameLevelSave>("GameLevelSave");
  types.Register<AudioManager>("AudioManager");
  types.Register<SmoothSurroudings>("SmoothSurroudings");
  types.Register<PlaySurroudings>("PlaySurroudings");
  types.Register<FootstepDefinition>("FootstepDefinition");
  types.Register<CustomFootstepSound>("CustomFootstepSound");
  types.Register<PlayFootstepSound>("PlayFootstepSound");
  types.Register<QuestLineManager>("QuestLineManager");
  types.Register<Player>("Player");
  types.Register<PlayerMovementModuleNavMesh>("PlayerMovementModuleNavMesh");
  types.Register<PlayerMovementModulePathA>("PlayerMovementModulePathA");
  types.Register<PlayerPathfind>("PlayerPathfind");
  types.Register<PlayerCharacterContoller>("PlayerCharacterContoller");
  types.Register<PlayerCheats>("PlayerCheats");
  types.Register<PlayerExperienceModule>("PlayerExperienceModule");
  types.Register<Cards>("Cards");
  types.Register<PlayerCore>("PlayerCore");
  types.Register<PlayerStatsModule>("PlayerStatsModule");
  types.Register<PlayerGatherModule>("PlayerGatherModule");
  types.Register<PlayerAttackModule>("PlayerAttackModule");
  types.Register<PlayerTooltipModule>("PlayerTooltipModule");
  types.Register<PlayerArmorModule>("PlayerArmorModule");
  types.Register<PlayerRespawnPlace>("PlayerRespawnPlace");
  types.Register<UnitBuffScriptable>("UnitBuffScriptable");
  types.Register<UnitBuffModule>("UnitBuffModule");
  types.Register<PlayerAnimationModule>("PlayerAnimationModule");
  types.Register<PlayerItemsManager>("PlayerItemsManager");
  types.Register<PlayerItemModule>("PlayerItemModule");
  types.Register<PlayerItem>("PlayerItem");
  types.Register<PlayerTool>("PlayerTool");
  types.Register<PlayerItemModel>("PlayerItemModel");
  types.Register<PlayerModel>("PlayerModel");
  types.Register<PlayerHandParent>("PlayerHandParent");
  types.Register<PlayerHeadParent>("PlayerHeadParent");
  types.Register<PlayerFeetParent>("PlayerFeetParent");
  types.Register<PlayerBackParent>("PlayerBackParent");
  types.Register<ModelAnimationEvents>("ModelAnimationEvents");
  types.Register<AllAnalytics>("AllAnalytics");
  types.Register<TemplateManager>("TemplateManager");
  types.Register<AllAds>("AllAds");
  types.Register<UIController>("UIController");
  types.Register<CanvasManager>("CanvasManager");
  types.Register<FadingPanel>("FadingPanel");
  types.Register<UIScreenStart>("UIScreenStart");
  types.Register<UIScreenOnTop>("UIScreenOnTop");
  types.Register<UIScreenPopup>("UIScreenPopup");
  types.Register<UIScreenGame>("UIScreenGame");
  types.Register<ScreenLoadScene>("ScreenLoadScene");
  types.Register<UIPopup>("UIPopup");
  types.Register<UIPopupMessage>("UIPopupMessage");
  types.Register<UIWorldPopup>("UIWorldPopup");
  types.Register<UIResourcesTab>("UIResourcesTab");
  types.Register<UIResourceItem>("UIResourceItem");
  types.Register<GameUIResourcesTab>("GameUIResourcesTab");
  types.Register<GameUIResourceItem>("GameUIResourceItem");
  types.Register<GameUILayout>("GameUILayout");
  types.Register<UIToolsTab>("UIToolsTab");
  types.Register<UIToolItem>("UIToolItem");
  types.Register<UIBar>("UIBar");
  types.Register<UIPlayerInfo>("UIPlayerInfo");
  types.Register<UIFlyingText>("UIFlyingText");
}

}  // namespace isle
