// Factories: the production cycle and its limit, collecting the stock into the player's
// inventory, production tiers setting batch and capacity, and the production popup's figures.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "frame/base/TemplateManager.h"
#include "items/Cards.h"
#include "platform/core/SceneManager.h"
#include "tiers_fixture.h"
#include "ui/UIFlyingText.h"
#include "units/GameHealthbar.h"

namespace isle::test {
namespace {

constexpr ResourceType Oak = ResourceType::Oak;
constexpr ResourceType Stone = ResourceType::Stone;
constexpr ResourceType Pine = ResourceType::Pine;

// The members below describe the factory built last: a second Factory() call overwrites them, so a
// test that builds several must destroy the old building while parts still points to it.
class Production : public TiersWorld {
 protected:
  /// The interface copies the shipped flying text for the factory's texts.
  Production() {
    // The object is inactive while the manager is added, so the flying text template is already
    // assigned when the object is switched on.
    GameObject& managers = game.CreateObject("Templates");
    managers.SetActive(false);
    managers.AddComponent<TemplateManager>().templateGameUIFlyingText = game.scenes().Template("UI_FlyingText");
    managers.SetActive(true);
  }

  /// A factory making `batch` per `cooldown` seconds up to `capacity`, with a progress bar;
  /// in service unless `inService` is false (then it stays `Complete`).
  BuildingProductionModule& Factory(std::vector<ResourceBase> batch, float cooldown, int capacity,
                                    bool inService = true) {
    parts = MakeBuilding({.required = {{Oak, 10}}});
    factory = &parts.building->gameObject().AddComponent<BuildingProductionModule>();
    factory->SetStats(batch, capacity);
    factory->cooldownDefault = cooldown;
    GameObject& barObject = game.CreateObject("Bar", &parts.building->transform());
    barFill = &barObject.AddComponent<Image>();
    // A fill of -1 lies outside the bar's range of 0 to 1, so a later reading of 0 proves that the
    // factory wrote it.
    barFill->fillAmount = -1;
    GameHealthbar& bar = barObject.AddComponent<GameHealthbar>();
    bar.imageHealth = barFill;
    factory->progressBar = Handle<GameHealthbar>(&bar);
    texts = &parts.building->gameObject().AddComponent<ResourceObjectStatusBarModule>();
    factory->statusBarModule = Handle<ResourceObjectStatusBarModule>(texts);
    Settle();
    // The state is set last and no frame runs after it here, so the first frame in service is the
    // one the test itself asks for.
    parts.building->SetState(inService ? BuildingState::PostComplete : BuildingState::Complete);
    return *factory;
  }

  // Counts active items in the whole world, whichever building dropped them; a test that runs
  // several rounds has to compare against a count taken before its own drop.
  int FlyingItems() {
    int n = 0;
    for (PickableItemBase* item : game.FindObjectsOfType<PickableItemBase>())
      if (item->gameObject().activeInHierarchy()) ++n;
    return n;
  }

  BuildingParts parts;
  BuildingProductionModule* factory = nullptr;
  Image* barFill = nullptr;
  ResourceObjectStatusBarModule* texts = nullptr;

