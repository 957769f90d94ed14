// An exchange stall: trades the player's `resource1` for `resource2` at `exchangeRatio` units of
// `resource2` per unit of `resource1`, in its world popup's three offers:
//   b = floor(ratio × what the player holds of resource1) — all of it, in resource2;
//   button 1: a tenth, round(b / ratio × 0.1) for round(b × 0.1) (at least one unit: when the
//             tenth rounds to nothing, round(1 / ratio) for 1);
//   button 2: everything, round(b / ratio) for b;
//   with b = 1 both cost round(1 / ratio) for 1; with b = 0 both show 0 and cannot be tapped;
//   button 3: round(card reward factor × `amountForWatchAds`) of resource2 for a rewarded ad,
//             paid when the ad service confirms the reward.
// Rounding is to the nearest integer, halves to the even neighbour. The offers are worked out
// when the popup opens and after every click.
//
// A stall that trades a kind into itself, at a ratio that is not a positive number, or offers a
// negative amount for the ad, is reported once and its trades stay shut (never a negative or a
// free payment).
#pragma once

#include "buildings/BuildingModuleBase.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"
#include "resources/ResourceBase.h"

namespace isle {

class UIWorldPopupResourceExchange;

class BuildingExchangeModule : public BuildingModuleBase {
 public:
  /// The exchange popup (carries UIWorldPopupResourceExchange).
  Handle<GameObject> templatePopup;
  /// Where the popup is pinned; the module's own object when unset.
  Handle<GameObject> popupPosition;
  /// Paid.
  ResourceType resource1 = ResourceType::Pine;
  /// Received.
  ResourceType resource2 = ResourceType::Stone;
  /// Units of resource2 per unit of resource1.
  float exchangeRatio = 0.5f;
  /// Base amount of resource2 offered for a rewarded ad.
  int amountForWatchAds = 100;
  Handle<UIWorldPopupResourceExchange> currentPopup;
  /// What button 1 costs and gives, what button 2 costs and gives, what button 3 gives.
  ResourceBase resource1Button1;
  ResourceBase resource2Button1;
  ResourceBase resource1Button2;
  ResourceBase resource2Button2;
  ResourceBase resource1Button3;

  /// Opens the popup, in service or not.
  void Use() override { ShowPopup(); }
  void ShowPopup();
  /// Works out the three offers from what the player holds and shows them.
  void SetPopupStats();
  void HidePopup();
  void Button1Click();
  void Button2Click();
  /// Stores the ad offer as the pending reward and asks for a rewarded ad.
  void Button3Click();

  /// Whether the stall's trade is one it can make: two different kinds at a positive ratio.
  bool TradeValid() const;

  static void Describe(FieldList<BuildingExchangeModule>& f) {
    BuildingModuleBase::Describe(f);
    f.Add("templatePopup", &BuildingExchangeModule::templatePopup)
        .Add("popupPosition", &BuildingExchangeModule::popupPosition)
        .Add("resource1", &BuildingExchangeModule::resource1)
        .Add("resource2", &BuildingExchangeModule::resource2)
        .Add("exchangeRatio", &BuildingExchangeModule::exchangeRatio)
        .Add("amountForWatchAds", &BuildingExchangeModule::amountForWatchAds);
  }

 private:
  /// Takes the cost and, only if that worked, gives the gift; then refreshes the offers.
  void Trade(const ResourceBase& cost, const ResourceBase& gift);
  /// The invalid trade or ad amount has been reported.
  bool reported_ = false;
};

}  // namespace isle
