/*
 * Presses the cheat keys on a complete player and checks what they change in the log, inventory,
 * level, skills and equipment. The fixture creates the catalogs and analytics first, then copies
 * the player from a template and plays one frame before a test starts. The key tests go through a
 * helper that plays whole frames, then read the modules through pointers into that copy. The last
 * test presses nothing and follows the registered instance instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game_registration.h"
#include "items/PlayerItemModule.h"
#include "items/PlayerItemsManager.h"
#include "monetization/AllAnalytics.h"
#include "platform/core/Game.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "player/Player.h"
#include "player/PlayerAnimationModule.h"
#include "player/PlayerCheats.h"
#include "player/PlayerCore.h"
#include "player/PlayerExperienceModule.h"
#include "player/PlayerSkillsManager.h"
#include "player/PlayerSkillsModule.h"
#include "player/PlayerStatsModule.h"
#include "resources/InventoryModule.h"
#include "resources/ResourcesManager.h"

namespace isle {
namespace {

using enum PlayerItemType;

constexpr PlayerItemType kSlots[] = {WeaponMelee, TreeTool, StoneTool, BodyArmor, Helmet, Boots, Shield};

// The shipped resource and item catalogs, analytics, and a player with inventory, experience,
// equipment and the cheats, built as a level builds it.
class CheatsTest : public ::testing::Test {
 protected:
  CheatsTest() {
    RegisterGameTypes(game.types());
    game.log().SetCapture(true);
    game.log().SetQuiet(true);
    resources = &game.Instantiate(*game.scenes().Template("ResourcesManager")->GetComponent<ResourcesManager>());
    catalog = &game.Instantiate(*game.scenes().Template("PlayerItemsManager")->GetComponent<PlayerItemsManager>());
    // The skill catalog sits inside the Managers template. If the template or its entry is
    // missing, skillCatalog stays null and the tests that do not need it still run; the skill test
    // asserts it first.
    GameObject* managers = game.scenes().Template("Managers");
    Transform* skillsEntry = managers ? managers->transform().Find("PlayerSkillsManager") : nullptr;
    if (skillsEntry) skillCatalog = &game.Instantiate(*skillsEntry->gameObject().GetComponent<PlayerSkillsManager>());
    AnalyticsSystem::Of(game).SetService(std::make_unique<MemoryAnalytics>());
    game.CreateObject("Analytics").AddComponent<AllAnalytics>();
    GameObject& root = game.CreateTemplate("Player");
    GameObject& core = game.CreateTemplate("UnitCore", &root.transform());
    core.AddComponent<PlayerCore>();
    root.AddComponent<Player>();
    root.AddComponent<PlayerAnimationModule>();
    root.AddComponent<PlayerItemModule>();
    root.AddComponent<PlayerInventoryModule>();
    root.AddComponent<PlayerExperienceModule>();
    root.AddComponent<PlayerSkillsModule>();
    root.AddComponent<PlayerStatsModule>();
    root.AddComponent<PlayerCheats>();
    GameObject& copy = game.Instantiate(root);
    cheats = copy.GetComponent<PlayerCheats>();
    inventory = copy.GetComponent<PlayerInventoryModule>();
    xp = copy.GetComponent<PlayerExperienceModule>();
    items = copy.GetComponent<PlayerItemModule>();
    skills = copy.GetComponent<PlayerSkillsModule>();
    stats = copy.GetComponent<PlayerStatsModule>();
    // One frame is played before the log is cleared, so lines written while the player starts
    // cannot pass for a key's message.
    game.Frame(1.0 / 60);
    game.log().ClearLines();
  }
  // Plays one frame with the key down and one with it up. Both are over on return, so a test can
  // check the effects at once or press the same key again, as the test of Q does.
  void Press(Key key) {
    Input& in = Input::Of(game);
    in.BeginFrame();
    in.KeyDown(key);
    game.Frame(1.0 / 60);
    in.BeginFrame();
    in.KeyUp(key);
    game.Frame(1.0 / 60);
  }
  bool Logged(const std::string& line) {
    const auto& lines = game.log().Lines();
    return std::any_of(lines.begin(), lines.end(), [&](const auto& l) { return l.text == line; });
  }

  Game game;
  ResourcesManager* resources = nullptr;
  PlayerItemsManager* catalog = nullptr;
  PlayerCheats* cheats = nullptr;
  PlayerInventoryModule* inventory = nullptr;
  PlayerExperienceModule* xp = nullptr;
  PlayerItemModule* items = nullptr;
  PlayerSkillsManager* skillCatalog = nullptr;
  PlayerSkillsModule* skills = nullptr;
  PlayerStatsModule* stats = nullptr;
};

TEST_F(CheatsTest, EachKeyDoesItsPartAndLogsItsLine) {
  const struct {
    Key key;
    const char* line;
  } keys[] = {
      {Key::Q, "Player go +500 resources!"}, {Key::W, "Player got +1 level!"},
      {Key::E, "Player got +30 levels!"},    {Key::A, "Player level reseted!"},
      {Key::S, "Player items reseted!"},
  };
  // The presses share one player, so the level runs 0, 1, 31 and back to 0 over W, E and A.
  // Clearing the log before each press ties the lines found to the key just pressed.
  for (const auto& k : keys) {
    game.log().ClearLines();
    Press(k.key);
    EXPECT_TRUE(Logged(k.line)) << k.line;
    for (const auto& other : keys)
      if (other.key != k.key) EXPECT_FALSE(Logged(other.line)) << other.line << " after " << k.line;
  }
}

TEST_F(CheatsTest, QAddsFiveHundredOfEveryCatalogKind) {
  std::vector<ResourceBase> kinds = resources->GetAllResources();
  ASSERT_FALSE(kinds.empty());
  // Seven of the first kind are there before the press, so 507 shows that Q adds to the stock;
  // setting the amount would give 500.
  inventory->AddAmount(ResourceBase(kinds.front().name, 7));
  Press(Key::Q);
  for (const ResourceBase& r : kinds)
    EXPECT_EQ(inventory->GetAmount(r.name), r.name == kinds.front().name ? 507 : 500) << r.ToString();
  // The last kind started with none and goes 0, 500, 1000, which takes a catalog of at least two
  // kinds.
  Press(Key::Q);
  EXPECT_EQ(inventory->GetAmount(kinds.back().name), 1000);
}

TEST_F(CheatsTest, LevelKeysRaiseAndResetTheLevel) {
  Press(Key::W);
  EXPECT_EQ(xp->PlayerLevel(), 1);
  EXPECT_FLOAT_EQ(xp->experienceDefault, 10);
  // Four is below the requirement of 10 at level 1, so the bar is partly filled when E adds its
  // levels, and there is something for A to empty.
  xp->experienceCurrent = 4;
  Press(Key::E);
  EXPECT_EQ(xp->PlayerLevel(), 31);
  EXPECT_FLOAT_EQ(xp->experienceDefault, PlayerExperienceModule::GetExperienceRequirement(31));
  EXPECT_FLOAT_EQ(xp->ExperienceCurrent(), 4) << "a direct level set keeps the bar";
  Press(Key::A);
  EXPECT_EQ(xp->PlayerLevel(), 0);
  EXPECT_FLOAT_EQ(xp->ExperienceCurrent(), 0);
  EXPECT_FLOAT_EQ(xp->experienceDefault, 5);
}

TEST_F(CheatsTest, ELearnsTheCatalogFiveTimesWithItsThirtyLevelsAndAForgetsEverySkill) {
  ASSERT_NE(skillCatalog, nullptr) << "the shipped managers carry the skill catalog";
  ASSERT_EQ(skillCatalog->Skills().size(), 6u);
  // Level 3 with three skills learned leaves no free point. E adds 30 levels and five rounds of
  // six skills, so both counts reach 3 + 30 = 33. Health ends at 3 + 5 = 8, the other skills at 5.
  xp->SetLevel(3);
  for (int i = 0; i < 3; ++i) skills->AddSkill(skillCatalog->skillHealth);
  Press(Key::E);
  EXPECT_EQ(xp->PlayerLevel(), 33);
  EXPECT_EQ(skills->SkillsCount(), 33);
  EXPECT_EQ(stats->FreeSkillPointsAmount(), 0);
  for (const PlayerSkill& entry : skillCatalog->Skills())
    EXPECT_EQ(skills->GetSkillLevel(entry.skillData.skillType),
              entry.skillData.skillType == PlayerSkillType::Health ? 8 : 5)
        << entry.name;
  Press(Key::A);
  EXPECT_EQ(skills->SkillsCount(), 0);
  EXPECT_EQ(skills->bonusStatsAbsolute, UnitStats{});
  EXPECT_EQ(xp->PlayerLevel(), 0);
}

TEST_F(CheatsTest, SPutsTheLevelZeroItemInEverySlot) {
  for (PlayerItemType kind : kSlots) {
    // Level 1 items go in first and are asserted, so the 0 found after S comes from the press and
    // not from the starting equipment.
    const PlayerItemData* better = catalog->GetItem(kind, 1, PlayerCharacterType::MaleWhite);
    ASSERT_NE(better, nullptr) << EnumName(kind);
    items->SetItem(better, false);
    ASSERT_EQ(items->GetItem(kind)->Level(), 1);
  }
  Press(Key::S);
  for (PlayerItemType kind : kSlots) EXPECT_EQ(items->GetItem(kind)->Level(), 0) << EnumName(kind);
}

TEST_F(CheatsTest, TheFirstInstanceStaysRegisteredAndLaterOnesLive) {
  EXPECT_EQ(PlayerCheats::Instanse(game), cheats);
  game.CreateObject("MoreCheats").AddComponent<PlayerCheats>();
  game.Frame(1.0 / 60);
  EXPECT_EQ(PlayerCheats::Instanse(game), cheats);
  GameObject* later = game.Find("MoreCheats");
  ASSERT_NE(later, nullptr) << "a later instance is not destroyed";
  EXPECT_NE(later->GetComponent<PlayerCheats>(), nullptr);
  // Destroying the registered instance leaves the registration empty; the later instance does not
  // move up into its place.
  game.Destroy(cheats->gameObject());
  game.Frame(1.0 / 60);
  EXPECT_EQ(PlayerCheats::Instanse(game), nullptr);
}

}  // namespace
}  // namespace isle