  /// The flying texts the interface shows, in the order they were made.
  std::vector<std::string> ShownTexts() {
    std::vector<std::string> shown;
    for (UIFlyingText* t : game.FindObjectsOfType<UIFlyingText>())
      if (t->gameObject().activeInHierarchy() && t->text) shown.push_back(t->text->text);
    return shown;
  }
};

TEST(ProductionRounding, HalvesGoToTheEvenNeighbour) {
  // 2.5 and 3.5 are both exact halves and go to the even numbers 2 and 4, and -1.5 goes to -2.
  // 143.9999 must give 144, where plain truncation would give 143.
  for (auto [value, rounded] : {std::pair{2.5, 2}, {3.5, 4}, {120.0, 120}, {143.9999, 144}, {0.4, 0}, {-1.5, -2}})
    EXPECT_EQ(RoundHalfToEven(value), rounded) << value;
}

TEST_F(Production, CyclesFillTheStockToTheLimitStartingOnTheFirstFrameInService) {
  BuildingProductionModule& f = Factory({{Oak, 10}}, 10, 100);
  Frames(1);
  EXPECT_EQ(f.StoredAmount(), 10) << "the first cycle completes at once";
  EXPECT_FLOAT_EQ(barFill->fillAmount, 0);
  // A cooldown of 10 s at 60 frames a second makes 600 frames.
  const int framesPerCycle = 600;
  Frames(framesPerCycle / 2);  // look in the middle of each cycle, away from its edges
  EXPECT_EQ(f.StoredAmount(), 10);
  std::vector<float> bar{barFill->fillAmount};
  // The stock is 10 before the loop and grows by 10 a round, so it reaches 100 at cycle 10. Cycles
  // 11 and 12 run with a full stock and must add nothing.
  for (int cycle = 2; cycle <= 12; ++cycle) {
    Frames(framesPerCycle);
    if (cycle <= 10) {
      EXPECT_EQ(f.StoredAmount(), 10 * cycle) << "cycle " << cycle;
      bar.push_back(barFill->fillAmount);
    }
  }
  EXPECT_EQ(f.StoredAmount(), 100) << "full: no more production";
  ASSERT_EQ(bar.size(), 10u);
  // The bar lags one batch behind the stock: with 10 stored it shows 0, with 20 stored 0.1, and
  // with 100 stored 0.9. It therefore never reaches 1 in this run.
  for (size_t i = 0; i < bar.size(); ++i) EXPECT_NEAR(bar[i], 0.1f * static_cast<float>(i), 1e-4f) << i;
  EXPECT_NEAR(barFill->fillAmount, 0.9f, 1e-4f) << "the bar keeps its last value while full";
}

TEST_F(Production, NothingIsMadeOutOfService) {
  BuildingProductionModule& f = Factory({{Oak, 10}}, 1, 100, false);
  // 300 frames are five cooldowns of 1 s, yet none of that time is credited: entering service
  // afterwards yields one batch, not five.
  Frames(300);
  EXPECT_EQ(f.StoredAmount(), 0);
  parts.building->SetState(BuildingState::PostComplete);
  Frames(1);
  EXPECT_EQ(f.StoredAmount(), 10);
}

TEST_F(Production, TheStockMayPassTheLimitByLessThanOneBatch) {
  BuildingProductionModule& f = Factory({{Oak, 10}}, 1, 100);
  // The limit is checked before a batch is made, and the batch is not cut to fit: 95 is below 100,
  // so 10 more are added, giving 105. The 200 frames cover further cycles, which find 105 above
  // the limit and add nothing.
  f.resourcesStored.AddAmount(ResourceBase(Oak, 95));
  Frames(200);
  EXPECT_EQ(f.StoredAmount(), 105);
}

TEST_F(Production, TheStoredMultiplierScalesTheLimit) {
  struct Case {
    float buff;
    int capacity, limit;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The last four are factors a damaged store could hold: the nearest valid one is used.
  for (const Case& c : {Case{1.2f, 120, 144}, Case{1.0f, 100, 100}, Case{1.25f, 10, 12}, Case{1.5f, 5, 8},
                        Case{-2.0f, 100, 100}, Case{1e30f, 100, 10000}, Case{nan, 100, 100},
                        Case{std::numeric_limits<float>::infinity(), 7, 700}}) {
    game.prefs().SetFloat("capacityBuff", c.buff);
    BuildingProductionModule& f = Factory({{Oak, 1}}, 1, c.capacity);
    EXPECT_EQ(f.BuffedCapacity(), c.limit) << c.buff << " × " << c.capacity;
    game.Destroy(parts.building->gameObject());
    Frames(1);
  }
}

TEST_F(Production, UsingTheBuildingFliesTheWholeStockIntoTheInventoryOnce) {
  // The cooldown of 1000 s keeps repeated cycles out of the frames this test runs, so the amounts
  // collected are those put in by hand.
  BuildingProductionModule& f = Factory({{Oak, 10}}, 1000, 100);
  f.resourcesStored.Clear();
  f.resourcesStored.AddAmount(std::vector<ResourceBase>{{Oak, 45}, {Stone, 7}});
  parts.building->Use();
  EXPECT_EQ(f.StoredAmount(), 0);
  EXPECT_EQ(FlyingItems(), 15 + 7) << "45 in stacks of 3 (45 / 20 + 1), 7 in stacks of 1";
  EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"+45", "+7"})) << "the interface shows the collected amounts";
  EXPECT_FLOAT_EQ(barFill->fillAmount, 0);
  // The stock is already empty, so this second use must add nothing. A double collection would
  // show up below as 90 oak once the items have landed.
  parts.building->Use();
  Frames(180);
  EXPECT_EQ(Held(Oak), 45);
  EXPECT_EQ(Held(Stone), 7);
  EXPECT_EQ(FlyingItems(), 0);
}

