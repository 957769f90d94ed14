/*
 * Keeps a factory's production in step with its upgrade tier and shows the player what the next
 * tier brings. The base class picks tiers and handles payment through the virtual tier list, so
 * the richer tiers held here drive it too. After a tier is applied, its batch and capacity are
 * pushed to the production module found on the same object.
 */
#include "buildings/BuildingProductionUpgradeModule.h"

#include "buildings/BuildingBase.h"
#include "buildings/BuildingProductionModule.h"
#include "platform/core/Game.h"
#include "buildings/UIWPopupBuilding.h"
#include "items/Cards.h"

namespace isle {

// Building from the iterators keeps only the `BuildingTier` part of each entry. The base class
// reads its tiers through this method, since the member of the same name here hides its own list.
std::vector<BuildingTier> BuildingProductionUpgradeModule::BuildingTiers() const {
  return std::vector<BuildingTier>(buildingTiers.begin(), buildingTiers.end());
}

void BuildingProductionUpgradeModule::SetBuildingTiers(std::vector<BuildingTier> tiers) {
  buildingTiers.clear();
  for (BuildingTier& t : tiers) {
    BuildingProductionTier p;
    static_cast<BuildingTier&>(p) = std::move(t);
    buildingTiers.push_back(std::move(p));
  }
}

void BuildingProductionUpgradeModule::InitComponents() {
  BuildingUpgradeModule::InitComponents();
  productionModule = Handle<BuildingProductionModule>(GetComponent<BuildingProductionModule>());
}

float BuildingProductionUpgradeModule::CardFactor() const {
  const Cards* cards = Cards::instance(game());
  return 1.0f + (cards ? cards->BuffCount(2) : 0.0f) / 100.0f;
}

int BuildingProductionUpgradeModule::TierCapacity(int tier) const {
  if (tier < 0 || tier >= static_cast<int>(buildingTiers.size())) return 0;
  // With a card total of 25 and capacity 50, 1.25 × 50 = 62.5 rounds to the even 62.
  return RoundHalfToEven(static_cast<double>(CardFactor()) * buildingTiers[static_cast<size_t>(tier)].capacity);
}

bool BuildingProductionUpgradeModule::SetTier(int tier) {
  // The base call must come first: it checks the index and writes `tierNumberCurrent`, which makes
  // the lookup below valid.
  if (!BuildingUpgradeModule::SetTier(tier)) return false;
  const BuildingProductionTier& current = buildingTiers[static_cast<size_t>(tierNumberCurrent)];
  if (BuildingProductionModule* production = productionModule.get())
    production->SetStats(current.resourcesProduction, TierCapacity(tierNumberCurrent));
  else
    game().log().Warning(name() + " : no production module for the tier's batch and capacity.");
  return true;
}

void BuildingProductionUpgradeModule::InitPopup(UIWPopupBuildingUpgrade& popup) {
  if (!componentsInited) InitComponents();
  if (auto* production = dynamic_cast<UIWPopupProduction*>(&popup)) {
    const int p = tierNumberCurrent;
    const bool hasCurrent = p >= 0 && p < static_cast<int>(buildingTiers.size());
    std::vector<ResourceBase> currentBatch =
        hasCurrent ? buildingTiers[static_cast<size_t>(p)].resourcesProduction : std::vector<ResourceBase>{};
    const std::string header = buildingBase ? buildingBase->BuildingName() : name();
    PopupProductionUpgradeStats stats(header, p, currentBatch, TierCapacity(p));
    if (IsNextTierAvailable()) {
      const BuildingProductionTier& q = buildingTiers[static_cast<size_t>(p + 1)];
      stats = PopupProductionUpgradeStats(header, p, currentBatch, TierCapacity(p), q.resourcesProduction,
                                          TierCapacity(p + 1), q.resourceRequirements);
    }
    const float cooldown = productionModule ? productionModule->cooldownDefault : 0.0f;
    // Whole cycles per minute, cut down: 10 s gives 6, 7 s gives 8, and anything above 60 s gives
    // 0.
    const int perMinModifier = cooldown > 0 ? static_cast<int>(60.0f / cooldown) : 0;
    production->SetStats(stats, perMinModifier);
  } else {
    game().log().Warning(name() + " : the upgrade popup is not a production popup.");
  }
  // Comes last because the base call shows the popup, which should already be filled.
  BuildingUpgradeModule::InitPopup(popup);
}

}  // namespace isle
