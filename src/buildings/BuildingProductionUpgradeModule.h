// The upgrade tiers of a factory: each tier also sets the production batch and the capacity of
// the factory's `BuildingProductionModule`, and the upgrade popup (a `UIWPopupProduction`)
// shows production per minute and capacity now and after the upgrade.
//
// Capacity of a tier = round(f × tier capacity), ties to even, with the card factor
// f = 1 + (the "resincome" card total in percent) / 100, read from the level's card keeper when
// used (1 in a level without one).
#pragma once

#include <vector>

#include "buildings/BuildingUpgradeModule.h"

namespace isle {

class BuildingProductionModule;
class UIWPopupProduction;

/// A factory tier (level data): a building tier with its batch and capacity.
struct BuildingProductionTier : BuildingTier {
  /// The batch added per cycle at this tier.
  std::vector<ResourceBase> resourcesProduction;
  int capacity = 100;

  static void Describe(FieldList<BuildingProductionTier>& f) {
    BuildingTier::Describe(f);
    f.Add("resourcesProduction", &BuildingProductionTier::resourcesProduction)
        .Add("capacity", &BuildingProductionTier::capacity);
  }
};

class BuildingProductionUpgradeModule : public BuildingUpgradeModule {
 public:
  Handle<BuildingProductionModule> productionModule;
  std::vector<BuildingProductionTier> buildingTiers;

  /// The production tiers, as building tiers.
  std::vector<BuildingTier> BuildingTiers() const override;
  /// Replaces the production tiers by plain tiers (batch empty, capacity 100).
  void SetBuildingTiers(std::vector<BuildingTier> tiers) override;
  void InitComponents() override;
  /// Fills the production popup, then connects and shows it. A popup that is not a production
  /// popup is only connected and shown.
  void InitPopup(UIWPopupBuildingUpgrade& popup) override;
  /// The base tier application, then the tier's batch and capacity go to the factory.
  bool SetTier(int tier) override;

  /// The card factor f (see the header comment).
  float CardFactor() const;
  /// round(f × capacity of production tier `tier`); 0 for a tier that does not exist.
  int TierCapacity(int tier) const;

  static void Describe(FieldList<BuildingProductionUpgradeModule>& f) {
    f.Add("templatePopup", &BuildingProductionUpgradeModule::templatePopup)
        .Add("popupPosition", &BuildingProductionUpgradeModule::popupPosition)
        .Add("tierNumberCurrent", &BuildingProductionUpgradeModule::tierNumberCurrent)
        .Add("tierNumberMax", &BuildingProductionUpgradeModule::tierNumberMax)
        .Add("buildingTiers", &BuildingProductionUpgradeModule::buildingTiers);
  }
};

}  // namespace isle