TEST_F(Production, UseOutOfServiceCollectsNothing) {
  BuildingProductionModule& f = Factory({{Oak, 10}}, 1000, 100);
  Frames(1);
  ASSERT_EQ(f.StoredAmount(), 10);
  // Leaving service keeps what was made. The 60 frames after the use would give wrongly released
  // items time to show up.
  parts.building->SetState(BuildingState::Complete);
  parts.building->Use();
  Frames(60);
  EXPECT_EQ(f.StoredAmount(), 10) << "the stock waits";
  EXPECT_EQ(Held(Oak), 0);
}

TEST_F(Production, DropItemSplitsIntoStacks) {
  struct Case {
    int amount, perStack, items;
  };
  // The last stack takes the remainder: 100 by 6 is 16 full stacks and one of 4, so 17 items. An
  // amount of 0 drops no item at all.
  for (const Case& c : {Case{100, 6, 17}, Case{45, 3, 15}, Case{1, 1, 1}, Case{0, 5, 0}}) {
    BuildingProductionModule& f = Factory({{Oak, 1}}, 1000, 100);
    const int before = FlyingItems();
    ResourceBase r(Pine, c.amount);
    // DropItem takes the record by reference and counts it down to 0, so a caller that still needs
    // the amount must copy it first.
    f.DropItem(r, c.perStack);
    EXPECT_EQ(FlyingItems() - before, c.items) << c.amount << " by " << c.perStack;
    EXPECT_EQ(r.amount, 0) << "the record is used up";
    game.Destroy(parts.building->gameObject());
    // Three seconds let the dropped pines reach the player even though their factory is gone, and
    // they clear the air for the next round's count.
    Frames(180);
  }
  // The sum over the rounds, 100 + 45 + 1 + 0: splitting into stacks neither loses nor adds
  // anything.
  EXPECT_EQ(Held(Pine), 146);
}

TEST_F(Production, GatheringWithoutAnimationHandsOverCopies) {
  BuildingProductionModule& f = Factory({{Stone, 4}}, 1000, 100);
  Frames(1);
  EXPECT_EQ(f.GetStoredResourceMain(), ResourceBase(Stone, 4));
  std::vector<ResourceBase> gathered = f.GatherResourcesWithoutAnimation();
  // The returned list keeps its 4 stone although the store has been emptied, so the caller owns
  // separate records.
  EXPECT_EQ(gathered, (std::vector<ResourceBase>{{Stone, 4}}));
  EXPECT_EQ(f.StoredAmount(), 0);
  EXPECT_EQ(FlyingItems(), 0);
  // Emptying sets the amount to 0 but keeps the entry, so the main resource still names its kind.
  EXPECT_EQ(f.GetStoredResourceMain(), ResourceBase(Stone, 0));
}

