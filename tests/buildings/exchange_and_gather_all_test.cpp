// The exchange stall's three offers and its trades, and the gather-all building collecting every
// factory's stock with its bonus after a rewarded ad: the figures at their boundaries, payment
// once per watched ad, and stalls or gatherers whose level data cannot work.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "../rewards/rewards_world.h"
#include "buildings/BuildingExchangeModule.h"
#include "buildings/BuildingGatherAllModule.h"
#include "buildings/BuildingProductionModule.h"
#include "buildings/UIPopupGatherAll.h"
#include "buildings/UIWorldPopupResourceExchange.h"
#include "items/Cards.h"
#include "ui/UIResourcesTab.h"

namespace isle::test {
namespace {

constexpr ResourceType Oak = ResourceType::Oak;
constexpr ResourceType Pine = ResourceType::Pine;
constexpr ResourceType Stone = ResourceType::Stone;

// Builds small buildings and popup templates by hand, so each test picks the figures that matter
// to it. The helpers return references or handles to objects the game owns; a test that destroys
// one must not use its reference afterwards.
class ServiceBuildings : public RewardsWorld {
 protected:
  /// A resource display with a text the tests read.
  Handle<UIResourceItem> Display(GameObject& parent, const std::string& name) {
    GameObject& o = game.CreateTemplate(name, &parent.transform());
    o.AddComponent<RectTransform>();
    auto& item = o.AddComponent<UIResourceItem>();
    item.textAmount = Handle<Text>(&game.CreateTemplate("Amount", &o.transform()).AddComponent<Text>());
    return Handle<UIResourceItem>(&item);
  }

  // Fills each field that Shown and Tappable dereference. A display or button left out here would
  // be an empty handle when the tests read the popup.
  GameObject& ExchangePopupTemplate() {
    GameObject& t = game.CreateTemplate("ExchangePopup");
    t.AddComponent<RectTransform>();
    auto& popup = t.AddComponent<UIWorldPopupResourceExchange>();
    AddButton(t, "Button1", popup.button1);
    AddButton(t, "Button2", popup.button2);
    AddButton(t, "Button3", popup.button3);
    popup.resource1Button1 = Display(t, "Cost1");
    popup.resource2Button1 = Display(t, "Gift1");
    popup.resource1Button2 = Display(t, "Cost2");
    popup.resource2Button2 = Display(t, "Gift2");
    // The ad offer has no cost, so its single display is the gift, although it sits in the field
    // that holds the cost for the other two buttons.
    popup.resource1Button3 = Display(t, "Gift3");
    return t;
  }

  // Every call makes its own stall and its own popup template, so a test can open several without
  // them sharing displays. With the default ratio of 0.5, two Pine buy one Stone.
  BuildingExchangeModule& Stall(ResourceType from = Pine, ResourceType to = Stone, float ratio = 0.5f) {
    GameObject& o = game.CreateObject("Stall");
    auto& stall = o.AddComponent<BuildingExchangeModule>();
    stall.templatePopup = Handle<GameObject>(&ExchangePopupTemplate());
    stall.resource1 = from;
    stall.resource2 = to;
    stall.exchangeRatio = ratio;
    // Goes into service last, once the kinds and the ratio are set. Nothing is computed for the
    // popup here; a test opens it with Use().
    stall.SetIsActive(true);
    return stall;
  }

  /// The five figures the popup shows: cost 1, gift 1, cost 2, gift 2, gift 3.
  static std::vector<std::string> Shown(const UIWorldPopupResourceExchange& popup) {
    std::vector<std::string> texts;
    // The order must match the `shown` lists in the tests, because the figures are compared by
    // position.
    for (const Handle<UIResourceItem>* d : {&popup.resource1Button1, &popup.resource2Button1, &popup.resource1Button2,
                                            &popup.resource2Button2, &popup.resource1Button3})
      texts.push_back((*d)->textAmount->text);
    return texts;
  }
  static std::vector<bool> Tappable(const UIWorldPopupResourceExchange& popup) {
    return {popup.button1->interactable, popup.button2->interactable, popup.button3->interactable};
  }

