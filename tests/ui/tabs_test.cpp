/*
 * Feeds resource lists to the canvas tab and the world tab and checks what they show, how large
 * they become and where their items sit. The fixture gives the canvas, the catalog that pairs a
 * kind with its emoji and sprite, and a builder for a canvas tab; the world tests build their own
 * tabs. A test activates a tab after its settings are filled in, calls SetResources, and reads
 * items, sizes and positions back. Cases that compare item rectangles run a frame first. The items
 * are kept between calls, so several tests depend on the order of their SetResources calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "resources/ResourcesManager.h"
#include "ui/GameUIResourcesTab.h"
#include "ui/UIResourcesTab.h"
#include "ui_fixture.h"

namespace isle::test {
namespace {

using enum ResourceType;

class TabsTest : public UIGameTest {
 protected:
  TabsTest() {
    MakeCanvas();
    GameObject& catalog = game.CreateObject("Catalog");
    // The catalog stays inactive until its list is filled, so that start-up work tied to
    // activation finds the entries complete. CanvasTab and the world tests build their tabs in the
    // same order.
    catalog.SetActive(false);
    catalog.AddComponent<ResourcesManager>().resourceInfo = {
        {Oak, "🌳", "Icon_Oak", {}}, {Stone, "🪨", "Icon_Stone", {}}, {Iron, "⛓", "Icon_Iron", {}}};
    catalog.SetActive(true);
  }

  /// A canvas tab with the default settings and an item template of 300 × 100.
  UIResourcesTab& CanvasTab(bool lockTabSize = false, UITabLayoutType layout = UITabLayoutType::Vertical) {
    GameObject& item = game.CreateTemplate("Item");
    item.AddComponent<RectTransform>().SetFixed({0.5f, 0.5f}, {300, 100});
    GameObject& icon = game.CreateTemplate("Icon", &item.transform());
    icon.AddComponent<RectTransform>();
    GameObject& amount = game.CreateTemplate("Amount", &item.transform());
    amount.AddComponent<RectTransform>();
    UIResourceItem& ri = item.AddComponent<UIResourceItem>();
    // These pointers name the template's own children. Each item made from the template must end
    // up with pointers to its own copies, or the slots could not show different emojis and amounts
    // as the tests expect.
    ri.imageIcon = &icon.AddComponent<Image>();
    ri.textAmount = &amount.AddComponent<Text>();

    GameObject& tab = game.CreateObject("Tab", &controller->transform());
    tab.SetActive(false);
    // The 10 × 10 start size differs from every size the layout can give, so a locked tab that
    // still measures 10 × 10 was plainly left alone.
    tab.AddComponent<RectTransform>().SetFixed({1, 1}, {10, 10});
    // The tab is given no pointer to these children, although tests later read its itemsParent.
    // Both must exist under these names before the tab is activated.
    for (const char* child : {"Background", "Items"}) {
      GameObject& c = game.CreateObject(child, &tab.transform());
      c.AddComponent<RectTransform>().SetStretch();
      if (std::string(child) == "Background") c.AddComponent<Image>();
    }
    UIResourcesTab& t = tab.AddComponent<UIResourcesTab>();
    t.templateItem = &ri;
    t.lockTabSize = lockTabSize;
    t.layoutType = layout;
    tab.SetActive(true);
    return t;
  }

  // Joins icon and amount, so Oak with 5 reads "🌳5" and one comparison covers kind, amount and
  // slot order. An item without an icon or a text would be dereferenced as null.
  static std::vector<std::string> Texts(const UIResourcesTab& tab) {
    std::vector<std::string> out;
    for (const auto& item : tab.items) out.push_back(item->imageIcon->emoji + item->textAmount->text);
    return out;
  }
};

TEST_F(TabsTest, TheCanvasTabReusesItsItemsAndOnlyRewritesWhatChanged) {
  UIResourcesTab& tab = CanvasTab();
  tab.SetResources({{Oak, 5}, {Stone, 3}, {Iron, 0}});
  ASSERT_EQ(tab.items.size(), 3u);
  EXPECT_EQ(Texts(tab), (std::vector<std::string>{"🌳5", "🪨3", "⛓0"})) << "amount 0 is shown like any other";
  EXPECT_EQ(tab.rectTransform->rect().size(), (Vec2{330, 360}));
  // Raw addresses serve for identity checks alone, since before[0] dangles once its item is
  // destroyed. The handle beside them can still be asked then, because it turns false.
  std::vector<UIResourceItem*> before{tab.items[0].get(), tab.items[1].get(), tab.items[2].get()};
  Handle<UIResourceItem> first = tab.items[0];

  // Only the amount changes in slot 1: the icon is not touched (a marker shows it).
  tab.items[1]->imageIcon->emoji = "marker";
  tab.SetResources({{Oak, 6}, {Stone, 4}, {Iron, 0}});
  EXPECT_EQ(Texts(tab), (std::vector<std::string>{"🌳6", "marker4", "⛓0"}));
  EXPECT_EQ(tab.items[0].get(), before[0]) << "same count: same items";

  // Three entries to two: the first item goes, the other two show the new entries.
  tab.SetResources({{Iron, 7}, {Oak, 1}});
  // Items are dropped from the front: before[1], which showed Stone, now takes Iron, and
  // before[2], which showed Iron, takes Oak. Both kinds changed, so both icons are rewritten and
  // the marker from the previous step disappears.
  ASSERT_EQ(tab.items.size(), 2u);
  EXPECT_FALSE(first) << "the first item was destroyed";
  EXPECT_EQ(tab.items[0].get(), before[1]);
  EXPECT_EQ(tab.items[1].get(), before[2]);
  EXPECT_EQ(Texts(tab), (std::vector<std::string>{"⛓7", "🌳1"})) << "a changed kind changes the icon";
  EXPECT_EQ(tab.rectTransform->rect().size(), (Vec2{330, 245}));

  // With padding p = 15 and spacing s = 15, n items need 100n + 15(n - 1) + 30. For n = 0 the
  // formula gives 30 - 15 = 15, and the width stays 300 + 30 = 330.
  tab.SetResources({});
  EXPECT_TRUE(tab.items.empty());
  EXPECT_EQ(tab.rectTransform->rect().size(), (Vec2{330, 15})) << "w + 2p by 2p - s";
}

TEST_F(TabsTest, TheTabSizeFollowsTheLayoutUnlessLocked) {
  struct Case {
    UITabLayoutType layout;
    bool locked;
    int count;
    Vec2 size;
  };
  // Three items in a column are 3·100 + 2·15 + 30 = 360 high; three in a row are 3·300 + 2·15 + 30
  // = 960 wide and 100 + 30 = 130 high. The empty row keeps its height of 130, just as the empty
  // column keeps its width.
  for (const Case& c : {Case{UITabLayoutType::Vertical, false, 3, {330, 360}},
                        Case{UITabLayoutType::Horizontal, false, 3, {960, 130}},
                        Case{UITabLayoutType::Horizontal, false, 0, {15, 130}},
                        Case{UITabLayoutType::Vertical, true, 3, {10, 10}}}) {
    SCOPED_TRACE(c.count);
    UIResourcesTab& tab = CanvasTab(c.locked, c.layout);
    // Equal kinds are not merged: three Oak entries count as three items.
    std::vector<ResourceBase> entries(c.count, ResourceBase{Oak, 1});
    tab.SetResources(entries);
    EXPECT_EQ(tab.rectTransform->rect().size(), c.size);
    // The direction has to follow layoutType even when the list is empty or the size is locked.
    EXPECT_EQ(tab.itemsParent->GetComponent<LayoutGroup>()->isVertical(), c.layout == UITabLayoutType::Vertical);
    game.Destroy(tab.gameObject());
  }
}

TEST_F(TabsTest, ATabWithAMaximumLengthShrinksItsWholeListEvenlyToIt) {
  // The fixture's items are 300 x 100, 15 apart, 15 from the edges: n of them make a column
  // 115n + 15 long and a row 315n + 15 long.
  struct Case {
    const char* what;
    UITabLayoutType layout;
    int count;
    float maxLength;
    float scale;
  };
  // The expected scale is the limit divided by the natural length, never above 1, and a limit of 0
  // means none. Six items are 705 long and stay so without a limit; three are 360 long, so a limit
  // of 360 leaves them alone and 240 gives 2/3.
  for (const Case& c : {Case{"no limit", UITabLayoutType::Vertical, 6, 0, 1},
                        Case{"a column under its limit", UITabLayoutType::Vertical, 2, 250, 1},
                        Case{"a column just at it", UITabLayoutType::Vertical, 3, 360, 1},
                        Case{"a column over it", UITabLayoutType::Vertical, 3, 240, 240 / 360.f},
                        Case{"a long column", UITabLayoutType::Vertical, 13, 619, 619 / 1510.f},
                        Case{"a row over it", UITabLayoutType::Horizontal, 3, 480, 0.5f}}) {
    SCOPED_TRACE(c.what);
    UIResourcesTab& tab = CanvasTab(false, c.layout);
    // The limit is set on a tab that is already active, so it has to come before SetResources,
    // which does the fitting.
    tab.maxLength = c.maxLength;
    tab.SetResources(std::vector<ResourceBase>(c.count, ResourceBase{Oak, 1}));
    Frames(1);
    EXPECT_FLOAT_EQ(tab.fitScale, c.scale);
    // Both axes take the same factor, not just the limited one: the column of 330 × 360 held to
    // 240 becomes 220 × 240.
    const Vec2 natural = TabSize(c.layout, c.count, {300, 100}, 15, 15);
    const Vec2 size = tab.rectTransform->rect().size();
    EXPECT_NEAR(size.x, natural.x * c.scale, 1e-3f);
    EXPECT_NEAR(size.y, natural.y * c.scale, 1e-3f);
    if (c.maxLength > 0) {
      EXPECT_LE(c.layout == UITabLayoutType::Vertical ? size.y : size.x, c.maxLength + 1e-3f);
    }

    // On the screen every item is shrunk by the same factor and lies inside the tab, the first
    // one its shrunk margin from the tab's leading edge.
    const Rect box = tab.rectTransform->worldRect();
    // size.x already contains the fit, so the quotient holds the canvas scale alone. The checks
    // below can then multiply by c.scale without counting the fit twice.
    const float unit = box.width / size.x;  // screen pixels per canvas unit
    ASSERT_EQ(tab.items.size(), static_cast<size_t>(c.count));
    for (const auto& item : tab.items) {
      const Rect r = item->rectTransform->worldRect();
      EXPECT_NEAR(r.width, 300 * c.scale * unit, 1e-2f);
      EXPECT_NEAR(r.height, 100 * c.scale * unit, 1e-2f);
      EXPECT_GE(r.xMin(), box.xMin() - 1e-2f);
      EXPECT_LE(r.xMax(), box.xMax() + 1e-2f);
      EXPECT_GE(r.yMin(), box.yMin() - 1e-2f);
      EXPECT_LE(r.yMax(), box.yMax() + 1e-2f);
    }
    const Rect first = tab.items.front()->rectTransform->worldRect();
    EXPECT_NEAR(first.xMin() - box.xMin(), 15 * c.scale * unit, 1e-2f);
    if (c.count > 1) {
      const Rect second = tab.items[1]->rectTransform->worldRect();
      // Rows run downwards, so y falls from one to the next and the distance needs abs. In a row
      // the difference keeps its sign, which also proves that the second item lies to the right of
      // the first.
      const float pitch = c.layout == UITabLayoutType::Vertical ? std::abs(second.yMin() - first.yMin())
                                                                : second.xMin() - first.xMin();
      EXPECT_NEAR(pitch, (c.layout == UITabLayoutType::Vertical ? 115 : 315) * c.scale * unit, 1e-2f);
    }
    game.Destroy(tab.gameObject());
  }
}

TEST_F(TabsTest, ALimitedTabIsFittedAgainWhenItsItemCountChanges) {
  UIResourcesTab& tab = CanvasTab();
  tab.maxLength = 360;
  struct Step {
    int count;
    float scale;
  };
  // Up over the limit, further, and back under it: the column is always within 360.
  for (const Step& s : {Step{2, 1}, Step{4, 360 / 475.f}, Step{6, 360 / 705.f}, Step{3, 1}, Step{1, 1}}) {
    SCOPED_TRACE(s.count);
    // Four items are 475 long and six are 705, so both are shrunk to 360. Three are exactly 360
    // and one is 130, so the scale must return to 1 instead of keeping the last shrink.
    tab.SetResources(std::vector<ResourceBase>(s.count, ResourceBase{Stone, s.count}));
    Frames(1);
    EXPECT_FLOAT_EQ(tab.fitScale, s.scale);
    // The fit is applied as a scale on the items' parent, while the tab's own rectangle is made
    // smaller to match. The two must agree, or the items would spill out or leave a gap.
    EXPECT_FLOAT_EQ(tab.itemsParent->transform().localScale().x, s.scale);
    EXPECT_NEAR(tab.rectTransform->rect().height, std::min(360.f, 115.f * s.count + 15), 1e-3f);
    EXPECT_EQ(tab.fittedCount, s.count);
  }
  // Same count, new amounts: the fit is left as it is (a marker shows it).
  tab.SetResources(std::vector<ResourceBase>(6, ResourceBase{Stone, 1}));
  // The call before went from one item to six and so made a real fit of 360/705, about 0.511. The
  // marker is set after it and is far enough from that value for a new fit to be noticed.
  tab.fitScale = 0.5f;
  tab.SetResources(std::vector<ResourceBase>(6, ResourceBase{Stone, 2}));
  EXPECT_FLOAT_EQ(tab.fitScale, 0.5f) << "an unchanged count is not fitted again";
}

TEST_F(TabsTest, TheWorldTabCentresItsItemsAndReusesThem) {
  GameObject& item = game.CreateTemplate("WorldItem");
  GameObject& icon = game.CreateTemplate("Icon", &item.transform());
  GameUIResourceItem& wi = item.AddComponent<GameUIResourceItem>();
  wi.spriteIcon = &icon.AddComponent<Image>();
  wi.meshIcon = &icon.AddComponent<Image>();

  GameObject& tabObject = game.CreateObject("WorldTab");
  // The tab starts tilted on all three axes; after activation its z angle must be 0.
  tabObject.transform().SetEulerAngles({10, 30, 25});
  tabObject.SetActive(false);
  game.CreateObject("Background", &tabObject.transform());
  game.CreateObject("Items", &tabObject.transform()).AddComponent<GameUILayout>();
  GameUIResourcesTab& tab = tabObject.AddComponent<GameUIResourcesTab>();
  tab.templateItem = &wi;
  tab.itemSize = 1.2f;
  tab.layoutType = UITabLayoutType::Horizontal;
  tabObject.SetActive(true);
  EXPECT_NEAR(tabObject.transform().eulerAngles().z, 0, 1e-3f) << "kept upright";

  tab.SetResources({{Oak, 3}, {Stone, 2}, {Iron, 1}});
  ASSERT_EQ(tab.items.size(), 3u);
  // Item i of n sits at (i - (n - 1)/2) · itemSize, which for three items of 1.2 gives -1.2, 0 and
  // 1.2. The total of 3.6 is 3 · 1.2, with no padding.
  const float expected[] = {-1.2f, 0, 1.2f};
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(tab.items[i]->transform().localPosition().x, expected[i], 1e-5f);
  EXPECT_EQ(tab.items[1]->spriteIcon->emoji, "🪨");
  EXPECT_EQ(tab.items[1]->meshIcon->sprite, "Icon_Stone");
  EXPECT_FLOAT_EQ(tab.layout->TotalSize(), 3.6f);

  GameUIResourceItem* second = tab.items[1].get();
  tab.SetResources({{Oak, 3}, {Stone, 2}});
  ASSERT_EQ(tab.items.size(), 2u);
  // As on the canvas tab, the first item goes. The former second one moves from 0 to -0.6 and
  // changes from Stone to Oak.
  EXPECT_EQ(tab.items[0].get(), second);
  EXPECT_NEAR(tab.items[0]->transform().localPosition().x, -0.6f, 1e-5f);
  EXPECT_NEAR(tab.items[1]->transform().localPosition().x, 0.6f, 1e-5f);
  EXPECT_EQ(tab.items[0]->spriteIcon->emoji, "🌳");

  // SetLayout moves the existing items at once, without a frame or another SetResources. The
  // offsets pass from x to y, and x has to return to 0.
  tab.layout->SetLayout(UITabLayoutType::Vertical);
  EXPECT_NEAR(tab.items[0]->transform().localPosition().y, -0.6f, 1e-5f) << "child 0 lowest";
  EXPECT_NEAR(tab.items[0]->transform().localPosition().x, 0, 1e-5f);
}

TEST_F(TabsTest, AWorldTabOnAWorldSpaceCanvasKeepsItsItemsApartThroughTheirRectangles) {
  GameObject& item = game.CreateTemplate("WorldItem");
  item.AddComponent<RectTransform>().SetSizeDelta({1, 1});
  GameUIResourceItem& wi = item.AddComponent<GameUIResourceItem>();
  wi.spriteIcon = &item.AddComponent<Image>();

  GameObject& tabObject = game.CreateObject("WorldTab");
  tabObject.transform().SetPosition({5, 3, 0});
  tabObject.SetActive(false);
  tabObject.AddComponent<RectTransform>().SetSizeDelta({3, 1});
  tabObject.AddComponent<Canvas>().renderMode = Canvas::RenderMode::WorldSpace;
  GameObject& items = game.CreateObject("Items", &tabObject.transform());
  // The parent has no size, so the distance between items can come from itemSize alone and not
  // from the width of a container.
  items.AddComponent<RectTransform>().SetSizeDelta({0, 0});
  items.AddComponent<GameUILayout>();
  GameUIResourcesTab& tab = tabObject.AddComponent<GameUIResourcesTab>();
  tab.templateItem = &wi;
  tab.itemSize = 1.5f;
  tabObject.SetActive(true);

  tab.SetResources({{Oak, 3}, {Stone, 2}, {Iron, 1}});
  game.Frame(1.0 / 60);
  ASSERT_EQ(tab.items.size(), 3u);
  // The tab stands at x = 5 and itemSize is 1.5, giving centres 5 - 1.5, 5 and 5 + 1.5. Items 1
  // wide then leave gaps of 0.5; if their rectangles ignored the offsets, all centres would be 5.
  // The layout type is left at its default, which runs along x.
  const float expected[] = {3.5f, 5, 6.5f};
  for (int i = 0; i < 3; ++i) {
    Rect r = tab.items[i]->GetComponent<RectTransform>()->worldRect();
    EXPECT_NEAR(r.center().x, expected[i], 1e-4f) << i;
  }
}

}  // namespace
}  // namespace isle::test