// ---- production tiers and the popup ---------------------------------------------------------

class ProductionTiers : public Production {
 protected:
  /// A factory with three tiers: batch 10 / 15 / 25 oak, capacity 100 / 150 / 250.
  BuildingProductionUpgradeModule& Tiered(float cooldown) {
    // The batch of 1 and the capacity of 1 are placeholders that tier 0 replaces with 10 and 100
    // further down.
    Factory({{Oak, 1}}, cooldown, 1);
    auto& module = parts.building->gameObject().AddComponent<BuildingProductionUpgradeModule>();
    // The popup template is built on the first call and reused by later calls in the same test.
    module.templatePopup = Handle<GameObject>(popup ? popup : (popup = &PopupTemplate(true)));
    const int batches[] = {10, 15, 25}, capacities[] = {100, 150, 250};
    for (int i = 0; i < 3; ++i) {
      BuildingProductionTier t;
      t.resourcesProduction = {{Oak, batches[i]}};
      t.capacity = capacities[i];
      // The first tier is free; reaching the second costs 20 stone and the third 40.
      if (i > 0) t.resourceRequirements = {{Stone, 20 * i}};
      module.buildingTiers.push_back(t);
    }
    // The upgrade module joined the building after Factory() had settled it, so the components are
    // initialised again and a frame is run before the test starts.
    parts.building->InitComponents();
    Frames(1);
    return module;
  }
  UIWPopupProduction& Open(BuildingProductionUpgradeModule& module) {
    module.ShowPopup();
    // The module holds its popup as the general upgrade popup, so the cast also checks that the
    // production kind was opened.
    auto* shown = dynamic_cast<UIWPopupProduction*>(module.currentPopup.get());
    EXPECT_TRUE(shown);
    return *shown;
  }
  GameObject* popup = nullptr;
};

TEST_F(ProductionTiers, EachTierSetsBatchAndCapacity) {
  BuildingProductionUpgradeModule& module = Tiered(10);
  struct Case {
    int tier, batch, capacity;
  };
  // The order 0, 2, 1 skips a tier and then goes back down, which shows that stats are set from
  // the chosen tier and do not build up from the previous one.
  for (const Case& c : {Case{0, 10, 100}, Case{2, 25, 250}, Case{1, 15, 150}}) {
    ASSERT_TRUE(module.SetTier(c.tier));
    EXPECT_EQ(factory->ProductionResources(), (std::vector<ResourceBase>{{Oak, c.batch}})) << c.tier;
    EXPECT_EQ(factory->Capacity(), c.capacity) << c.tier;
  }
  EXPECT_FALSE(module.SetTier(3));
  EXPECT_EQ(factory->Capacity(), 150) << "a refused tier changes nothing";
}

TEST_F(ProductionTiers, CollectedIncomeCardsRaiseTheTierCapacityAndTheLimit) {
  BuildingProductionUpgradeModule& module = Tiered(10);
  auto& cards = game.CreateObject("Cards").AddComponent<Cards>();
  cards.baseBuff = {5, 10, 20, 40};
  // The second argument picks the entry of baseBuff, so 2 gives 20 and a stored factor of 1.2.
  cards.CollectCard(2, 2);  // a legendary income card: +20 %
  ASSERT_FLOAT_EQ(game.prefs().GetFloat("capacityBuff", 0), 1.2f);
  // Setting the tier again brings the card's factor into the factory's capacity: 100 × 1.2 = 120.
  // BuffedCapacity() then applies the stored factor a second time, which is where 144 comes from.
  ASSERT_TRUE(module.SetTier(0));
  EXPECT_FLOAT_EQ(module.CardFactor(), 1.2f);
  EXPECT_EQ(module.TierCapacity(0), 120);
  EXPECT_EQ(factory->Capacity(), 120);
  EXPECT_EQ(factory->BuffedCapacity(), 144) << "round(1.2 × round(1.2 × 100))";
  cards.CollectCard(0, 3);  // another type's card changes nothing here
  // 250 × 1.2 = 300; the 40 of the other card must not enter this factor.
  EXPECT_EQ(module.TierCapacity(2), 300);
}

