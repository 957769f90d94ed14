/*
 * Checks how experience turns into levels and levels into bonus stats. AddExperience and
 * SetExperience pay for levels while the bar holds more than the requirement, whereas SetLevel
 * jumps to a level without a report or a popup. Either way the requirement and the bonuses follow
 * the new level. Most tests use a small struct with its own game, analytics kept in memory and a
 * counter of bonus announcements.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game_registration.h"
#include "monetization/AllAnalytics.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Game.h"
#include "frame/base/GameManager.h"
#include "frame/base/TemplateManager.h"
#include "platform/ui/RectTransform.h"
#include "player/PlayerExperienceModule.h"
#include "ui/UIController.h"
#include "ui/UIPopup.h"

namespace isle {
namespace {

// An experience module on its own object and an analytics front that records what it is told.
struct Experience {
  Game game;
  MemoryAnalytics* analytics = nullptr;
  PlayerExperienceModule* xp = nullptr;
  int bonusUpdates = 0;

  Experience() {
    game.log().SetQuiet(true);
    auto memory = std::make_unique<MemoryAnalytics>();
    analytics = memory.get();
    AnalyticsSystem::Of(game).SetService(std::move(memory));
    game.CreateObject("Analytics").AddComponent<AllAnalytics>();
    xp = &game.CreateObject("Player").AddComponent<PlayerExperienceModule>();
    // The handler holds this, so an Experience must stay where it was built and not be copied.
    // Updates made before this line are not counted.
    xp->OnBonusUpdate += [this] { ++bonusUpdates; };
  }
  // Gives the levels in the order they were reported. A player_level event without an int32_t
  // level_number throws here and fails the test.
  std::vector<int> ReportedLevels() const {
    std::vector<int> out;
    for (const AnalyticsEvent& e : analytics->pending)
      if (e.name == "player_level") out.push_back(std::get<int32_t>(e.params.at("level_number")));
    return out;
  }
};

// The expected values are (level + 1) times a step that starts at 5 and grows by 2 after levels
// 10, 20, 30, 40 and 50. Level 10 gives 11 * 5 = 55 and level 11 gives 12 * 7 = 84. The table
// holds both sides of each border.
TEST(PlayerExperience, RequirementGrowsWithTheStepOfEachTenLevels) {
  const struct {
    int level;
    float requirement;
  } cases[] = {{0, 5},    {1, 10},   {10, 55},  {11, 84},  {20, 147}, {21, 198},
               {30, 279}, {31, 352}, {40, 451}, {41, 546}, {50, 663}, {51, 780}};
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(PlayerExperienceModule::GetExperienceRequirement(c.level), c.requirement) << c.level;
}

TEST(PlayerExperience, GainedExperienceLevelsUpAsOftenAsItSuffices) {
  const struct {
    const char* what;
    float start;
    float gain;
    int level;
    float left;
    float requirement;
    std::vector<int> reports;
  } cases[] = {
      {"one level with 3 carried over", 8, 5, 2, 3, 15, {2}},
      {"exactly full: no level-up yet", 0, 10, 1, 10, 10, {}},
      {"four levels at once", 0, 100, 5, 30, 30, {2, 3, 4, 5}},
  };
  // Level 1 costs 10, so 8 + 5 = 13 pays for it and leaves 3. A gain of 100 pays 10 + 15 + 20 + 25
  // = 70 and leaves 30, exactly the cost of level 5, where it stops because a bar that is just
  // full does not level up.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Experience e;
    e.xp->SetLevel(1);
    e.xp->experienceCurrent = c.start;
    e.xp->AddExperience(c.gain);
    EXPECT_EQ(e.xp->PlayerLevel(), c.level);
    EXPECT_FLOAT_EQ(e.xp->ExperienceCurrent(), c.left);
    EXPECT_FLOAT_EQ(e.xp->experienceDefault, c.requirement);
    EXPECT_EQ(e.ReportedLevels(), c.reports);
  }
}

TEST(PlayerExperience, AFullBarLevelsUpWithTheNextGain) {
  Experience e;
  e.xp->SetLevel(1);
  e.xp->AddExperience(10);
  ASSERT_EQ(e.xp->PlayerLevel(), 1);
  EXPECT_FLOAT_EQ(e.xp->ExperienceValue(), 1.0f);
  e.xp->AddExperience(0.5f);
  EXPECT_EQ(e.xp->PlayerLevel(), 2);
  EXPECT_FLOAT_EQ(e.xp->ExperienceCurrent(), 0.5f);
}

TEST(PlayerExperience, SetExperienceWithExcessLevelsUpSeveralTimesAndSetLevelReportsNothing) {
  Experience e;
  e.xp->SetLevel(3);
  EXPECT_FLOAT_EQ(e.xp->experienceDefault, 20);
  EXPECT_TRUE(e.ReportedLevels().empty()) << "a direct level set is silent";
  // The 7 is there to be replaced: adding 49 to it would end with 11 in the bar and not 4.
  e.xp->experienceCurrent = 7;
  e.xp->SetExperience(20 + 25 + 4);  // replaces the 7, pays levels 3 and 4
  EXPECT_EQ(e.xp->PlayerLevel(), 5);
  EXPECT_FLOAT_EQ(e.xp->ExperienceCurrent(), 4);
  EXPECT_EQ(e.ReportedLevels(), (std::vector<int>{4, 5}));
}

TEST(PlayerExperience, LevelUpLeavesTheCarriedExperienceAndAddLevelRepeatsIt) {
  Experience e;
  // Level 0 costs 5, so 3 pays for nothing; AddLevel still raises the level three times, charges
  // nothing and reports each step.
  e.xp->experienceCurrent = 3;
  e.xp->AddLevel(3);
  EXPECT_EQ(e.xp->PlayerLevel(), 3);
  EXPECT_FLOAT_EQ(e.xp->ExperienceCurrent(), 3);
  EXPECT_FLOAT_EQ(e.xp->experienceDefault, 20);
  EXPECT_EQ(e.ReportedLevels(), (std::vector<int>{1, 2, 3}));
}

TEST(PlayerExperience, BonusIsDefaultPlusPerLevelTimesLevelAndIsAnnounced) {
  Experience e;
  e.xp->bonusStatsDefault.health = 100;
  e.xp->bonusStatsDefault.attackDamage = 5;
  e.xp->bonusStatsPerLevelBonus.health = 10;
  e.xp->bonusStatsPerLevelBonus.attackDamage = 0.5f;
  e.xp->bonusStatsGatherDefault.gatherTreeDamage = 2;
  e.xp->bonusStatsGatherPerLevelBonus.gatherTreeDamage = 1;
  const struct {
    int level;
    float health;
    float damage;
    float tree;
  } cases[] = {{0, 100, 5, 2}, {5, 150, 7.5f, 7}, {12, 220, 11, 14}};
  // Level 0 is also the starting level, so its case shows that SetLevel announces even without a
  // change. At level 5, health is 100 + 5 * 10 = 150 and damage 5 + 5 * 0.5 = 7.5.
  for (const auto& c : cases) {
    int before = e.bonusUpdates;
    e.xp->SetLevel(c.level);
    EXPECT_EQ(e.bonusUpdates, before + 1) << c.level;
    EXPECT_FLOAT_EQ(e.xp->BonusStats().health, c.health) << c.level;
    EXPECT_FLOAT_EQ(e.xp->BonusStats().attackDamage, c.damage) << c.level;
    EXPECT_FLOAT_EQ(e.xp->BonusStatsGather().gatherTreeDamage, c.tree) << c.level;
  }
  int before = e.bonusUpdates;
  // Goes from level 12, the last in the table, to 13: 100 + 13 * 10 = 230.
  e.xp->LevelUp();
  EXPECT_EQ(e.bonusUpdates, before + 1);
  EXPECT_FLOAT_EQ(e.xp->BonusStats().health, 230);
}

TEST(PlayerExperience, CreationComputesTheBonusesOfTheInitialLevel) {
  Game game;
  game.log().SetQuiet(true);
  RegisterGameTypes(game.types());
  GameObject& t = game.CreateTemplate("Player");
  auto& proto = t.AddComponent<PlayerExperienceModule>();
  // The values are set on the template and no level method is called on the copy, so the armor of
  // 1 + 4 * 2 = 9 has to be computed while the copy is created.
  proto.playerLevel = 4;
  proto.bonusStatsDefault.armor = 1;
  proto.bonusStatsPerLevelBonus.armor = 2;
  GameObject& copy = game.Instantiate(t);
  PlayerExperienceModule* xp = copy.GetComponent<PlayerExperienceModule>();
  ASSERT_NE(xp, nullptr);
  EXPECT_FLOAT_EQ(xp->BonusStats().armor, 9);
}

}  // namespace
}  // namespace isle

namespace isle {
namespace {

// With the level's skill-choice template in place, every level-up opens one pausing popup.
TEST(PlayerExperience, EachLevelUpOpensTheLevelsSkillChoicePopup) {
  Experience e;
  RegisterGameTypes(e.game.types());
  e.game.CreateObject("GameManager").AddComponent<GameManager>();
  UIController& ui = e.game.CreateObject("UI").AddComponent<UIController>();
  GameObject& popup = e.game.CreateTemplate("ChooseSkill");
  popup.AddComponent<RectTransform>();
  popup.AddComponent<UIPopup>();
  e.game.CreateObject("Templates").AddComponent<TemplateManager>().templateUIPopupChooseSkill =
      Handle<GameObject>(&popup);
  e.game.Frame(1.0 / 60);
  e.xp->SetLevel(1);
  EXPECT_TRUE(ui.uiPopups.empty()) << "a direct level set opens nothing";
  // From level 1 this pays for levels 2 to 5 in one call, hence four popups.
  e.xp->AddExperience(100);
  EXPECT_EQ(ui.uiPopups.size(), 4u);
  e.game.Frame(1.0 / 60);
  EXPECT_EQ(e.game.time().timeScale, 0) << "the popups pause the game";
}

}  // namespace
}  // namespace isle
