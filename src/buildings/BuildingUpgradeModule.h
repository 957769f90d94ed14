// The upgrade tiers of a completed building.
//
// The module holds the building's ordered tier list. Tier 0 is the base tier (applied at the
// start of play unless a restore applied one first) and is never paid; every later tier names
// its cost, and may rename the building and replace its model. The upgrade popup, anchored
// above the building, pays the next tier's cost from the player's inventory (all or nothing) or
// raises the tier for free once the player watched a rewarded ad for it. The current tier
// number is part of the building's save record and is restored through `SetTier`, which accepts any valid index without payment; the building
// reaches the module only as its `BuildingTierHolder` for that.
//
// No game code opens the popup: the level binds `ShowPopup` / `HidePopup` to its own events
// (the module answers the level-event methods "ShowPopup", "HidePopup" and "UpgradeTier").
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "buildings/BuildingTierHolder.h"
#include "frame/base/LevelEvent.h"
#include "platform/core/Component.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"
#include "resources/ResourceBase.h"
#include "rewards/RewardPayout.h"

namespace isle {

class BuildingBase;
class UIWPopupBuildingUpgrade;

/// One tier (level data).
struct BuildingTier {
  /// The building's name from this tier on; empty keeps the current name.
  std::string buildingName;
  /// An object with a `BuildingModelManager` and its stages; none keeps the current model.
  Handle<GameObject> templateModel;
  /// The cost of reaching this tier (the entry of tier 0 is never paid).
  std::vector<ResourceBase> resourceRequirements;

  static void Describe(FieldList<BuildingTier>& f) {
    f.Add("buildingName", &BuildingTier::buildingName)
        .Add("templateModel", &BuildingTier::templateModel)
        .Add("resourceRequirements", &BuildingTier::resourceRequirements);
  }
};

class BuildingUpgradeModule : public BuildingTierHolder, public LevelEventReceiver, public RewardPayout {
 public:
  Handle<BuildingBase> buildingBase;
  /// The upgrade popup's template (an object with a `UIWPopupBuildingUpgrade`).
  Handle<GameObject> templatePopup;
  /// Where the popup is anchored; the building's "PopupPosition" when the data names none.
  Handle<GameObject> popupPosition;
  /// The current tier index (0-based).
  int tierNumberCurrent = 0;
  /// Highest tier index that may be reached.
  int tierNumberMax = 100;
  /// The open upgrade popup; empty once it is closed (or the player walked away).
  Handle<UIWPopupBuildingUpgrade> currentPopup;
  bool componentsInited = false;
  /// A tier has been applied (at the start of play, or by a restore).
  bool statsInited = false;
  std::vector<BuildingTier> buildingTiers;

  void Awake() override { InitComponents(); }
  void Start() override {
    if (!statsInited) SetTier(0);
  }
  void OnDestroy() override;

  /// A copy of the tier list (a subclass may hand out its own tiers).
  virtual std::vector<BuildingTier> BuildingTiers() const { return buildingTiers; }
  virtual void SetBuildingTiers(std::vector<BuildingTier> tiers) { buildingTiers = std::move(tiers); }
  int TierCount() const { return static_cast<int>(BuildingTiers().size()); }

  /// The entry at `tierNumberCurrent` (an empty tier when the list has none there).
  BuildingTier GetCurrentTier() const;
  /// The entry after the current one, or none past `tierNumberMax` or the end of the list.
  std::optional<BuildingTier> GetNextTier() const;
  bool IsNextTierAvailable() const { return GetNextTier().has_value(); }
  /// `tier` ≤ `tierNumberMax` and `tier` < the tier count.
  bool IsTierAvailable(int tier) const;
  /// The next tier's cost, or none.
  std::optional<std::vector<ResourceBase>> GetNextTierRequirements() const;
  std::optional<std::vector<ResourceBase>> NextTierReqiurements() const { return GetNextTierRequirements(); }
  int TierNumber() const override { return tierNumberCurrent; }

  virtual void InitComponents();
  /// Opens the popup above the building (at most one).
  virtual void ShowPopup();
  virtual void HidePopup();
  /// Connects the popup's buttons to the two upgrades and shows it. Writes no texts.
  virtual void InitPopup(UIWPopupBuildingUpgrade& popup);
  /// Pays the next tier's cost from the player's inventory, all or nothing, and raises the
  /// tier; without a next tier, or when the player cannot pay, nothing happens.
  virtual void OnUpgradeClick();
  /// Raises the tier without payment; the upgrade effect plays even when no tier is left.
  virtual void OnUpgradeFreeClick();
  /// The popup's free button: the module waits in the rewards manager's slot while the
  /// rewarded ad "free_upgrade" is asked for; the free upgrade runs only when the reward is
  /// confirmed.
  void RequestFreeUpgrade();
  /// The confirmed reward of the free button.
  void PayoutReward() override { OnUpgradeFreeClick(); }
  void UpgradeTier() { OnUpgradeFreeClick(); }
  /// Applies tier `tier`: its name (when not empty) and its model (when it has one). False and
  /// nothing changes for an index that is not available.
  bool SetTier(int tier) override;

  bool ReceiveLevelEvent(std::string_view method, std::string_view argument) override;

  static void Describe(FieldList<BuildingUpgradeModule>& f) {
    f.Add("templatePopup", &BuildingUpgradeModule::templatePopup)
        .Add("popupPosition", &BuildingUpgradeModule::popupPosition)
        .Add("tierNumberCurrent", &BuildingUpgradeModule::tierNumberCurrent)
        .Add("tierNumberMax", &BuildingUpgradeModule::tierNumberMax)
        .Add("buildingTiers", &BuildingUpgradeModule::buildingTiers);
  }

 protected:
  /// The upgrade effect of the building, if it has an effects module.
  void CreateUpgradeEffect();
  /// Tells the hub that the player raised the tier (the banner, a short shake of the camera);
  /// only the player's upgrades pass here, a restored tier is set directly.
  void ReportTierReached();
};

}  // namespace isle