TEST_F(ProductionTiers, APaidUpgradeRaisesProduction) {
  BuildingProductionUpgradeModule& module = Tiered(10);
  // The price of the second tier is 20 stone, so 5 of the 25 remain.
  playerInventory->AddAmount(ResourceBase(Stone, 25));
  Open(module).buttonUpgrade->Click();
  Frames(1);
  EXPECT_EQ(module.tierNumberCurrent, 1);
  EXPECT_EQ(Held(Stone), 5);
  EXPECT_EQ(factory->ProductionAmount(), 15);
  EXPECT_EQ(factory->Capacity(), 150);
}

TEST_F(ProductionTiers, ThePopupShowsPerMinuteAndCapacityNowAndNext) {
  struct Case {
    float cooldown;
    int perMinModifier;
  };
  // The modifier is the number of whole cycles in a minute, cut off before it is multiplied by the
  // batch: 60 / 7 = 8.57 gives 8, so a batch of 10 shows 80 and not 85.
  for (const Case& c : {Case{10, 6}, Case{7, 8}, Case{0.5f, 120}}) {
    BuildingProductionUpgradeModule& module = Tiered(c.cooldown);
    UIWPopupProduction& shown = Open(module);
    SCOPED_TRACE("cooldown " + std::to_string(c.cooldown));
    EXPECT_EQ(shown.textHeader->text, "Sawmill");
    EXPECT_EQ(shown.textPerMinCurrent->text, std::to_string(10 * c.perMinModifier));
    EXPECT_EQ(shown.textCapacityCurrent->text, "100");
    EXPECT_EQ(shown.textPerMinNext->text, std::to_string(15 * c.perMinModifier));
    EXPECT_EQ(shown.textCapacityNext->text, "150");
    EXPECT_EQ(shown.buttonUpgradeText->text, "UPGRADE TO LEVEL 2");
    // The free button's text has two spaces before the number, unlike the paid one, and the
    // comparison is exact. Tier index 0 counts as level 1, so the next is level 2.
    EXPECT_EQ(shown.buttonUpgradeFreeText->text, "UPGRADE TO LEVEL  2");
    EXPECT_FALSE(shown.backgroundSmall->activeSelf());
    EXPECT_TRUE(shown.backgroundFull->activeSelf());
    EXPECT_TRUE(shown.shownWhenUpgradeAvailable->activeSelf());
    module.HidePopup();
    game.Destroy(parts.building->gameObject());
    Frames(1);
  }
}

TEST_F(ProductionTiers, AtTheLastTierThePopupIsSmallAndWritesNoButtonTexts) {
  BuildingProductionUpgradeModule& module = Tiered(10);
  ASSERT_TRUE(module.SetTier(2));
  UIWPopupProduction& shown = Open(module);
  // 25 oak a batch × 6 cycles a minute.
  EXPECT_EQ(shown.textPerMinCurrent->text, "150");
  EXPECT_EQ(shown.textCapacityCurrent->text, "250");
  EXPECT_TRUE(shown.backgroundSmall->activeSelf());
  EXPECT_FALSE(shown.backgroundFull->activeSelf());
  EXPECT_FALSE(shown.shownWhenUpgradeAvailable->activeSelf());
  // "untouched" is the text PopupTemplate() puts into both buttons, so finding it here proves that
  // the popup left them alone.
  EXPECT_EQ(shown.buttonUpgradeText->text, "untouched");
  EXPECT_EQ(shown.buttonUpgradeFreeText->text, "untouched");
}

}  // namespace
}  // namespace isle::test