  // Puts the stock straight into the store instead of waiting for production, so the amount is
  // exact. A stock of 0 adds no entry at all, which makes an empty factory one with an empty list
  // and not one with a zero stack.
  BuildingProductionModule& Factory(ResourceType kind, int stock) {
    GameObject& o = game.CreateObject("Factory " + ResourceTypeName(kind));
    auto& factory = o.AddComponent<BuildingProductionModule>();
    factory.SetStats({{kind, 5}}, 100);
    if (stock > 0) factory.StoredResources().emplace_back(kind, stock);
    return factory;
  }

  GameObject& GatherAllPopupTemplate(int slots) {
    GameObject& t = game.CreateTemplate("GatherAllPopup");
    t.AddComponent<RectTransform>();
    auto& popup = t.AddComponent<UIPopupGatherAll>();
    AddButton(t, "ButtonGatherAll", popup.buttonGatherAll);
    AddButton(t, "ButtonClose", popup.buttonClose);
    for (int i = 0; i < slots; ++i) popup.resourceItems.push_back(Display(t, "Slot" + std::to_string(i)));
    return t;
  }

  // The gatherer keeps a handle to each factory, not the factory itself, so a factory may be
  // destroyed while the gatherer lives on. An empty list is allowed and is what the misconfigured
  // case uses.
  BuildingGatherAllModule& GatherAll(std::vector<BuildingProductionModule*> factories, bool inService = true) {
    GameObject& o = game.CreateObject("GatherAll");
    o.transform().SetPosition({4, 0, 0});
    o.AddComponent<ResourceObjectStatusBarModule>();
    auto& module = o.AddComponent<BuildingGatherAllModule>();
    // Three slots are more than any test here has factories for, so there is a spare slot whose
    // hiding can be checked.
    module.templatePopup = Handle<GameObject>(&GatherAllPopupTemplate(3));
    for (BuildingProductionModule* f : factories) module.productionBuildings.emplace_back(f);
    module.SetIsActive(inService);
    return module;
  }

