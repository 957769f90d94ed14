/*
 * Trades resource1 for resource2 through a popup with a small offer, a largest affordable offer
 * and an ad offer. SetPopupStats works the offers out from the player's inventory, keeps them in
 * fields and shows them. The click handlers use those stored amounts and then have them worked out
 * again, so the popup follows the inventory after a click.
 */
#include "buildings/BuildingExchangeModule.h"

#include <cmath>
#include <limits>

#include "buildings/BuildingProductionModule.h"
#include "buildings/UIWorldPopupResourceExchange.h"
#include "items/Cards.h"
#include "monetization/AllAds.h"
#include "platform/core/Game.h"
#include "resources/InventoryModule.h"
#include "resources/PlayerBase.h"
#include "rewards/RewardsManager.h"
#include "ui/UIController.h"

namespace isle {

namespace {

/// round(value) with halves to the even neighbour, kept inside the amounts an int holds.
int32_t RoundTradeAmount(double value) {
  constexpr double kMax = std::numeric_limits<int32_t>::max();
  // The negated comparison also sends NaN to the cap, since NaN fails it. Halves go to the even
  // neighbour: 2.5 gives 2 and 3.5 gives 4.
  if (!(value < kMax)) return std::numeric_limits<int32_t>::max();
  return RoundHalfToEven(value);
}

InventoryModule* TraderInventory(Game& game) {
  PlayerBase* player = PlayerBase::Instanse(game);
  return player ? player->InventoryModule() : nullptr;
}

}  // namespace

// The ratio is the amount of resource2 given for one resource1. It must be finite and above 0
// because SetPopupStats also divides by it.
bool BuildingExchangeModule::TradeValid() const {
  return resource1 != resource2 && std::isfinite(exchangeRatio) && exchangeRatio > 0;
}

void BuildingExchangeModule::ShowPopup() {
  if (currentPopup) return;
  UIController* ui = UIController::Instanse(game());
  if (!ui || !templatePopup) {
    game().log().Warning(name() + " : no interface or popup template for the exchange popup.");
    return;
  }
  Vec3 at = popupPosition ? popupPosition->transform().position() : transform().position();
  UIWorldPopup* created = ui->CreateWorldPopup(*templatePopup, at);
  auto* popup = dynamic_cast<UIWorldPopupResourceExchange*>(created);
  if (!popup) {
    if (created) {
      game().log().Warning(name() + " : the exchange popup template has no UIWorldPopupResourceExchange.");
      // A popup of the wrong class is closed here, as no handle would be left to close it later.
      created->Close();
    }
    return;
  }
  // Stored before SetPopupStats, which fills the popup through this handle.
  currentPopup = Handle<UIWorldPopupResourceExchange>(popup);
  SetPopupStats();
  popup->OnClickButton1.Add([this] { Button1Click(); });
  popup->OnClickButton2.Add([this] { Button2Click(); });
  popup->OnClickButton3.Add([this] { Button3Click(); });
}

void BuildingExchangeModule::SetPopupStats() {
  const bool valid = TradeValid();
  // Warns once per module, since this method runs again after clicks. A negative ad amount shuts
  // just the ad offer.
  if ((!valid || amountForWatchAds < 0) && !reported_) {
    reported_ = true;
    game().log().Warning(name() + " : cannot trade " + ResourceTypeName(resource1) + " for " +
                         ResourceTypeName(resource2) + " at ratio " + std::to_string(exchangeRatio) +
                         " with " + std::to_string(amountForWatchAds) + " for an ad; its offers stay shut.");
  }
  InventoryModule* inventory = TraderInventory(game());
  const int32_t a = inventory ? inventory->GetAmount(resource1) : 0;
  const double ratio = exchangeRatio;
  // Rounds down to what the player can pay for: 10 at ratio 0.25 gives 2. The next line caps the
  // value before the cast, because converting a double beyond the int range is undefined.
  const double all = valid ? std::floor(ratio * a) : 0.0;
  const int32_t b = all < std::numeric_limits<int32_t>::max() ? static_cast<int32_t>(all) : std::numeric_limits<int32_t>::max();

  resource1Button1 = ResourceBase(resource1, 0);
  resource2Button1 = ResourceBase(resource2, 0);
  resource1Button2 = ResourceBase(resource1, 0);
  resource2Button2 = ResourceBase(resource2, 0);
  const Cards* cards = Cards::instance(game());
  const double f3 = cards ? cards->AtrBuff(3) : 1.0;
  resource1Button3 = ResourceBase(resource2, amountForWatchAds > 0 ? RoundTradeAmount(f3 * amountForWatchAds) : 0);

  // With one unit affordable both buttons make the same offer; ratio 0.25 gives 4 for 1.
  if (b == 1) {
    const int32_t unitCost = RoundTradeAmount(1.0 / ratio);
    resource1Button1.amount = resource1Button2.amount = unitCost;
    resource2Button1.amount = resource2Button2.amount = 1;
  } else if (b >= 2) {
    // About a tenth of the full trade. At ratio 0.5 with 100 held, b is 50, so this button offers
    // 10 for 5 and the second 100 for 50.
    resource1Button1.amount = RoundTradeAmount(b / ratio * 0.1);
    resource2Button1.amount = RoundTradeAmount(b * 0.1);
    // Small totals round to nothing: b = 4 gives 0.4, so 0, and the offer becomes a single unit
    // instead.
    if (resource2Button1.amount <= 0) {
      resource1Button1.amount = RoundTradeAmount(1.0 / ratio);
      resource2Button1.amount = 1;
    }
    // Priced from b, not from the amount held, so a remainder stays: 101 held at ratio 0.5 costs
    // 100.
    resource1Button2.amount = RoundTradeAmount(b / ratio);
    resource2Button2.amount = b;
  }

  if (UIWorldPopupResourceExchange* popup = currentPopup.get()) {
    popup->SetResources(resource1Button1, resource2Button1, resource1Button2, resource2Button2, resource1Button3);
    popup->SetButtonsInteractable(b >= 1, b >= 1, valid && resource1Button3.amount > 0);
  }
}

void BuildingExchangeModule::HidePopup() {
  if (UIWorldPopupResourceExchange* popup = currentPopup.get()) popup->Close();
  currentPopup = {};
}

// The gift is added after RemoveAmount reports success, so a refused payment changes nothing. The
// offers are refreshed either way.
void BuildingExchangeModule::Trade(const ResourceBase& cost, const ResourceBase& gift) {
  InventoryModule* inventory = TraderInventory(game());
  // A trade of nothing (the offers shut) pays nothing and takes nothing.
  if (inventory && cost.amount > 0 && gift.amount > 0 && inventory->RemoveAmount(cost)) inventory->AddAmount(gift);
  SetPopupStats();
}

// Passes copies, because Trade takes references and SetPopupStats rewrites these fields.
void BuildingExchangeModule::Button1Click() { Trade(ResourceBase(resource1Button1), ResourceBase(resource2Button1)); }

void BuildingExchangeModule::Button2Click() { Trade(ResourceBase(resource1Button2), ResourceBase(resource2Button2)); }

void BuildingExchangeModule::Button3Click() {
  if (!TradeValid() || resource1Button3.amount <= 0) {
    SetPopupStats();
    return;
  }
  // The reward is handed over before the ad is requested; nothing is added to the inventory here.
  if (RewardsManager* rewards = RewardsManager::Instanse(game()))
    rewards->AddReward(resource1Button3);
  else
    game().log().Warning(name() + " : no rewards manager to hold the ad offer.");
  if (AllAds* ads = AllAds::instance(game())) ads->ShowRewardedAd("resourse_exchange");
  SetPopupStats();
}

}  // namespace isle
