/*
 * Builds the item-upgrade popup and the tools tab from small templates made in code, then checks
 * the texts, sizes, notifications and ad requests they produce. For the popup, a row template is
 * made first and handed to the popup's template, and the controller opens a live copy; adding an
 * item then compares the worn one with the offered one and fills a row. Resource icons, recorded
 * analytics and an ads front are set up beforehand, because rows show a price and ask for an ad
 * when they are destroyed. The tools tab needs only the canvas and rebuilds its entries from each
 * list it is given.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "items/PlayerItemData.h"
#include "monetization/AllAds.h"
#include "monetization/AllAnalytics.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "resources/ResourcesManager.h"
#include "save/GameStatistics.h"
#include "ui/UIResourcesTab.h"
#include "ui/UIToolsTab.h"
#include "ui/UIWPopupItemUpgrade.h"
#include "ui_fixture.h"

namespace isle::test {
namespace {

using Info = UIWPopupItemUpgradeItem::UpgradeBonusInfo;
using enum ResourceType;

/// The two axes of the comparison: level 0 chops for 2, level 1 for 4 and 10 % faster.
PlayerItemData Axe(int level) {
  PlayerItemData axe;
  axe.itemName = level == 0 ? "Stone Axe" : "Bronze Axe";
  axe.itemType = PlayerItemType::TreeTool;
  axe.icon = "🪓";
  axe.level = level;
  axe.bonusStatsGatherAbsolute.gatherTreeDamage = level == 0 ? 2 : 4;
  // Level 0 has no speed bonus and no price. Comparing it with level 1 therefore gives one line
  // that grows from 2 to 4 and one that starts from 0.
  if (level > 0) {
    axe.bonusStatsGatherMultipliers.gatherTreeSpeed = 0.1f;
    axe.resourcesRequirements = {{Oak, 15}, {Stone, 10}};
  }
  return axe;
}

/// A sword with bonuses in five stats (more than a row of three lines can show).
PlayerItemData RichSword() {
  PlayerItemData sword;
  sword.itemName = "Golden Sword";
  sword.itemType = PlayerItemType::WeaponMelee;
  sword.icon = "🗡️";
  sword.level = 3;
  // Attack damage is set here as an absolute bonus and below as a multiplier. The two count as
  // separate bonuses under the same label, which brings the total to five.
  sword.bonusStatsAbsolute.attackDamage = 10;
  sword.bonusStatsAbsolute.health = 5;
  sword.bonusStatsMultipliers.attackDamage = 0.35f;
  sword.bonusStatsMultipliers.critChanse = 0.15f;
  sword.bonusStatsGatherAbsolute.gatherTreeDamage = 1;
  sword.resourcesRequirements = {{Stone, 40}};
  return sword;
}

class ItemUpgradePopupTest : public UIGameTest {
 protected:
  ItemUpgradePopupTest() {
    MakeCanvas();
    GameObject& catalog = game.CreateObject("Catalog");
    // The resource list is assigned while the object is inactive, so the manager already has its
    // entries when it starts.
    catalog.SetActive(false);
    catalog.AddComponent<ResourcesManager>().resourceInfo = {{Oak, "🌳", "Icon_Oak", {}},
                                                             {Stone, "🪨", "Icon_Stone", {}}};
    catalog.SetActive(true);
    auto memory = std::make_unique<MemoryAnalytics>();
    // Kept for reading only; the analytics system owns the service after the move.
    analytics = memory.get();
    AnalyticsSystem::Of(game).SetService(std::move(memory));
    game.CreateObject("Analytics").AddComponent<AllAnalytics>();
    game.CreateObject("Statistics").AddComponent<GameStatistics>();
    ads = &game.CreateObject("Ads").AddComponent<AllAds>();
    // With the delay off and the threshold at 0, neither the start cool-down nor the player's
    // progress holds back a request, so the counts depend on the rows alone.
    ads->interDelay = false;
    ads->adsStartsFrom = 0;
  }

  // The rectangle is added before the text, as for the other interface parts built here. The child
  // belongs to a template and is never shown itself.
  Text& TextChild(GameObject& parent, const std::string& name) {
    GameObject& o = game.CreateTemplate(name, &parent.transform());
    o.AddComponent<RectTransform>();
    return o.AddComponent<Text>();
  }

  /// A row of 600 × `rowHeight` with `lines` bonus lines, both buttons, the price item and tab.
  UIWPopupItemUpgradeItem& RowTemplate(int lines, float rowHeight = 150) {
    // What is returned is the template. Tests read their results from the popup's `items`, which
    // are the rows made from it.
    GameObject& t = game.CreateTemplate("ItemRow");
    t.AddComponent<RectTransform>().SetFixed({0.5f, 1}, {600, rowHeight});
    auto& row = t.AddComponent<UIWPopupItemUpgradeItem>();
    GameObject& icon = game.CreateTemplate("Icon", &t.transform());
    icon.AddComponent<RectTransform>();
    row.imageToolIcon = &icon.AddComponent<Image>();
    row.textToolName = &TextChild(t, "Name");
    row.textCurrentLevel1 = &TextChild(t, "Level1");
    row.textCurrentLevel2 = &TextChild(t, "Level2");
    // The number of lines built here is the most bonuses a row can show, since a row fills the
    // lines it has and makes no new ones.
    for (int i = 0; i < lines; ++i) {
      GameObject& line = game.CreateTemplate("Bonus " + std::to_string(i), &t.transform());
      line.AddComponent<RectTransform>();
      auto& bonus = line.AddComponent<UIItemStatBonus>();
      bonus.textStat = &TextChild(line, "Stat");
      bonus.textValueCurrent = &TextChild(line, "Current");
      bonus.textValueNext = &TextChild(line, "Next");
      row.itemStatBonuses.emplace_back(&bonus);
    }
    GameObject& price = game.CreateTemplate("Price", &t.transform());
    price.AddComponent<RectTransform>();
    auto& priceItem = price.AddComponent<UIResourceItem>();
    GameObject& priceIcon = game.CreateTemplate("Icon", &price.transform());
    priceIcon.AddComponent<RectTransform>();
    priceItem.imageIcon = &priceIcon.AddComponent<Image>();
    priceItem.textAmount = &TextChild(price, "Amount");
    row.resourceItem = &priceItem;
    auto button = [&](const char* name) {
      GameObject& b = game.CreateTemplate(name, &t.transform());
      b.AddComponent<RectTransform>();
      return &b.AddComponent<Button>();
    };
    row.buttonUpgrade = button("ButtonUpgrade");
    row.buttonUpgradeFree = button("ButtonUpgradeFree");
    return row;
  }

  /// The popup (a header of 60, rows under "Items") opened at the origin.
  UIWPopupItemUpgrade& Open(UIWPopupItemUpgradeItem& row) {
    GameObject& t = game.CreateTemplate("ItemPopup");
    // The height of 100 is only a starting value. Adding or clearing rows sets it anew, while the
    // width of 640 is kept.
    t.AddComponent<RectTransform>().SetFixed({0, 0}, {640, 100});
    auto& popup = t.AddComponent<UIWPopupItemUpgrade>();
    popup.maxDistance = 0;
    GameObject& header = game.CreateTemplate("Header", &t.transform());
    popup.header = &header.AddComponent<RectTransform>();
    // The 60 set here is the header's share of the total height that the height test expects.
    popup.header->SetFixed({0.5f, 1}, {600, 60});
    popup.textHeader = &header.AddComponent<Text>();
    GameObject& items = game.CreateTemplate("Items", &t.transform());
    items.AddComponent<RectTransform>();
    popup.itemsLayout = &items.AddComponent<VerticalLayoutGroup>();
    popup.itemsParent = &items;
    GameObject& close = game.CreateTemplate("Close", &t.transform());
    close.AddComponent<RectTransform>();
    popup.closeButton = &close.AddComponent<Button>();
    popup.rowTemplate = &row;
    // The controller returns a more general popup type, so the cast checks that the live copy is
    // the expected one. A failed cast is recorded but does not stop the test before the
    // dereference.
    auto* opened = dynamic_cast<UIWPopupItemUpgrade*>(controller->CreateWorldPopup(t, {0, 0, 0}));
    EXPECT_NE(opened, nullptr);
    return *opened;
  }

  static std::vector<std::string> Lines(const UIWPopupItemUpgradeItem& row) {
    std::vector<std::string> out;
    // Lines a row does not need are switched off rather than removed, so only active ones count as
    // shown. Each is written as label, current value, arrow and next value.
    for (const auto& line : row.itemStatBonuses)
      if (line->gameObject().activeSelf())
        out.push_back(line->textStat->text + " " + line->textValueCurrent->text + " -> " + line->textValueNext->text);
    return out;
  }

  /// How many interstitial requests reached the ads service, by placement.
  int Requests(const std::string& placement) {
    int n = 0;
    // Events may still be waiting to be sent when a test looks, so the flushed and the pending
    // ones are counted together.
    std::vector<AnalyticsEvent> events = analytics->flushed;
    events.insert(events.end(), analytics->pending.begin(), analytics->pending.end());
    for (const auto& e : events) {
      if (e.name != "video_ads_available") continue;
      // The parameters are searched instead of read by key, so an event without a placement is
      // passed over and does not throw.
      for (const auto& [key, value] : e.params)
        if (key == "placement" && value == AnalyticsValue(placement)) ++n;
    }
    return n;
  }

  MemoryAnalytics* analytics = nullptr;
  AllAds* ads = nullptr;
};

TEST_F(ItemUpgradePopupTest, ALevelOneAxeAgainstTheLevelZeroOneListsChopDamageAndChopSpeedOnly) {
  const PlayerItemData worn = Axe(0), next = Axe(1);
  EXPECT_EQ(UIWPopupItemUpgradeItem::GetBonusStatsStrings(&worn, next),
            (std::vector<Info>{{"Chop Damage", 2, 4}, {"Chop Speed", 0, 0.1f}}));

  UIWPopupItemUpgrade& popup = Open(RowTemplate(3));
  popup.AddNewItem(&worn, next);
  ASSERT_EQ(popup.items.size(), 1u);
  const UIWPopupItemUpgradeItem& row = *popup.items[0];
  // The multiplier is shown as the plain number 0.1, not as a percentage.
  EXPECT_EQ(Lines(row), (std::vector<std::string>{"Chop Damage 2 -> 4", "Chop Speed 0 -> 0.1"}));
  EXPECT_EQ(row.imageToolIcon->emoji, "🪓");
  EXPECT_EQ(row.textToolName->text, "Bronze Axe");
  EXPECT_EQ(row.textCurrentLevel1->text, "1");
  // Two texts show the offered item's level: the bare number and the same number after the word
  // LEVEL.
  EXPECT_EQ(row.textCurrentLevel2->text, "LEVEL 1");
  // The axe costs 15 Oak and 10 Stone, but a row has a single price item, which shows the first
  // entry of the list.
  EXPECT_EQ(row.resourceItem->imageIcon->emoji, "🌳") << "the first requirement";
  EXPECT_EQ(row.resourceItem->textAmount->text, "15");
}

TEST_F(ItemUpgradePopupTest, AnEmptySlotComparesFromZeroAndTheZeroStatsAreLeftOut) {
  const PlayerItemData next = Axe(0);
  EXPECT_EQ(UIWPopupItemUpgradeItem::GetBonusStatsStrings(nullptr, next), (std::vector<Info>{{"Chop Damage", 0, 2}}));
  // Every label of both records is listed before the zero ones are dropped, in order.
  UnitStats a, b;
  // One record has only armor and the other only damage, so each of the two stats is zero on
  // exactly one side.
  a.armor = 1;
  b.attackDamage = 3;
  std::vector<Info> all = UIWPopupItemUpgradeItem::GetInfo(a, b);
  ASSERT_EQ(all.size(), 8u);
  // An entry is dropped only when both its values are zero, so Armor stays although it falls from
  // 1 to 0. The order is that of GetInfo, with Damage first even though armor was set first.
  EXPECT_EQ(UIWPopupItemUpgradeItem::RemoveZeroValues(all), (std::vector<Info>{{"Damage", 0, 3}, {"Armor", 1, 0}}));
}

TEST_F(ItemUpgradePopupTest, ARowWithMoreBonusesThanLinesShowsAsManyAsItHasLines) {
  const PlayerItemData next = RichSword();
  std::vector<Info> bonuses = UIWPopupItemUpgradeItem::GetBonusStatsStrings(nullptr, next);
  ASSERT_EQ(bonuses.size(), 5u);
  UIWPopupItemUpgrade& popup = Open(RowTemplate(3));
  popup.AddNewItem(nullptr, next);
  // Absolute bonuses come before multipliers, so the three lines go to the two absolute stats and
  // the damage multiplier. The critical chance and the chop damage come fourth and fifth and find
  // no line.
  EXPECT_EQ(Lines(*popup.items[0]),
            (std::vector<std::string>{"Damage 0 -> 10", "Health 0 -> 5", "Damage 0 -> 0.35"}));

  // A shorter list later hides the lines it does not fill.
  popup.Clear();
  const PlayerItemData worn = Axe(0);
  popup.AddNewItem(&worn, Axe(1));
  // This comparison has two bonuses for three lines, so the third line must be hidden and not keep
  // the template's state.
  EXPECT_EQ(Lines(*popup.items[0]).size(), 2u);
}

TEST_F(ItemUpgradePopupTest, ValuesAreWrittenInTheirShortestDecimalForm) {
  struct Case {
    float value;
    const char* text;
  };
  // The inputs are floats that have no exact binary form: 0.1f is really about 0.1000000015, and
  // the products with 100 may carry rounding noise. Negative zero is included because plain
  // formatting would write it as "-0".
  for (const Case& c : {Case{2, "2"}, Case{0.1f, "0.1"}, Case{0.15f * 100, "15"}, Case{0.35f, "0.35"},
                        Case{-0.0f, "0"}, Case{1.5f, "1.5"}, Case{0.05f * 100, "5"}})
    EXPECT_EQ(UIWPopupItemUpgradeItem::FormatValue(c.value), c.text) << c.value;
}

TEST_F(ItemUpgradePopupTest, TheHeightIsTheHeaderPlusEightyPlusTheRows) {
  UIWPopupItemUpgrade& popup = Open(RowTemplate(2, 150));
  popup.SetHeader("Smithy");
  EXPECT_EQ(popup.textHeader->text, "Smithy");
  const float width = popup.rectTransform->rect().width;
  const PlayerItemData worn = Axe(0), next = Axe(1);
  for (int rows = 1; rows <= 3; ++rows) {
    popup.AddNewItem(&worn, next);
    // The total is checked after each row: 290 with one, 440 with two and 590 with three, so a
    // height that is only right for the final count fails.
    EXPECT_FLOAT_EQ(popup.rectTransform->rect().height, 60 + 80 + 150.0f * rows);
  }
  popup.Clear();
  EXPECT_TRUE(popup.items.empty());
  // With no rows left, the header and the fixed 80 remain, which makes 140.
  EXPECT_FLOAT_EQ(popup.rectTransform->rect().height, 60 + 80);
  EXPECT_FLOAT_EQ(popup.rectTransform->rect().width, width);
}

TEST_F(ItemUpgradePopupTest, ARowsButtonsRaiseThePopupsNotificationsWithTheOfferedItem) {
  UIWPopupItemUpgrade& popup = Open(RowTemplate(2));
  std::vector<std::string> bought, free;
  // The handlers write into local vectors by reference, so they may run only while this test's
  // scope is alive.
  popup.OnUpgrade.Add([&](const PlayerItemData& item) { bought.push_back(item.Name()); });
  popup.OnUpgradeFree.Add([&](const PlayerItemData& item) { free.push_back(item.Name()); });
  const PlayerItemData worn = Axe(0);
  popup.AddNewItem(&worn, Axe(1));
  popup.AddNewItem(nullptr, RichSword());
  // The paid button is used on the second row and the free one on the first. A notification sent
  // from the wrong row or through the wrong event would therefore show the wrong name. What
  // arrives is the offered item, never the worn one.
  popup.items[1]->buttonUpgrade->onClick.Invoke();
  popup.items[0]->buttonUpgradeFree->onClick.Invoke();
  EXPECT_EQ(bought, std::vector<std::string>{"Golden Sword"});
  EXPECT_EQ(free, std::vector<std::string>{"Bronze Axe"});

  // Closed: the notifications are gone with it.
  Handle<UIWPopupItemUpgrade> handle(&popup);
  // After the next frame the reference `popup` no longer refers to a living object. Only the
  // handle may be tested then, and it turns false once its target is gone.
  popup.closeButton->onClick.Invoke();
  Frames(1);
  EXPECT_FALSE(handle);
}

TEST_F(ItemUpgradePopupTest, EveryDestroyedRowAsksForTheClosingInterstitial) {
  UIWPopupItemUpgrade& popup = Open(RowTemplate(2));
  const PlayerItemData worn = Axe(0);
  popup.AddNewItem(&worn, Axe(1));
  popup.AddNewItem(nullptr, RichSword());
  // The name is read while the row exists. All rows are made from the same template and share it,
  // so this one placement counts the requests of each row.
  const std::string placement = "popup_close_" + popup.items[0]->name();
  Frames(1);
  EXPECT_EQ(Requests(placement), 0);
  // The requests come from the destruction of the rows, one for each, and not from the clearing
  // itself. Closing the popup further down has the same effect on the row it still holds, which
  // raises the count from 2 to 3.
  popup.Clear();  // two rows go
  Frames(1);
  EXPECT_EQ(Requests(placement), 2);
  popup.AddNewItem(nullptr, RichSword());
  popup.Close();  // the last row goes with the popup
  Frames(1);
  EXPECT_EQ(Requests(placement), 3);
}

TEST_F(ItemUpgradePopupTest, ThePopupStaysWholeOnTheScreenWhereverItsWorldPointIs) {
  UIWPopupItemUpgrade& popup = Open(RowTemplate(2, 150));
  const PlayerItemData worn = Axe(0);
  for (int i = 0; i < 3; ++i) popup.AddNewItem(&worn, Axe(1));  // 640 x 590
  // The limits are taken from the rectangle of the popup's parent, because the anchored position
  // below is measured inside it.
  const Rect screen = popup.rectTransform->transform().parent()->gameObject().GetComponent<RectTransform>()->rect();
  camera->transform().SetPosition({0, 0, -10});
  // World points beyond the left and upper edges, beyond the right and lower ones, and ahead.
  for (Vec3 point : {Vec3{-40, 30, 10}, Vec3{40, -30, 10}, Vec3{0, 0, 10}}) {
    // The same popup is placed again for each point, so its size stays 640 by 590 and only the
    // position changes.
    popup.Init(point, point);
    Frames(1);
    const Vec2 at = popup.rectTransform->anchoredPosition();
    const Vec2 size = popup.rectTransform->rect().size();
    const Vec2 pivot = popup.rectTransform->pivot();
    // The anchored position is where the pivot lies, so the left edge is found by going back by
    // the pivot's share of the width. With a pivot of 0.5 and a width of 640, x must be at least
    // 320. The other three edges follow the same way, and 0.01 allows for float rounding.
    EXPECT_GE(at.x - pivot.x * size.x, -0.01f) << point.x;
    EXPECT_LE(at.x + (1 - pivot.x) * size.x, screen.width + 0.01f) << point.x;
    EXPECT_GE(at.y - pivot.y * size.y, -0.01f) << point.y;
    EXPECT_LE(at.y + (1 - pivot.y) * size.y, screen.height + 0.01f) << point.y;
  }
}

// ---- tools tab ------------------------------------------------------------------------------

class ToolsTabTest : public UIGameTest {
 protected:
  ToolsTabTest() { MakeCanvas(); }

  UIToolsTab& Tab() {
    // The entry's size of 300 by 100 is the base for the tab sizes the tests expect.
    GameObject& item = game.CreateTemplate("Tool");
    item.AddComponent<RectTransform>().SetFixed({0.5f, 0.5f}, {300, 100});
    auto& tool = item.AddComponent<UIToolItem>();
    GameObject& icon = game.CreateTemplate("Icon", &item.transform());
    icon.AddComponent<RectTransform>();
    tool.imageIcon = &icon.AddComponent<Image>();
    GameObject& lvl = game.CreateTemplate("Lvl", &item.transform());
    lvl.AddComponent<RectTransform>();
    tool.textLvl = &lvl.AddComponent<Text>();
    GameObject& tab = game.CreateObject("ToolsTab", &controller->transform());
    // The tab stays inactive until its children and its entry template are in place, since it
    // needs them when it starts.
    tab.SetActive(false);
    // The tab starts at 10 by 10, so a size found later can only come from SetTools.
    tab.AddComponent<RectTransform>().SetFixed({0, 1}, {10, 10});
    // No reference to these two children is handed to the tab, so their names have to stay as they
    // are. Only the background gets an image.
    for (const char* child : {"Background", "Items"}) {
      GameObject& c = game.CreateObject(child, &tab.transform());
      c.AddComponent<RectTransform>().SetStretch();
      if (std::string(child) == "Background") c.AddComponent<Image>();
    }
    auto& t = tab.AddComponent<UIToolsTab>();
    t.toolItemTemplate = &tool;
    tab.SetActive(true);
    return t;
  }
};

TEST_F(ToolsTabTest, ThreeToolsWithIconsMakeAVerticalTabOf330By360WithTheirLevelsFromOne) {
  UIToolsTab& tab = Tab();
  tab.SetTools({{"🗡️", 0}, {"🪓", 1}, {"⛏️", 3}});
  ASSERT_EQ(tab.items.size(), 3u);
  EXPECT_FLOAT_EQ(tab.rectTransform->rect().width, 330);
  // One entry gives a height of 130, as the next test shows, and three give 360, so each further
  // entry adds 115: its own 100 and a gap of 15.
  EXPECT_FLOAT_EQ(tab.rectTransform->rect().height, 360);
  std::vector<std::string> shown;
  for (const auto& item : tab.items) shown.push_back(item->imageIcon->emoji + " " + item->textLvl->text);
  // Levels are stored from 0 and shown from 1, so the stored 3 reads "Lv 4".
  EXPECT_EQ(shown, (std::vector<std::string>{"🗡️ Lv 1", "🪓 Lv 2", "⛏️ Lv 4"}));
}

TEST_F(ToolsTabTest, AnItemWithoutAnIconIsNeverShown) {
  UIToolsTab& tab = Tab();
  tab.SetTools({{"", 2}, {"🪓", 1}, {"", 0}});
  // The only tool with an icon stands second in the list but becomes entry 0, so positions in
  // `items` need not match those in the list given.
  ASSERT_EQ(tab.items.size(), 1u);
  EXPECT_EQ(tab.items[0]->imageIcon->emoji, "🪓");
  EXPECT_EQ(tab.items[0]->textLvl->text, "Lv 2");
  // The entries left out take no space either: the height is that of a single entry.
  EXPECT_FLOAT_EQ(tab.rectTransform->rect().height, 130);
  // The entries follow the list: fewer tools remove entries, more add them again.
  tab.SetTools({});
  // An empty list is valid and removes all entries; the tab can be filled again afterwards.
  EXPECT_TRUE(tab.items.empty());
  tab.SetTools({{"🗡️", 0}, {"⛏️", 0}});
  EXPECT_EQ(tab.items.size(), 2u);
}

}  // namespace
}  // namespace isle::test