  /// The stacks in flight of one kind, in the order they were made.
  std::vector<int> Stacks(ResourceType kind) {
    // Counts only items still in flight: read it after the ad is confirmed and before LandItems()
    // moves the stacks into the inventory.
    std::vector<int> stacks;
    for (PickableItemBase* item : Items())
      if (item->Resource().name == kind) stacks.push_back(item->Resource().amount);
    return stacks;
  }
};

// The offers follow from b, the whole number of Stone the held Pine can buy. Offer 2 trades all of
// b and offer 1 about a tenth of it, each at a cost of the traded amount divided by the ratio and
// rounded. The ad amount does not depend on the stock.
TEST_F(ServiceBuildings, TheExchangeOffersATenthEverythingAndAnAdAmount) {
  struct Case {
    int pine;
    std::vector<std::string> shown;  // cost 1, gift 1, cost 2, gift 2, gift 3
    std::vector<bool> tappable;
  };
  // For 37 Pine, 37 * 0.5 = 18.5 gives b = 18. The full trade costs 18 / 0.5 = 36 and leaves one
  // Pine over. A tenth is 1.8, so the gift is 2, while the cost is rounded from 1.8 / 0.5 = 3.6 to
  // 4 and not worked out from the rounded gift.
  const Case cases[] = {
      {37, {"4", "2", "36", "18", "100"}, {true, true, true}},  // b = 18: round(3.6) for round(1.8)
      {4, {"2", "1", "4", "2", "100"}, {true, true, true}},     // b = 2: the tenth rounds to 0, one unit instead
      {3, {"2", "1", "2", "1", "100"}, {true, true, true}},     // b = 1: both trade round(1 / ratio) for 1
      {2, {"2", "1", "2", "1", "100"}, {true, true, true}},
      {1, {"0", "0", "0", "0", "100"}, {false, false, true}},   // b = 0: nothing to trade
      {0, {"0", "0", "0", "0", "100"}, {false, false, true}},
      {250, {"25", "12", "250", "125", "100"}, {true, true, true}},  // b = 125: round(12.5) = 12, halves to even
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pine);
    // All cases share one inventory, so what the last case held must go first or it would add to
    // this one's Pine.
    inventory->resourceStore.Clear();
    if (c.pine > 0) inventory->AddAmount({Pine, c.pine});
    BuildingExchangeModule& stall = Stall();
    stall.Use();
    ASSERT_TRUE(stall.currentPopup);
    EXPECT_EQ(Shown(*stall.currentPopup), c.shown);
    EXPECT_EQ(Tappable(*stall.currentPopup), c.tappable);
    // The popup is closed before its stall is destroyed, and the frame lets the destruction
    // finish, so the next case starts with no stall left from this one.
    stall.HidePopup();
    game.Destroy(stall.gameObject());
    Frames(1);
  }
}

// With 3 Pine, b is 1 and the small trade takes 2 Pine for 1 Stone. The Pine left buys half a
// Stone, so b falls to 0 and both trades shut at once, while the ad offer stays open.
TEST_F(ServiceBuildings, TradesTakeTheCostOnceAndRefreshTheOffers) {
  inventory->AddAmount({Pine, 3});
  BuildingExchangeModule& stall = Stall();
  stall.Use();
  // The same popup is used through all the trades: a trade refreshes it in place and does not
  // close it.
  UIWorldPopupResourceExchange& popup = *stall.currentPopup;
  popup.button1->Click();
  EXPECT_EQ(inventory->GetAmount(Pine), 1);
  EXPECT_EQ(inventory->GetAmount(Stone), 1);
  EXPECT_EQ(Tappable(popup), (std::vector<bool>{false, false, true}));
  popup.button1->Click();  // the shut offer (tapped anyway) pays nothing
  popup.button2->Click();
  EXPECT_EQ(inventory->GetAmount(Pine), 1);
  EXPECT_EQ(inventory->GetAmount(Stone), 1);

  inventory->AddAmount({Pine, 36});  // 37: the whole trade
  // The added Pine came from outside the stall, so the offers are worked out again before the tap.
  // The trade then takes 36 of 37 Pine, and 18 Stone join the 1 already held.
  stall.SetPopupStats();
  popup.button2->Click();
  EXPECT_EQ(inventory->GetAmount(Pine), 1);
  EXPECT_EQ(inventory->GetAmount(Stone), 19);
}

TEST_F(ServiceBuildings, TheAdOfferPaysOnceOnConfirmationWithTheCardBonus) {
  game.CreateObject("Cards").AddComponent<Cards>();
  // The buff is a percentage on top of the ad amount: 100 with 25 percent more is 125. It shows in
  // the popup before the ad and is the amount paid after it.
  game.prefs().SetInt("rewards_common_card_buff", 25);
  adsService->rewardedReady = true;
  BuildingExchangeModule& stall = Stall();
  stall.Use();
  EXPECT_EQ(Shown(*stall.currentPopup)[4], "125");
  stall.currentPopup->button3->Click();
  EXPECT_EQ(ads->placement, "resourse_exchange");
  // The tap only starts the ad. Paying at this point would reward a player who never finishes
  // watching.
  EXPECT_EQ(inventory->GetAmount(Stone), 0);
  ConfirmAd("resourse_exchange");
  EXPECT_EQ(inventory->GetAmount(Stone), 125);
  // The first confirmation uses the reward up, so a repeated one finds nothing to pay and the
  // amount stays at 125.
  ConfirmAd("resourse_exchange");
  EXPECT_EQ(inventory->GetAmount(Stone), 125);
}

// Bad level data must shut the offers without breaking the popup, which still opens. A broken
// trade shuts all three buttons; a broken ad amount shuts only the third.
TEST_F(ServiceBuildings, AStallThatCannotTradeIsReportedOnceAndPaysNothing) {
  struct Case {
    const char* what;
    ResourceType from, to;
    float ratio;
    int adAmount;
  };
  const Case cases[] = {
      {"a kind into itself", Pine, Pine, 0.5f, 100},
      {"at ratio 0", Pine, Stone, 0.0f, 100},
      {"at a negative ratio", Pine, Stone, -2.0f, 100},
      {"at a ratio that is no number", Pine, Stone, std::numeric_limits<float>::quiet_NaN(), 100},
      {"a negative amount for the ad", Pine, Stone, 0.5f, -50},
  };
  adsService->rewardedReady = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The log keeps the warnings of earlier cases, so each case measures its own increase. Use()
    // and SetPopupStats() both work out the offers, yet a stall may warn only once.
    const int reportedBefore = Warnings("its offers stay shut");
    inventory->resourceStore.Clear();
    inventory->AddAmount({Pine, 40});
    BuildingExchangeModule& stall = Stall(c.from, c.to, c.ratio);
    stall.amountForWatchAds = c.adAmount;
    stall.Use();
    stall.SetPopupStats();
    EXPECT_EQ(Warnings("its offers stay shut"), reportedBefore + 1);
    UIWorldPopupResourceExchange& popup = *stall.currentPopup;
    // Relies on the last case being the only one with a negative ad amount. A new case with both a
    // bad ratio and a negative amount would be taken for a sound trade.
    const bool tradeValid = c.adAmount < 0;  // the last case: a sound trade, only its ad amount is wrong
    EXPECT_EQ(popup.button1->interactable, tradeValid);
    EXPECT_FALSE(popup.button3->interactable);
    // The buttons are tapped whether shut or not, and an ad is confirmed that no open button could
    // have started, so a payment on any path would show in the amounts.
    popup.button1->Click();
    popup.button2->Click();
    popup.button3->Click();
    ConfirmAd("resourse_exchange");
    EXPECT_EQ(inventory->GetAmount(Stone), tradeValid ? 20 : 0);  // the last case trades 4 for 2, then 36 for 18
    EXPECT_GE(inventory->GetAmount(Pine), 0);
    // Checks every kind in the store and not only the two traded, so a negative ratio or ad amount
    // cannot leave a debt anywhere.
    for (const ResourceBase& r : inventory->resourceStore.Resources()) EXPECT_GE(r.amount, 0);
    stall.HidePopup();
    game.Destroy(stall.gameObject());
    Frames(1);
  }
}

