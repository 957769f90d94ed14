// The shipped level's chests and boosters: enough of them, some behind the clouds, each wired
// to its popup and holding what the catalog knows; the chest bonus of collected cards.
#include "rewards_world.h"

#include "items/Cards.h"

namespace isle::test {
namespace {

using enum ResourceType;

TEST(ShippedRewards, Map1HoldsChestsAndBoostersSomeBehindTheClouds) {
  Game game;
  RegisterGameTypes(game.types());
  game.log().SetQuiet(true);
  ASSERT_TRUE(game.scenes().LoadNow("Map_1"));
  const auto packs = game.FindObjectsOfType<ResourceGroundPack>(true);
  const auto boosters = game.FindObjectsOfType<PickableBuff>(true);
  EXPECT_GE(packs.size(), 3u);
  EXPECT_GE(boosters.size(), 3u);
  // The level save collects the objects under "Level" only.
  const GameObject* level = game.Find("Level");
  ASSERT_NE(level, nullptr);
  auto underLevel = [&](const GameObject& o) {
    for (const Transform* t = &o.transform(); t; t = t->parent())
      if (&t->gameObject() == level) return true;
    return false;
  };
  for (ResourceGroundPack* p : packs) EXPECT_TRUE(underLevel(p->gameObject())) << p->name();
  for (PickableBuff* b : boosters) EXPECT_TRUE(underLevel(b->gameObject())) << b->name();
  int hidden = 0;
  const ResourcesManager* catalog = ResourcesManager::Instanse(game);
  ASSERT_NE(catalog, nullptr);
  for (ResourceGroundPack* p : packs) {
    SCOPED_TRACE(p->name());
    hidden += !p->gameObject().activeInHierarchy();
    EXPECT_TRUE(p->chestPopup && p->chestPopup->GetComponent<UIChestPopup>());
    // (Objects under a closed cloud have not been set up yet: read the chest's own inventory.)
    InventoryModule* contents = p->GetComponent<InventoryModule>();
    ASSERT_TRUE(contents);
    EXPECT_FALSE(contents->ResourcesCopy().empty());
    for (const ResourceBase& r : contents->ResourcesCopy()) EXPECT_NE(catalog->GetInfo(r.name), nullptr);
  }
  for (PickableBuff* b : boosters) {
    SCOPED_TRACE(b->name());
    hidden += !b->gameObject().activeInHierarchy();
    EXPECT_TRUE(b->templatePopupBooster && b->templatePopupBooster->GetComponent<UIPopupBooster>());
    ASSERT_TRUE(b->unitBuff);
    EXPECT_FALSE(b->unitBuff->buffData.name.empty());
    EXPECT_GT(b->unitBuff->buffData.timeDefault, 0);
  }
  EXPECT_GE(hidden, 3) << "rewards wait on the islands under the clouds";
}

class ChestBonus : public RewardsWorld {};

TEST_F(ChestBonus, CollectedRewardCardsRaiseWhatAChestOffers) {
  ResourceGroundPack& pack = Chest({{Oak, 25}}, true);
  EXPECT_EQ(pack.OfferedContents(), (std::vector<ResourceBase>{{Oak, 25}}));
  game.CreateObject("Cards").AddComponent<Cards>();
  game.prefs().SetInt("rewards_common_card_buff", 6);
  game.prefs().SetInt("rewards_epic_card_buff", 4);
  game.prefs().SetInt("dmg_common_card_buff", 50);  // another type's bonus does not count
  EXPECT_EQ(pack.OfferedContents(), (std::vector<ResourceBase>{{Oak, 28}}));
}

TEST_F(ChestBonus, ACollectedAndUpgradedRewardsCardRaisesTheChestItOpens) {
  ResourceGroundPack& pack = Chest({{Oak, 20}}, true);
  auto& cards = game.CreateObject("Cards").AddComponent<Cards>();
  cards.baseBuff = {5, 10, 20, 40};
  cards.cardsAmountToUpgrade = {1};
  cards.CollectCard(3, 1);  // rare rewards: +10 %
  EXPECT_EQ(pack.OfferedContents(), (std::vector<ResourceBase>{{Oak, 22}}));
  cards.ChooseUpgradeType(3);
  cards.UpgradeCard(1);  // stage 1: +20 %
  EXPECT_EQ(pack.OfferedContents(), (std::vector<ResourceBase>{{Oak, 24}}));
}

}  // namespace
}  // namespace isle::test
