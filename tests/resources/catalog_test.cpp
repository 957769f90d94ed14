/*
 * Checks how the resource catalogue answers lookups by kind and by index, what it logs when an
 * entry is missing, and that the shipped catalogue data is complete. Most catalogue tests build a
 * small one through a template and read the captured log next to the returned value, because a
 * failed lookup shows in both. The last two tests turn to inventories: amounts pass through to the
 * store inside, and copies of lists, stores or whole templates must not share contents with their
 * source.
 */
#include <gtest/gtest.h>

#include "game_registration.h"
#include "platform/core/Game.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"
#include "resources/InventoryModule.h"
#include "resources/ResourcesManager.h"

namespace isle {
namespace {

using enum ResourceType;

class CatalogTest : public ::testing::Test {
 protected:
  // The types are registered before any test creates a component or loads a template. Capturing
  // keeps log lines readable through Lines(), which the tests use to count failed lookups.
  CatalogTest() {
    RegisterGameTypes(game.types());
    game.log().SetCapture(true);
    game.log().SetQuiet(true);
  }
  // The entries are put into the template before it is instantiated, so the live copy already
  // holds them when it comes to life and registers itself.
  ResourcesManager& Manager(std::vector<ResourceInfo> entries) {
    GameObject& o = game.CreateTemplate("Catalog");
    o.AddComponent<ResourcesManager>().resourceInfo = std::move(entries);
    return game.Instantiate(*o.GetComponent<ResourcesManager>());
  }
  Game game;
};

TEST_F(CatalogTest, RegistersAsThePersistentInstanceAndADuplicateGoes) {
  ResourcesManager& first = Manager({{Oak, "a", "m", {}}});
  EXPECT_EQ(ResourcesManager::Instanse(game), &first);
  ResourcesManager& second = Manager({{Palm, "b", "n", {}}});
  // No frame has run since the second one was made, so a duplicate gives way during its own
  // creation and the first stays registered.
  EXPECT_FALSE(second.IsAlive());
  EXPECT_EQ(ResourcesManager::Instanse(game), &first);
}

TEST_F(CatalogTest, LookupsOfAMissingKindWriteTheLineAndGiveNone) {
  ResourcesManager& m = Manager({{Oak, "🌳", "Icon_Oak", {}}});
  EXPECT_EQ(m.GetIconSprite(Oak), "🌳");
  EXPECT_EQ(m.GetIconMaterial(Oak), "Icon_Oak");
  EXPECT_TRUE(game.log().Lines().empty());

  struct Case {
    ResourceType kind;
    const char* line;
  };
  // Stone is a real kind that this catalogue lacks, while 77 has no enumerator and therefore
  // appears in the line as its bare number.
  for (const Case& c : {Case{Stone, "ResourceManager : does not contain *Stone*"},
                        Case{static_cast<ResourceType>(77), "ResourceManager : does not contain *77*"}}) {
    game.log().ClearLines();
    EXPECT_EQ(m.GetIconSprite(c.kind), "");
    EXPECT_EQ(m.GetIconMaterial(c.kind), "");
    EXPECT_EQ(m.GetTemplatePickable(c.kind), nullptr);
    EXPECT_EQ(m.GetInfo(c.kind), nullptr);
    // Four lookups must give four lines, one each. A lookup that called another logging lookup
    // inside would raise the count.
    ASSERT_EQ(game.log().Lines().size(), 4u);
    for (const LogLine& l : game.log().Lines()) EXPECT_EQ(l.text, c.line);
  }
}

TEST_F(CatalogTest, IndexLookupsOutOfRangeGiveNothing) {
  ResourcesManager& m = Manager({{Oak, "", "", {}}, {GoldCoin, "", "", {}}});
  struct Case {
    int index;
    ResourceType kind;
    const char* line;
  };
  // With two entries the valid indexes are 0 and 1, so -1 and 2 test the values just outside
  // either end.
  for (const Case& c : {Case{0, Oak, nullptr}, Case{1, GoldCoin, nullptr},
                        Case{-1, Nothing, "ResourceManager : does not contain index *-1*"},
                        Case{2, Nothing, "ResourceManager : does not contain index *2*"}}) {
    game.log().ClearLines();
    EXPECT_EQ(m.GetNameByIndex(c.index), c.kind) << c.index;
    if (c.line) {
      ASSERT_EQ(game.log().Lines().size(), 1u);
      EXPECT_EQ(game.log().Lines()[0].text, c.line);
    } else {
      EXPECT_TRUE(game.log().Lines().empty());
    }
  }
  // The list follows the catalogue's order and gives every kind an amount of 1.
  EXPECT_EQ(m.GetAllResources(), (std::vector<ResourceBase>{{Oak, 1}, {GoldCoin, 1}}));
}

TEST_F(CatalogTest, TheShippedCatalogCoversEveryKindWithIconsAndPickables) {
  GameObject* t = game.scenes().Template("ResourcesManager");
  // If the template cannot be found, the last log line is printed as the likely reason.
  ASSERT_NE(t, nullptr) << (game.log().Lines().empty() ? "" : game.log().Lines().back().text);
  ResourcesManager& m = game.Instantiate(*t->GetComponent<ResourcesManager>());
  // A new ResourceType value fails here until the catalogue gives it an icon, a material named
  // Icon_ plus the kind, and a pickable template named Pickable_ plus the kind.
  for (ResourceType kind : EnumValues<ResourceType>()) {
    if (kind == Nothing) continue;
    const ResourceInfo* info = m.GetInfo(kind);
    ASSERT_NE(info, nullptr) << EnumName(kind);
    EXPECT_FALSE(info->iconSprite.empty()) << EnumName(kind);
    EXPECT_EQ(info->iconMaterial, "Icon_" + std::string(EnumName(kind)));
    GameObject* pickable = m.GetTemplatePickable(kind);
    ASSERT_NE(pickable, nullptr) << EnumName(kind);
    EXPECT_EQ(pickable->name(), "Pickable_" + std::string(EnumName(kind)));
  }
  // One less than the number of enumerators, because Nothing has no entry.
  EXPECT_EQ(m.GetAllResources().size(), EnumCount<ResourceType>() - 1);
  EXPECT_TRUE(game.log().Lines().empty());
}

TEST_F(CatalogTest, InventoryForwardsToItsStoreAndCopiesAreIndependent) {
  GameObject& o = game.CreateObject("Player");
  InventoryModule& inv = o.AddComponent<PlayerInventoryModule>();
  inv.AddAmount(ResourceBase(Oak, 3));
  inv.AddAmount(std::vector<ResourceBase>{{Stone, 2}, {Oak, 1}});
  EXPECT_EQ(inv.GetAmount(Oak), 4);
  // Only the kind of the argument counts here; its amount of 99 is ignored.
  EXPECT_EQ(inv.GetAmount(ResourceBase(Stone, 99)), 2);
  // Removal of a list is all or nothing. One Oak is available but three Stone are not, so neither
  // is taken, which the next line confirms by still finding all four Oak.
  EXPECT_FALSE(inv.RemoveAmount(std::vector<ResourceBase>{{Oak, 1}, {Stone, 3}}));
  EXPECT_TRUE(inv.RemoveAmount(ResourceBase(Oak, 4)));
  EXPECT_EQ(inv.TotalAmount(), 2);

  std::vector<ResourceBase> copies = inv.ResourcesCopy();
  copies[0].amount = 50;
  ResourceStore storeCopy = inv.ResourceStoreCopy();
  storeCopy.AddAmount(ResourceBase(Stone, 5));
  // Oak stays in the list with amount 0 after being used up, so Stone keeps index 1 below.
  EXPECT_EQ(inv.Resources()[0].amount, 0);
  EXPECT_EQ(inv.GetAmount(Stone), 2);
  inv.Resources()[1].amount = 9;  // the live list
  EXPECT_EQ(inv.GetAmount(Stone), 9);
  inv.Clear();
  EXPECT_EQ(inv.TotalAmount(), 0);
}

TEST_F(CatalogTest, AnInventoryPresetInLevelDataIsCopiedWithItsContents) {
  GameObject& t = game.CreateTemplate("Chest");
  InventoryModule& original = t.AddComponent<InventoryModule>();
  original.resourceStore.resourcesList = {{Board, 3}, {Paper, 1}};
  InventoryModule& copy = game.Instantiate(original);
  EXPECT_EQ(copy.GetAmount(Paper), 1);
  // The copy goes from 3 to 4 while the template stays at 3, so later copies of the chest start
  // with the same contents.
  copy.AddAmount(ResourceBase(Board, 1));
  EXPECT_EQ(copy.GetAmount(Board), 4);
  EXPECT_EQ(original.resourceStore.resourcesList[0].amount, 3);
}

}  // namespace
}  // namespace isle