TEST_F(ServiceBuildings, GatherAllCollectsEveryStockWithTheBonusOncePerAd) {
  adsService->rewardedReady = true;
  BuildingProductionModule& oak = Factory(Oak, 40);
  BuildingProductionModule& stone = Factory(Stone, 25);
  BuildingGatherAllModule& gatherer = GatherAll({&oak, &stone});
  gatherer.Use();
  UIPopupGatherAll* popup = gatherer.currentPopup.get();
  ASSERT_NE(popup, nullptr);
  // The slots are read one frame after opening, when the popup has filled them from the factories.
  // Slots are used in the order of the factories, and those beyond the last factory are hidden.
  Frames(1);
  EXPECT_EQ(popup->resourceItems[0]->textAmount->text, "40");
  EXPECT_EQ(popup->resourceItems[1]->textAmount->text, "25");
  EXPECT_FALSE(popup->resourceItems[2]->gameObject().activeSelf());
  int closes = 0;
  // OnClose stands for leaving without gathering. The gather button also closes the popup, but
  // must not raise it, hence the count of 0 below.
  popup->OnClose.Add([&] { ++closes; });
  popup->buttonGatherAll->Click();
  Frames(1);
  // The popup is gone from here on, so the raw `popup` pointer must not be used again.
  EXPECT_FALSE(gatherer.currentPopup);
  EXPECT_EQ(closes, 0);
  EXPECT_EQ(ads->placement, "gather_all");
  EXPECT_EQ(oak.StoredAmount(), 40);  // nothing before the reward

  ConfirmAd("gather_all");
  // The bonus is a tenth, rounded up per factory: 40 becomes 44 and 25 becomes 28. A stack holds a
  // fifth of that in whole units plus one, and the last stack takes what remains: 4 * 9 + 8 = 44
  // and 4 * 6 + 4 = 28.
  EXPECT_EQ(Stacks(Oak), (std::vector<int>{9, 9, 9, 9, 8}));   // ceil(44), stacks of 44 / 5 + 1
  EXPECT_EQ(Stacks(Stone), (std::vector<int>{6, 6, 6, 6, 4}));  // ceil(27.5) = 28, stacks of 6
  EXPECT_EQ(oak.StoredAmount(), 0);
  EXPECT_EQ(stone.StoredAmount(), 0);
  LandItems();
  EXPECT_EQ(inventory->GetAmount(Oak), 44);
  EXPECT_EQ(inventory->GetAmount(Stone), 28);

  // New stock is added so that a second gathering would have something to take; with empty
  // factories the check would pass even if the reward were paid twice.
  oak.StoredResources().emplace_back(Oak, 10);
  ConfirmAd("gather_all");  // the reward was paid: a second confirmation gathers nothing
  EXPECT_TRUE(Items().empty());
  EXPECT_EQ(oak.StoredAmount(), 10);
}

