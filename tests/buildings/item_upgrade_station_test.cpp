/*
 * Drives an item upgrade station from its popup rows to the player's equipment, the inventory and
 * the save record. A small catalog of axes, picks and a sword gives each item type its levels and
 * prices, and the station offers the level after the one worn. Buying takes the price and equips
 * the item; the free button equips it only after the reward is confirmed. Both ways check the
 * offer again when they are carried out, so an outdated row or a late ad gives nothing. The
 * fixture must fill the catalog before the equipment starts, because the starting items come from
 * it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "buildings/BuildingItemUpgradeModule.h"
#include "items/PlayerItemModule.h"
#include "items/PlayerItemsManager.h"
#include "player/PlayerSaveData.h"
#include "rewards/RewardsManager.h"
#include "tiers_fixture.h"
#include "ui/UIWPopupItemUpgrade.h"

namespace isle::test {
namespace {

using enum PlayerItemType;
using enum ResourceType;

// An empty price makes the item free. The damage bonus grows with the level (level 0 gives 1,
// level 2 gives 3), so no two levels of a type have the same stats.
PlayerItemScriptable Item(const std::string& name, PlayerItemType type, int level, std::vector<ResourceBase> price) {
  PlayerItemScriptable s;
  s.itemData.itemName = name;
  s.itemData.itemType = type;
  s.itemData.icon = "*";
  s.itemData.level = level;
  s.itemData.resourcesRequirements = std::move(price);
  s.itemData.bonusStatsGatherAbsolute.gatherTreeDamage = static_cast<float>(level + 1);
  return s;
}

// A station in service by a player who wears the catalog's level-0 items. The catalog: three
// axes, two picks, one sword, and (in the melee list, as the catalog keeps them) a bow.
class ItemStationTest : public TiersWorld {
 protected:
  ItemStationTest() {
    game.CreateObject("Rewards").AddComponent<RewardsManager>();
    GameObject& catalogObject = game.CreateObject("Items");
    // The object stays inactive until its lists are filled, so the catalog is complete by the time
    // it is switched on.
    catalogObject.SetActive(false);
    catalog = &catalogObject.AddComponent<PlayerItemsManager>();
    catalog->treeToolList = {Item("Stone Axe", TreeTool, 0, {}), Item("Bronze Axe", TreeTool, 1, {{Oak, 15}, {Stone, 10}}),
                             Item("Iron Axe", TreeTool, 2, {{Oak, 40}})};
    // The level-0 pick has a price, although the player starts with it, because a player whose
    // slot is empty is offered it as a purchase.
    catalog->stoneToolList = {Item("Stone Pick", StoneTool, 0, {{Oak, 5}}), Item("Bronze Pick", StoneTool, 1, {{Stone, 20}})};
    catalog->weaponMeleeList = {Item("Wooden Sword", WeaponMelee, 0, {})};
    catalogObject.SetActive(true);
    equipment = &player->gameObject().AddComponent<PlayerItemModule>();
    player->itemModule = equipment;  // the player was set up before its equipment was added
    Frames(1);  // the equipment's start fills the slots
  }

  /// A station serving `types`, with a popup template of rows that have the two buttons.
  BuildingItemUpgradeModule& Station(std::vector<PlayerItemType> types) {
    GameObject& popup = game.CreateTemplate("ItemPopup");
    popup.AddComponent<RectTransform>();
    auto& p = popup.AddComponent<UIWPopupItemUpgrade>();
    GameObject& items = game.CreateTemplate("Items", &popup.transform());
    items.AddComponent<RectTransform>();
    p.itemsParent = &items;
    // The row template hangs beside the items parent and not inside it, which keeps it apart from
    // the rows made from it.
    GameObject& row = game.CreateTemplate("Row", &popup.transform());
    row.AddComponent<RectTransform>();
    auto& r = row.AddComponent<UIWPopupItemUpgradeItem>();
    for (const char* name : {"Buy", "Free"}) {
      GameObject& b = game.CreateTemplate(name, &row.transform());
      b.AddComponent<RectTransform>();
      (std::string(name) == "Buy" ? r.buttonUpgrade : r.buttonUpgradeFree) = &b.AddComponent<Button>();
    }
    p.rowTemplate = &r;

    BuildingParts parts = InService({.name = "Smithy", .required = {{Oak, 1}}});
    // The module joins a building that is already in service, so the tests can open the popup
    // without building anything first.
    auto& station = parts.building->gameObject().AddComponent<BuildingItemUpgradeModule>();
    station.buildingName = "Smithy";
    station.availableTypes = std::move(types);
    station.templatePopup = &popup;
    return station;
  }

  /// The offered items of the open popup ("name level"), empty when it is closed.
  std::vector<std::string> Offered(const BuildingItemUpgradeModule& station) {
    // Rows already destroyed are skipped. An empty result does not tell a closed popup from an
    // open one without rows, so tests that care check currentPopup as well.
    std::vector<std::string> out;
    if (const UIWPopupItemUpgrade* popup = station.currentPopup.get())
      for (const auto& row : popup->items)
        if (row) out.push_back(row->itemNext.Name() + " " + std::to_string(row->itemNext.Level()));
    return out;
  }
  // A failed ASSERT leaves only this helper and not the calling test, which then goes on to its
  // own checks.
  void TapBuy(BuildingItemUpgradeModule& station, size_t row) {
    ASSERT_TRUE(station.currentPopup);
    ASSERT_LT(row, station.currentPopup->items.size());
    station.currentPopup->items[row]->buttonUpgrade->onClick.Invoke();
  }
  // Searches the whole log of the test, so it shows that a message was written but not when or how
  // often.
  bool Logged(const std::string& part) {
    for (const auto& l : game.log().Lines())
      if (l.text.find(part) != std::string::npos) return true;
    return false;
  }

  // Both point to components owned by the game's objects; the fixture never deletes them.
  PlayerItemsManager* catalog = nullptr;
  PlayerItemModule* equipment = nullptr;
};

TEST_F(ItemStationTest, APlayerWithoutAStoneToolIsOfferedTheNextAxeAndTheFirstPick) {
  // With an empty slot the next item is level 0, while the worn level-0 axe makes the next axe
  // level 1.
  equipment->stoneTool.reset();
  BuildingItemUpgradeModule& station = Station({TreeTool, StoneTool});
  station.Use();
  EXPECT_EQ(Offered(station), (std::vector<std::string>{"Bronze Axe 1", "Stone Pick 0"}));
  station.ShowPopup();  // at most one popup
  EXPECT_EQ(station.currentPopup->items.size(), 2u);
}

TEST_F(ItemStationTest, BuyingAnAxePaysOnceEquipsItClosesThePopupAndIsSaved) {
  BuildingItemUpgradeModule& station = Station({TreeTool, StoneTool});
  playerInventory->AddAmount(std::vector<ResourceBase>{{Oak, 40}, {Stone, 25}});
  station.ShowPopup();
  // Kept apart from the station's own handle, which empties as soon as the popup closes; this one
  // shows that the object itself is gone a frame later.
  Handle<UIWPopupItemUpgrade> popup = station.currentPopup;
  // Copied, because the row that holds the offer is destroyed together with the popup and the
  // offer is used again below.
  const PlayerItemData offered = popup->items[0]->itemNext;
  TapBuy(station, 0);
  EXPECT_FALSE(station.currentPopup) << "a tree tool closes the popup";
  EXPECT_EQ(equipment->TreeTool()->Name(), "Bronze Axe");
  // The axe costs 15 Oak and 10 Stone: 40 - 15 = 25 and 25 - 10 = 15. The repeated click below
  // must leave both amounts as they are.
  EXPECT_EQ(Held(Oak), 25);
  EXPECT_EQ(Held(Stone), 15);
  // A second tap on the same row (within the frame, before the row is gone) pays nothing more.
  EXPECT_FALSE(station.UpgradeClick(offered));
  EXPECT_EQ(Held(Oak), 25);
  EXPECT_EQ(equipment->TreeTool()->Level(), 1);
  Frames(1);
  EXPECT_FALSE(popup);
  EXPECT_EQ(player->GetSaveData().treeToolLevel, 1);
  EXPECT_EQ(player->GetSaveData().stoneToolLevel, 0);

  station.ShowPopup();
  EXPECT_EQ(Offered(station), (std::vector<std::string>{"Iron Axe 2", "Bronze Pick 1"}));
}

TEST_F(ItemStationTest, AnUnaffordableItemTakesNothingAndLeavesThePopupAsItWas) {
  BuildingItemUpgradeModule& station = Station({TreeTool, StoneTool});
  // Oak is exactly enough and Stone is one short. Taking the price kind by kind without checking
  // all of it first would lose the 15 Oak.
  playerInventory->AddAmount(std::vector<ResourceBase>{{Oak, 15}, {Stone, 9}});
  station.ShowPopup();
  TapBuy(station, 0);
  EXPECT_EQ(Held(Oak), 15);
  EXPECT_EQ(Held(Stone), 9);
  EXPECT_EQ(equipment->TreeTool()->Level(), 0);
  EXPECT_EQ(Offered(station), (std::vector<std::string>{"Bronze Axe 1", "Bronze Pick 1"}));
}

// Calls the station directly with no popup open, since the check belongs to the click itself and
// not to the rows on show. Skipping a level and buying the worn level again are both refused,
// whether paid or free.
TEST_F(ItemStationTest, AnOfferThatIsNoLongerTheNextLevelIsNotSold) {
  BuildingItemUpgradeModule& station = Station({TreeTool});
  playerInventory->AddAmount(std::vector<ResourceBase>{{Oak, 100}, {Stone, 100}});
  // The level-2 axe while the player wears level 0, and the level-1 axe once they wear level 1.
  EXPECT_FALSE(station.UpgradeClick(*catalog->GetItem(TreeTool, 2, PlayerCharacterType::MaleWhite)));
  equipment->SetItem(catalog->GetItem(TreeTool, 1, PlayerCharacterType::MaleWhite));
  EXPECT_FALSE(station.UpgradeClick(*catalog->GetItem(TreeTool, 1, PlayerCharacterType::MaleWhite)));
  EXPECT_FALSE(station.UpgradeFreeClick(*catalog->GetItem(TreeTool, 1, PlayerCharacterType::MaleWhite)));
  EXPECT_EQ(Held(Oak), 100);
  // The same axe refused at first is sold once level 1 is worn, for its 40 Oak: 100 - 40 = 60.
  EXPECT_TRUE(station.UpgradeClick(*catalog->GetItem(TreeTool, 2, PlayerCharacterType::MaleWhite)));
  EXPECT_EQ(Held(Oak), 60);
}

TEST_F(ItemStationTest, ARangedWeaponKeepsThePopupOpenWithItsRowOfferedAgain) {
  // The bow goes in the melee list but keeps its own type, so the station has to find it by type.
  // It replaces the sword before any popup is opened.
  catalog->weaponMeleeList = {Item("Short Bow", WeaponRange, 0, {{Oak, 5}})};
  BuildingItemUpgradeModule& station = Station({WeaponRange, TreeTool});
  playerInventory->AddAmount(std::vector<ResourceBase>{{Oak, 12}});
  station.ShowPopup();
  ASSERT_EQ(Offered(station), (std::vector<std::string>{"Short Bow 0", "Bronze Axe 1"}));
  // Taken before the tap, to show afterwards that the first row is a new object and not the old
  // one with fresh text.
  Handle<UIWPopupItemUpgradeItem> oldRow = station.currentPopup->items[0];
  TapBuy(station, 0);
  ASSERT_TRUE(station.currentPopup);
  EXPECT_EQ(Held(Oak), 7);
  // The rows were made anew; the equipment has no ranged slot, so the bow is its next one.
  EXPECT_EQ(Offered(station), (std::vector<std::string>{"Short Bow 0", "Bronze Axe 1"}));
  EXPECT_NE(station.currentPopup->items[0].get(), oldRow.get());
}

TEST_F(ItemStationTest, APlayerAtTheTopLevelsSeesThePopupCloseAtOnce) {
  // Level 2 is the last axe and level 1 the last pick, so neither type has a next item and the
  // popup would have no rows.
  equipment->SetItem(catalog->GetItem(TreeTool, 2, PlayerCharacterType::MaleWhite));
  equipment->SetItem(catalog->GetItem(StoneTool, 1, PlayerCharacterType::MaleWhite));
  BuildingItemUpgradeModule& station = Station({TreeTool, StoneTool});
  station.ShowPopup();
  EXPECT_FALSE(station.currentPopup);
  // The station lets go of the popup at once, but the object may stay until the frame ends; only
  // then can the search come back empty.
  Frames(1);
  EXPECT_EQ(game.FindObjectOfType<UIWPopupItemUpgrade>(), nullptr);
}

TEST_F(ItemStationTest, AStationThatServesNoSlotSaysSoAndClosesItsPopup) {
  // No types at all also leaves the popup without rows, but this is a mistake in the level data
  // and not a finished player, so it is logged.
  BuildingItemUpgradeModule& station = Station({});
  station.ShowPopup();
  EXPECT_FALSE(station.currentPopup);
  EXPECT_TRUE(Logged("serves no item slot"));
}

TEST_F(ItemStationTest, TheFreeButtonEquipsOnlyOnceTheAdIsWatchedAndTakesNothing) {
  BuildingItemUpgradeModule& station = Station({TreeTool, StoneTool});
  // There is enough Stone to pay the pick's price of 20, so unchanged amounts prove that the free
  // way charges nothing.
  playerInventory->AddAmount(std::vector<ResourceBase>{{Oak, 40}, {Stone, 25}});
  station.ShowPopup();
  station.currentPopup->items[1]->buttonUpgradeFree->onClick.Invoke();
  EXPECT_EQ(equipment->StoneTool()->Level(), 0) << "not before the reward";
  RewardsManager* rewards = RewardsManager::Instanse(game);
  ASSERT_TRUE(rewards->HasReward());
  // Confirming the reward equips the pick while the popup is still open. A pick does not close it
  // as an axe does, so the rows are made again.
  rewards->RecieveReward();  // the ads layer confirms the watched ad
  EXPECT_EQ(equipment->StoneTool()->Name(), "Bronze Pick");
  EXPECT_EQ(Held(Oak), 40);
  EXPECT_EQ(Held(Stone), 25);
  EXPECT_EQ(Offered(station), (std::vector<std::string>{"Bronze Axe 1"})) << "the popup stays, the top pick's row goes";
}

TEST_F(ItemStationTest, AWatchedAdForAnItemBoughtMeanwhileGivesNothingMore) {
  BuildingItemUpgradeModule& station = Station({TreeTool});
  playerInventory->AddAmount(std::vector<ResourceBase>{{Oak, 100}, {Stone, 100}});
  station.ShowPopup();
  // The ad is started first and its reward waits while the same axe is bought. The purchase closes
  // the popup, but the waiting reward outlives it.
  station.currentPopup->items[0]->buttonUpgradeFree->onClick.Invoke();
  TapBuy(station, 0);
  EXPECT_EQ(equipment->TreeTool()->Level(), 1);
  RewardsManager::Instanse(game)->RecieveReward();
  EXPECT_EQ(equipment->TreeTool()->Level(), 1) << "the ad's item is not the next level any more";
  EXPECT_TRUE(Logged("no longer the next level"));
}

TEST_F(ItemStationTest, ASavedItemLevelTheCatalogLacksKeepsTheWornItem) {
  // Wearing level 1 tells keeping the worn axe apart from falling back to the level-0 one.
  equipment->SetItem(catalog->GetItem(TreeTool, 1, PlayerCharacterType::MaleWhite));
  PlayerSaveData record = player->GetSaveData();
  // The catalog has axes up to level 2 only. The pick's level is valid and differs from the worn
  // level 0, so its change shows that one bad slot does not stop the others.
  record.treeToolLevel = 9;
  record.stoneToolLevel = 1;
  player->SetSaveData(record);
  EXPECT_EQ(equipment->TreeTool()->Name(), "Bronze Axe");
  EXPECT_EQ(equipment->StoneTool()->Name(), "Bronze Pick") << "the other slots are restored";
  EXPECT_TRUE(Logged("of level 9"));
}

}  // namespace
}  // namespace isle::test
