// The gather-all building: its popup lists the stocks of the factories it serves, and after a
// rewarded ad it collects all of them at once with a bonus — every stock entry grows to
// ceil(`bonusResourceMultiplier` × amount), shows "+amount" over the building and flies to the
// player in stacks of amount / 5 + 1. The payout runs when the ad's reward is confirmed, once
// per watched ad (the rewards manager holds this module as the pending reward), and only while
// the building is in service.
//
// A gather-all that serves no factory is reported and its popup's button stays shut.
#pragma once

#include <vector>

#include "buildings/BuildingModuleBase.h"
#include "buildings/BuildingProductionModule.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"
#include "resources/ResourceBase.h"
#include "resources/ResourceObjectModules.h"
#include "rewards/RewardPayout.h"

namespace isle {

class UIPopupGatherAll;

class BuildingGatherAllModule : public BuildingModuleBase, public RewardPayout {
 public:
  /// The gather-all popup (carries UIPopupGatherAll); shown in the middle of the screen.
  Handle<GameObject> templatePopup;
  /// Not used by this popup (it is a screen popup).
  Handle<GameObject> popupPosition;
  std::vector<Handle<BuildingProductionModule>> productionBuildings;
  float bonusResourceMultiplier = 1.1f;
  /// Shows the "+amount" texts; taken from the same object when unset.
  Handle<ResourceObjectStatusBarModule> statusBarModule;
  Handle<UIPopupGatherAll> currentPopup;

  void Awake() override;
  /// Opens the popup, in service or not.
  void Use() override { ShowPopup(); }
  void ShowPopup();
  void SetPopupStats();
  void HidePopup();
  /// Stores this module as the pending reward and asks for a rewarded ad.
  void ShowAd();
  /// Collects every factory's stock with the bonus (only while in service).
  void GatherAll();
  /// Launches `resource` as flying stacks from 3 units above the building.
  void DropItem(ResourceBase& resource, int maxAmountPerStack);

  void PayoutReward() override { GatherAll(); }

  static void Describe(FieldList<BuildingGatherAllModule>& f) {
    BuildingModuleBase::Describe(f);
    f.Add("templatePopup", &BuildingGatherAllModule::templatePopup)
        .Add("popupPosition", &BuildingGatherAllModule::popupPosition)
        .Add("productionBuildings", &BuildingGatherAllModule::productionBuildings)
        .Add("bonusResourceMultiplier", &BuildingGatherAllModule::bonusResourceMultiplier)
        .Add("statusBarModule", &BuildingGatherAllModule::statusBarModule);
  }

 private:
  bool reported_ = false;
};

}  // namespace isle