TEST_F(ServiceBuildings, GatherAllOutOfServiceOrOverEmptyStocksDropsNothing) {
  adsService->rewardedReady = true;
  BuildingProductionModule& oak = Factory(Oak, 40);
  BuildingGatherAllModule& closed = GatherAll({&oak}, /*inService=*/false);
  // ShowAd() is called directly, without a popup, to get an ad confirmed while the building is out
  // of service.
  closed.ShowAd();
  ConfirmAd("gather_all");
  EXPECT_TRUE(Items().empty());
  EXPECT_EQ(oak.StoredAmount(), 40);  // the reward is spent, the stock stays
  ConfirmAd("gather_all");
  // Going back into service must not revive the spent reward, so a further confirmation still
  // leaves all 40 in the factory.
  closed.SetIsActive(true);
  ConfirmAd("gather_all");
  EXPECT_EQ(oak.StoredAmount(), 40);

  BuildingProductionModule& empty = Factory(Stone, 0);
  BuildingGatherAllModule& gatherer = GatherAll({&empty});
  gatherer.Use();
  Frames(1);
  // A factory without stock keeps its slot and shows 0, unlike a slot with no factory behind it,
  // which is hidden.
  EXPECT_EQ(gatherer.currentPopup->resourceItems[0]->textAmount->text, "0");
  gatherer.ShowAd();
  ConfirmAd("gather_all");
  EXPECT_TRUE(Items().empty());
}

TEST_F(ServiceBuildings, AGatherAllOverNoFactoryIsReportedAndItsButtonStaysShut) {
  BuildingProductionModule& oak = Factory(Oak, 10);
  // The popup still opens with no factory to serve, but its gather button is shut, so no ad can be
  // watched for nothing.
  BuildingGatherAllModule& none = GatherAll({});
  none.Use();
  ASSERT_TRUE(none.currentPopup);
  EXPECT_FALSE(none.currentPopup->buttonGatherAll->interactable);
  EXPECT_EQ(Warnings("serves no factory"), 1);

  // A factory destroyed since the level was made counts as none.
  BuildingGatherAllModule& gone = GatherAll({&oak});
  game.Destroy(oak.gameObject());
  // The frame lets the destruction take effect before the popup opens. The gatherer's list still
  // has one entry, so its size alone cannot tell whether a factory is left.
  Frames(1);
  gone.Use();
  EXPECT_FALSE(gone.currentPopup->buttonGatherAll->interactable);
  Frames(1);
  EXPECT_FALSE(gone.currentPopup->resourceItems[0]->gameObject().activeSelf());
}

// The popups the game ships, driven through their own buttons.
TEST_F(ServiceBuildings, TheShippedPopupsShowTheOffersAndStocksAndTheirButtonsWork) {
  inventory->AddAmount({Pine, 37});
  BuildingExchangeModule& stall = Stall();
  // Replaces the hand-made template before the first Use(), so the popup is made from the shipped
  // one. The figures are those of the 37 Pine case above.
  stall.templatePopup = Handle<GameObject>(game.scenes().Template("UI_WPopupExchange"));
  ASSERT_TRUE(stall.templatePopup);
  stall.Use();
  ASSERT_TRUE(stall.currentPopup);
  EXPECT_EQ(Shown(*stall.currentPopup), (std::vector<std::string>{"4", "2", "36", "18", "100"}));
  stall.currentPopup->button2->Click();
  EXPECT_EQ(inventory->GetAmount(Stone), 18);
  // The trade left 1 Pine, too little for one Stone, so both trades shut and only the ad offer can
  // be tapped.
  EXPECT_EQ(Tappable(*stall.currentPopup), (std::vector<bool>{false, false, true}));

  BuildingProductionModule& oak = Factory(Oak, 12);
  BuildingGatherAllModule& gatherer = GatherAll({&oak});
  gatherer.templatePopup = Handle<GameObject>(game.scenes().Template("UI_PopupGatherAll"));
  ASSERT_TRUE(gatherer.templatePopup);
  gatherer.Use();
  ASSERT_TRUE(gatherer.currentPopup);
  Frames(1);
  UIPopupGatherAll& popup = *gatherer.currentPopup;
  // Stops the test here if the shipped popup has another number of slots, since the lines below
  // index into them.
  ASSERT_EQ(popup.resourceItems.size(), 4u);
  EXPECT_EQ(popup.resourceItems[0]->textAmount->text, "12");
  EXPECT_FALSE(popup.resourceItems[1]->gameObject().activeSelf());
  popup.buttonClose->Click();
  Frames(1);
  EXPECT_FALSE(gatherer.currentPopup);
}

}  // namespace
}  // namespace isle::test
