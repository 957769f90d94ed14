/*
 * Empties the stores of a list of factories in one go and enlarges each entry by a bonus factor.
 * The popup's button leads only to ShowAd(), which leaves this object with the rewards manager;
 * the collecting happens later, when PayoutReward() calls GatherAll(). Until then the factories
 * keep their stock. The popup handle links the popup methods and stops a second popup from being
 * opened over the first.
 */
#include "buildings/BuildingGatherAllModule.h"

#include <cmath>
#include <limits>

#include "buildings/BuildingProductionModule.h"
#include "buildings/PickableDrop.h"
#include "buildings/UIPopupGatherAll.h"
#include "monetization/AllAds.h"
#include "platform/core/Game.h"
#include "resources/ResourceObjectModules.h"
#include "rewards/RewardsManager.h"
#include "ui/UIController.h"

namespace isle {

void BuildingGatherAllModule::Awake() {
  if (!statusBarModule) statusBarModule = GetComponent<ResourceObjectStatusBarModule>();
}

void BuildingGatherAllModule::ShowPopup() {
  if (currentPopup) return;
  UIController* ui = UIController::Instanse(game());
  if (!ui || !templatePopup) {
    game().log().Warning(name() + " : no interface or popup template for the gather-all popup.");
    return;
  }
  UIPopup* created = ui->CreateUIPopup(*templatePopup, Vec2{0, 0}, false);
  auto* popup = dynamic_cast<UIPopupGatherAll*>(created);
  if (!popup) {
    if (created) {
      game().log().Warning(name() + " : the gather-all popup template has no UIPopupGatherAll.");
      created->Close();
    }
    return;
  }
  // The handle is set before SetPopupStats(), which reads it; in the other order the new popup
  // would stay unfilled.
  currentPopup = Handle<UIPopupGatherAll>(popup);
  SetPopupStats();
  popup->OnGatherAll.Add([this] { ShowAd(); });
}

void BuildingGatherAllModule::SetPopupStats() {
  bool any = false;
  // One live handle is enough to count as serving something; unset entries in the list are
  // tolerated.
  for (const Handle<BuildingProductionModule>& factory : productionBuildings) any = any || static_cast<bool>(factory);
  if (!any && !reported_) {
    reported_ = true;
    game().log().Warning(name() + " : serves no factory; there is nothing to gather.");
  }
  if (UIPopupGatherAll* popup = currentPopup.get()) popup->SetStats(productionBuildings);
}

void BuildingGatherAllModule::HidePopup() {
  if (UIPopupGatherAll* popup = currentPopup.get()) popup->Close();
  currentPopup = {};
}

void BuildingGatherAllModule::ShowAd() {
  if (RewardsManager* rewards = RewardsManager::Instanse(game()))
    rewards->AddReward(static_cast<RewardPayout&>(*this));
  else
    game().log().Warning(name() + " : no rewards manager to hold the gathering for the ad.");
  if (AllAds* ads = AllAds::instance(game())) ads->ShowRewardedAd("gather_all");
}

void BuildingGatherAllModule::GatherAll() {
  if (!IsActive()) return;
  // Worked in single precision like the field itself: 1.1 × 40 is 44 there, and 45 in double.
  float bonus = bonusResourceMultiplier;
  // NaN, infinities, zero and negative factors all fall back to 1, so the stock is still handed
  // over unchanged.
  if (!(std::isfinite(bonus) && bonus > 0)) {
    game().log().Warning(name() + " : the bonus multiplier " + std::to_string(bonusResourceMultiplier) +
                         " is not a positive number; gathering without a bonus.");
    bonus = 1;
  }
  std::vector<ResourceBase> gathered;
  // Gathering empties each factory's store, so these copies are the only record of the stock.
  // Entries of one kind from several factories stay separate and are rounded up separately: at
  // 1.1, two stocks of 5 give 6 + 6 = 12, while one stock of 10 gives 11.
  for (const Handle<BuildingProductionModule>& handle : productionBuildings)
    if (BuildingProductionModule* factory = handle.get())
      for (const ResourceBase& entry : factory->GatherResourcesWithoutAnimation()) gathered.push_back(entry);
  for (ResourceBase& entry : gathered) {
    if (entry.amount <= 0) continue;
    const double grown = std::ceil(bonus * static_cast<float>(entry.amount));
    // The comparison is made in double before the cast, because converting a value beyond the
    // int32_t range is undefined; larger results stop at the maximum.
    entry.amount = grown < std::numeric_limits<int32_t>::max() ? static_cast<int32_t>(grown) : std::numeric_limits<int32_t>::max();
    if (ResourceObjectStatusBarModule* texts = statusBarModule.get()) texts->ShowText(entry, transform().position());
    // The stack size comes from the enlarged amount: 44 / 5 + 1 = 9. Adding 1 keeps it above zero
    // for amounts under 5. DropItem() takes the entry by mutable reference, so the text is shown
    // first.
    DropItem(entry, entry.amount / 5 + 1);
  }
}

void BuildingGatherAllModule::DropItem(ResourceBase& resource, int maxAmountPerStack) {
  DropPickables(game(), name(), resource, maxAmountPerStack, transform().position(), 3);
}

}  // namespace isle
