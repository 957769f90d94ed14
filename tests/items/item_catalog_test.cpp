/*
 * Checks the item catalog and its records: lookup by kind and level, choice of a model for a look,
 * copying, bonus strings, and the data the game ships with. Most tests build a small catalog or a
 * single record by hand, so the expected values can be read in the test itself. The last one loads
 * the shipped template and checks rules that hold across its levels instead of exact numbers. The
 * captured log serves as a second result, since catalogs report entries that are out of place
 * there.
 */
#include <gtest/gtest.h>

#include <set>

#include "game_registration.h"
#include "items/PlayerItemsManager.h"
#include "items/PlayerModel.h"
#include "platform/core/Game.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"
#include "resources/ResourcesManager.h"

namespace isle {
namespace {

using enum PlayerItemType;

// Sets just the name, kind and level. Models, costs and bonuses keep their defaults, and tests
// fill in those they need.
PlayerItemData Item(std::string name, PlayerItemType kind, int level) {
  PlayerItemData d;
  d.itemName = std::move(name);
  d.itemType = kind;
  d.level = level;
  return d;
}

class ItemCatalogTest : public ::testing::Test {
 protected:
  ItemCatalogTest() {
    RegisterGameTypes(game.types());
    game.log().SetCapture(true);
    game.log().SetQuiet(true);
  }
  // The list is put on the template before it is copied, so the catalog has its entries by the
  // time it is created and checks them. Tests rely on this when they read the log straight after
  // the call.
  PlayerItemsManager& Catalog(std::vector<PlayerItemScriptable> treeTools) {
    GameObject& o = game.CreateTemplate("Catalog");
    o.AddComponent<PlayerItemsManager>().treeToolList = std::move(treeTools);
    return game.Instantiate(*o.GetComponent<PlayerItemsManager>());
  }
  PlayerItemModel& ModelTemplate(const std::string& name) {
    return game.CreateTemplate(name).AddComponent<PlayerItemModel>();
  }
  std::vector<std::string> Lines() {
    std::vector<std::string> out;
    for (const auto& l : game.log().Lines()) out.push_back(l.text);
    return out;
  }
  Game game;
};

TEST_F(ItemCatalogTest, LookupReturnsTheCatalogsOwnRecordByLevelAndNothingPastTheEnd) {
  PlayerItemsManager& m = Catalog({{Item("Axe0", TreeTool, 0)}, {Item("Axe1", TreeTool, 1)}, {Item("Axe2", TreeTool, 2)}});
  // This list is filled after creation and still found below, so lookups read the lists as they
  // are at the time of the call.
  m.weaponMeleeList = {{Item("Sword0", WeaponMelee, 0)}};
  ASSERT_EQ(PlayerItemsManager::Instanse(game), &m);
  // The rows cover both ends of the list: with three axes, level 2 is the last one, while 3 and -1
  // give null. Empty lists and an unknown kind give null too, and a range weapon is looked up
  // among the melee weapons.
  struct Case {
    PlayerItemType kind;
    int level;
    const char* expected;  // null: none
  } cases[] = {
      {TreeTool, 0, "Axe0"},      {TreeTool, 2, "Axe2"},      {TreeTool, 3, nullptr},
      {TreeTool, -1, nullptr},    {WeaponMelee, 0, "Sword0"}, {WeaponRange, 0, "Sword0"},
      {StoneTool, 0, nullptr},    {Shield, 0, nullptr},       {static_cast<PlayerItemType>(8), 0, nullptr},
  };
  for (const Case& c : cases) {
    // The look is varied to show that it has no say in which record is returned.
    for (PlayerCharacterType look : EnumValues<PlayerCharacterType>()) {
      const PlayerItemData* got = m.GetItem(c.kind, c.level, look);
      if (!c.expected) {
        EXPECT_EQ(got, nullptr) << static_cast<int>(c.kind) << " " << c.level;
      } else {
        ASSERT_NE(got, nullptr) << c.expected;
        EXPECT_EQ(got->Name(), c.expected);
      }
    }
  }
  // Comparing addresses shows that the catalog hands out its own record and not a copy.
  EXPECT_EQ(m.GetItem(TreeTool, 2, PlayerCharacterType::MaleWhite), &m.treeToolList[2].itemData);
  EXPECT_EQ(PlayerItemsManager::GetItem(m.treeToolList, 1), &m.treeToolList[1].itemData);
  // Neither the well-ordered list nor the failed lookups may write to the log; a missing level is
  // an ordinary answer.
  EXPECT_TRUE(Lines().empty());
}

TEST_F(ItemCatalogTest, ASecondCatalogGoesAndAnEntryOutOfPlaceIsReported) {
  // An entry's level must equal its index. Axe2 sits at index 1 and is reported for its level. The
  // pick sits at index 2 with level 2, which fits, so it is reported for its kind alone.
  PlayerItemsManager& first = Catalog({{Item("Axe0", TreeTool, 0)}, {Item("Axe2", TreeTool, 2)}, {Item("Pick", StoneTool, 2)}});
  EXPECT_EQ(Lines(), (std::vector<std::string>{"PlayerItemsManager : treeToolList entry 1 has level 2",
                                                "PlayerItemsManager : treeToolList entry 2 is of kind StoneTool"}));
  // The second catalog is given up in favour of the first, and the frame lets its removal finish
  // before the objects are counted.
  Catalog({});
  game.Frame(1.0 / 60);
  EXPECT_EQ(PlayerItemsManager::Instanse(game), &first);
  EXPECT_EQ(game.FindObjectsOfType<PlayerItemsManager>().size(), 1u);
}

TEST_F(ItemCatalogTest, ModelForALookFallsBackToTheDefaultModel) {
  PlayerItemModel& base = ModelTemplate("Base");
  PlayerItemModel& maleWhite = ModelTemplate("MW");
  PlayerItemModel& femaleBlack = ModelTemplate("FB");
  PlayerItemData d = Item("Armor", BodyArmor, 0);
  d.model = &base;
  EXPECT_EQ(d.GetModel(PlayerCharacterType::FemaleBlack), &base) << "no specific models at all";
  // From here on the record has specific models, but two of the four entries stay empty. That
  // separates an empty entry from having no specific models at all, which was checked above.
  d.specificModels = SpecificModels{};
  d.specificModels->modelMaleWhite = &maleWhite;
  d.specificModels->modelFemaleBlack = &femaleBlack;
  struct Case {
    PlayerCharacterType look;
    PlayerItemModel* expected;
  } cases[] = {
      {PlayerCharacterType::MaleWhite, &maleWhite},
      {PlayerCharacterType::MaleBlack, &base},  // an empty entry is the default, not the male-white one
      {PlayerCharacterType::FemaleWhite, &base},
      {PlayerCharacterType::FemaleBlack, &femaleBlack},
      {static_cast<PlayerCharacterType>(5), &maleWhite},  // any other value reads the male-white entry
  };
  for (const Case& c : cases) EXPECT_EQ(d.GetModel(c.look), c.expected) << static_cast<int>(c.look);
}

TEST_F(ItemCatalogTest, ACopyHasItsOwnRequirementsAndBonusesAndSharesModels) {
  PlayerItemModel& model = ModelTemplate("Axe");
  PlayerItemsManager& m = Catalog({{Item("Axe0", TreeTool, 0)}});
  PlayerItemData& record = m.treeToolList[0].itemData;
  // The record is filled in through the reference, inside the live catalog, so the copy taken
  // below has something to share or duplicate in each field.
  record.model = &model;
  record.icon = "🪓";
  record.resourcesRequirements = {{ResourceType::Oak, 5}, {ResourceType::Stone, 3}};
  record.bonusStatsGatherAbsolute.gatherTreeDamage = 2;

  PlayerItemData copy = m.GetItem(TreeTool, 0, PlayerCharacterType::MaleWhite)->GetCopy();
  EXPECT_EQ(copy.Name(), "Axe0");
  EXPECT_EQ(copy.Model(), &model);
  EXPECT_EQ(copy.Icon(), "🪓");
  EXPECT_EQ(copy.ResourcesRequirements(), record.ResourcesRequirements());
  // Changes an existing entry, the length of the list and a bonus. The copy now asks for 99 oak, 3
  // stone and 1 iron, while the record must still ask for 5 oak and 3 stone.
  copy.ResourcesRequirements()[0].SetAmount(99);
  copy.ResourcesRequirements().push_back({ResourceType::Iron, 1});
  copy.bonusStatsGatherAbsolute.gatherTreeDamage = 50;
  EXPECT_EQ(record.ResourcesRequirements(),
            (std::vector<ResourceBase>{{ResourceType::Oak, 5}, {ResourceType::Stone, 3}}));
  EXPECT_EQ(record.BonusStatsGatherAbsolute().gatherTreeDamage, 2);
  // The list copy is independent as well: turning its second entry into quartz leaves stone in the
  // record.
  std::vector<ResourceBase> listCopy = record.ResourceRequirementsCopy();
  listCopy[1].SetName(ResourceType::Quartz);
  EXPECT_EQ(record.ResourcesRequirements()[1].Name(), ResourceType::Stone);
}

TEST_F(ItemCatalogTest, BonusStringsListThePositiveBonusesOfTheFourRecordsInOrder) {
  PlayerItemData d = Item("Sword", WeaponMelee, 1);
  d.bonusStatsAbsolute.attackDamage = 3;
  d.bonusStatsMultipliers.attackDamage = 0.1f;
  d.bonusStatsMultipliers.armor = -1;  // not above zero: left out
  d.bonusStatsGatherAbsolute.gatherStoneDamage = 2;
  d.bonusStatsGatherMultipliers.gatherTreeSpeed = 0.5f;
  std::vector<StatsString> expected;
  // Joins the strings of the four bonus records in the order absolute, multipliers, gather
  // absolute, gather multipliers. The item has to use the same order.
  for (auto part : {d.bonusStatsAbsolute.GetStatsStrings(true), d.bonusStatsMultipliers.GetStatsStrings(true),
                    d.bonusStatsGatherAbsolute.GetStatsStrings(true), d.bonusStatsGatherMultipliers.GetStatsStrings(true)})
    expected.insert(expected.end(), part.begin(), part.end());
  // One positive bonus per record gives four strings. The armor value of -1 would make it five if
  // it were listed.
  ASSERT_EQ(expected.size(), 4u);
  EXPECT_EQ(d.ItemBonusStatsStrings(), expected);
  // Index 1 is the attack multiplier, and its number is passed on as the plain 0.1.
  EXPECT_EQ(d.ItemBonusStatsStrings()[1].second, 0.1f);
}

// Adds absolute amounts and multipliers into one number. It has no meaning in play and serves to
// compare one level of an item with the next.
float BonusSum(const PlayerItemData& d) {
  return d.BonusStatsAbsolute().AllStatsSum() + d.BonusStatsMultipliers().AllStatsSum() +
         d.BonusStatsGatherAbsolute().AllStatsSum() + d.BonusStatsGatherMultipliers().AllStatsSum();
}

TEST_F(ItemCatalogTest, TheShippedCatalogLoadsWithRisingLevels) {
  GameObject* t = game.scenes().Template("PlayerItemsManager");
  // The message shows the last log line, which may say why the template could not be loaded, and
  // guards against an empty log.
  ASSERT_NE(t, nullptr) << (Lines().empty() ? "" : Lines().back());
  PlayerItemsManager& m = game.Instantiate(*t->GetComponent<PlayerItemsManager>());
  // Nothing and GoldCoin are left out, so an item that asks for either of them as a resource fails
  // the check below.
  std::set<ResourceType> known;
  for (ResourceType k : EnumValues<ResourceType>())
    if (k != ResourceType::Nothing && k != ResourceType::GoldCoin) known.insert(k);
  struct Case {
    PlayerItemType kind;
    // A lower bound, so the catalog may gain levels without a change here.
    size_t minLevels;
  } cases[] = {{WeaponMelee, 4}, {TreeTool, 4}, {StoneTool, 4}, {BodyArmor, 3}, {Helmet, 3}, {Boots, 3}, {Shield, 3}};
  for (const Case& c : cases) {
    const auto& list = *m.ListOf(c.kind);
    ASSERT_GE(list.size(), c.minLevels) << EnumName(c.kind);
    // Both start at -1 so that the strict comparisons let level 0 through with a cost and a bonus
    // of 0. From then on each level must cost more and give more than the one before.
    int previousCost = -1;
    float previousBonus = -1;
    for (size_t i = 0; i < list.size(); ++i) {
      const PlayerItemData& d = list[i].ItemData();
      SCOPED_TRACE(d.Name());
      EXPECT_EQ(d.Level(), static_cast<int>(i));
      EXPECT_EQ(d.ItemType(), c.kind);
      EXPECT_FALSE(d.Name().empty());
      EXPECT_FALSE(d.Icon().empty());
      ASSERT_NE(d.Model(), nullptr);
      // Model names count from one while levels count from zero, so the level-0 sword must use
      // "Sword_1".
      EXPECT_EQ(d.Model()->name(), (c.kind == WeaponMelee  ? "Sword_"
                                    : c.kind == TreeTool   ? "Axe_"
                                    : c.kind == StoneTool  ? "Pick_"
                                    : c.kind == BodyArmor  ? "BodyArmor_"
                                    : c.kind == Helmet     ? "Helmet_"
                                    : c.kind == Boots      ? "Boots_"
                                                           : "Shield_") + std::to_string(i + 1));
      // Body armor brings the whole character with it, so its models have to be PlayerModel
      // objects. The female look must also have a model of its own instead of falling back to the
      // default.
      if (c.kind == BodyArmor) {
        EXPECT_NE(dynamic_cast<const PlayerModel*>(d.GetModel(PlayerCharacterType::MaleWhite)), nullptr);
        const PlayerItemModel* female = d.GetModel(PlayerCharacterType::FemaleWhite);
        ASSERT_NE(dynamic_cast<const PlayerModel*>(female), nullptr);
        EXPECT_NE(female, d.Model());
      }
      int cost = 0;
      for (const ResourceBase& r : d.ResourcesRequirements()) {
        EXPECT_TRUE(known.count(r.Name())) << r.ToString();
        EXPECT_GT(r.Amount(), 0);
        // Units of all resources are added alike: 5 oak and 3 stone count as a cost of 8.
        cost += r.Amount();
      }
      if (i == 0) EXPECT_EQ(cost, 0) << "the starting item is free";
      EXPECT_GT(cost, previousCost);
      EXPECT_GT(BonusSum(d), previousBonus) << "the next level must be worth its price";
      previousCost = cost;
      previousBonus = BonusSum(d);
    }
  }
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(Lines().empty()) << Lines().front();
}

}  // namespace
}  // namespace isle
