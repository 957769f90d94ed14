// A factory's production: while the building is in service (`PostComplete`) the module adds its
// batch to its stock every `cooldownDefault` seconds until the stock reaches the limit; the
// first cycle completes on the first frame in service. Using the building pops the whole stock
// out as flying pickables that land in the player's inventory.
//
// Limit = round(`capacity` × the stored multiplier "capacityBuff"), ties to even. The card
// system writes that multiplier (1 + its income bonus in percent / 100); so far nothing writes
// it, and a missing value reads as 1 (no bonus). The stock may end above the limit by less than
// one batch. Neither the stock nor the cycle timer is saved.
#pragma once

#include <string>
#include <vector>

#include "buildings/BuildingModuleBase.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"
#include "resources/ResourceObjectModules.h"
#include "resources/ResourceStore.h"
#include "ui/UIResourcesTab.h"
#include "units/GameHealthbar.h"

namespace isle {

/// round(value), halves to the even neighbour.
int RoundHalfToEven(double value);

class BuildingProductionModule : public BuildingModuleBase {
 public:
  /// How full the stock is (0..1), on the bar units show their health with; optional.
  Handle<GameHealthbar> progressBar;
  /// Lists the stock; optional.
  Handle<UIResourcesTab> resourceTab;
  std::string buildingName;
  /// The batch added per cycle.
  ResourceStore resourcesProduction;
  /// The stock waiting to be collected.
  ResourceStore resourcesStored;
  /// Seconds per cycle.
  float cooldownDefault = 10;
  /// Seconds left in the current cycle.
  float cooldownCurrent = 0;
  /// Stock limit before the stored multiplier.
  int capacity = 100;
  /// The floating "+amount" texts of a collection; optional.
  Handle<ResourceObjectStatusBarModule> statusBarModule;

  const std::string& BuildingName() const { return buildingName; }
  std::vector<ResourceBase>& ProductionResources() { return resourcesProduction.Resources(); }
  int ProductionAmount() const { return resourcesProduction.TotalAmount(); }
  std::vector<ResourceBase>& StoredResources() { return resourcesStored.Resources(); }
  int StoredAmount() const { return resourcesStored.TotalAmount(); }
  float CooldownDefault() const { return cooldownDefault; }
  int Capacity() const { return capacity; }

  void Awake() override;
  /// One step of the production cycle while active.
  void Update() override;

  /// The stock limit in force: round("capacityBuff" × `capacity`), the stored factor taken
  /// within 1..100 (a value outside is reported once and the nearest valid one used).
  int BuffedCapacity();
  /// Collects the whole stock into the player's inventory (only while active).
  void Use() override;
  /// Launches `resource` as flying stacks of at most `maxAmountPerStack` to the player; the
  /// record is used up (its amount ends at 0).
  void DropItem(ResourceBase& resource, int maxAmountPerStack);
  /// Hands over the whole stock as copies, without items or texts.
  std::vector<ResourceBase> GatherResourcesWithoutAnimation();
  /// The kind of the first production entry with the amount of the first stock entry.
  ResourceBase GetStoredResourceMain();
  /// Replaces the batch and sets the capacity.
  void SetStats(const std::vector<ResourceBase>& production, int newCapacity);
  void UpdateProgressBar(float value);

  static void Describe(FieldList<BuildingProductionModule>& f) {
    BuildingModuleBase::Describe(f);
    f.Add("progressBar", &BuildingProductionModule::progressBar)
        .Add("resourceTab", &BuildingProductionModule::resourceTab)
        .Add("buildingName", &BuildingProductionModule::buildingName)
        .Add("resourcesProduction", &BuildingProductionModule::resourcesProduction)
        .Add("resourcesStored", &BuildingProductionModule::resourcesStored)
        .Add("cooldownDefault", &BuildingProductionModule::cooldownDefault)
        .Add("cooldownCurrent", &BuildingProductionModule::cooldownCurrent)
        .Add("capacity", &BuildingProductionModule::capacity);
  }

 private:
  /// A stored capacity factor out of its range has been reported (once per module).
  bool capacityBuffReported_ = false;
};

}  // namespace isle
