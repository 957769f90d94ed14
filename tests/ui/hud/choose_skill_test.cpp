// The level-up skill choice: a random offer of different skills, the choice that learns one and
// lets the game go on, the re-roll through a rewarded ad, and a catalog entry without an icon.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "../ui_fixture.h"
#include "frame/base/GameEvents.h"
#include "frame/base/GameManager.h"
#include "frame/base/TemplateManager.h"
#include "monetization/AllAds.h"
#include "monetization/AllAnalytics.h"
#include "platform/core/SceneManager.h"
#include "platform/services/Analytics.h"
#include "platform/services/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "player/Player.h"
#include "player/PlayerExperienceModule.h"
#include "player/PlayerSkillsManager.h"
#include "player/PlayerSkillsModule.h"
#include "player/PlayerStatsModule.h"
#include "save/GameStatistics.h"
#include "ui/hud/UIPopupChooseSkill.h"
#include "units/UnitBase.h"

namespace isle::test {
namespace {

// The interface, the managers a level-up reaches (pause, templates, ads, analytics, statistics),
// the shipped skill catalog and a player with experience and skills.
class ChooseSkillTest : public UIGameTest {
 protected:
  // Components go on in a fixed order: the recording analytics service is in place before
  // AllAnalytics and AllAds exist, and the managers stand before the player whose modules reach
  // them.
  ChooseSkillTest() {
    MakeCanvas();
    // The raw pointer is taken before the move, since the analytics system owns the service from
    // then on. It stays usable as long as the game keeps that service.
    auto memory = std::make_unique<MemoryAnalytics>();
    analyticsSink = memory.get();
    AnalyticsSystem::Of(game).SetService(std::move(memory));
    GameObject& managers = game.CreateObject("Managers");
    manager = &managers.AddComponent<GameManager>();
    statistics = &managers.AddComponent<GameStatistics>();
    managers.AddComponent<AllAnalytics>();
    ads = &managers.AddComponent<AllAds>();
    TemplateManager& templates = managers.AddComponent<TemplateManager>();
    popupTemplate = game.scenes().Template("UI_PopupChooseSkill");
    templates.templateUIPopupChooseSkill = Handle<GameObject>(popupTemplate);
    // The catalog is copied from the shipped managers template, so the tests read the names, icons
    // and values the game ships. If the template or its child is missing, `catalog` stays null and
    // no error is raised here, which is why tests check it before use.
    GameObject* shipped = game.scenes().Template("Managers");
    Transform* entry = shipped ? shipped->transform().Find("PlayerSkillsManager") : nullptr;
    if (entry) catalog = &game.Instantiate(*entry->gameObject().GetComponent<PlayerSkillsManager>());

    GameObject& p = game.CreateObject("Player");
    // The player stays inactive while its modules are added, so none of them starts before its
    // siblings exist. Switching it on and playing one frame then starts them together.
    p.SetActive(false);
    p.AddComponent<UnitBase>();
    experience = &p.AddComponent<PlayerExperienceModule>();
    skills = &p.AddComponent<PlayerSkillsModule>();
    stats = &p.AddComponent<PlayerStatsModule>();
    p.AddComponent<Player>();
    p.SetActive(true);
    Frames(1);
    ads->interDelay = false;  // as if past the start cool-down: the reports are what is tested
  }

  /// The choice a level-up opens.
  UIPopupChooseSkill* LevelUp() {
    // Returns the last popup found, or null if the level-up opened none. Popups left open by
    // earlier calls are found too, so a test that wants a single choice must destroy the old one
    // first.
    experience->LevelUp();
    std::vector<UIPopupChooseSkill*> open = game.FindObjectsOfType<UIPopupChooseSkill>();
    return open.empty() ? nullptr : open.back();
  }
  static std::vector<PlayerSkillType> Offer(const UIPopupChooseSkill& popup) {
    // Kinds are listed in card order and repeats are kept, so a caller can compare the list's size
    // with that of a set to detect a skill dealt twice. Inactive cards are left out.
    std::vector<PlayerSkillType> kinds;
    for (const auto& card : popup.items)
      if (card && card->gameObject().activeSelf()) kinds.push_back(card->playerSkill.skillData.skillType);
    return kinds;
  }
  static std::string Shown(const Handle<Text>& text) { return text ? text->text : "<none>"; }
  // Counts only flushed events. The name is tested first because `at` throws on an absent key, and
  // the && stops before reading parameters that other events may not carry.
  int AdReports(const std::string& type, const std::string& placement) const {
    int n = 0;
    for (const AnalyticsEvent& e : analyticsSink->flushed)
      n += e.name == "video_ads_available" && std::get<std::string>(e.params.at("ad_type")) == type &&
           std::get<std::string>(e.params.at("placement")) == placement;
    return n;
  }

  MemoryAnalytics* analyticsSink = nullptr;
  GameManager* manager = nullptr;
  GameStatistics* statistics = nullptr;
  AllAds* ads = nullptr;
  GameObject* popupTemplate = nullptr;
  // Null when the shipped template has no catalog entry.
  PlayerSkillsManager* catalog = nullptr;
  PlayerExperienceModule* experience = nullptr;
  PlayerSkillsModule* skills = nullptr;
  PlayerStatsModule* stats = nullptr;
};

TEST_F(ChooseSkillTest, ALevelUpPausesTheGameAndOffersThreeDifferentSkillsAsTheCatalogShowsThem) {
  ASSERT_NE(catalog, nullptr);
  ASSERT_NE(popupTemplate, nullptr);
  // Two skills are learned beforehand so that the current values are not all zero: Damage then
  // shows "1" and CritChanse "3%", while an unlearned skill shows "0" or "0%" according to its
  // tooltip type.
  skills->AddSkill(catalog->skillDamage);
  skills->AddSkill(catalog->skillCritChanse);
  // The offer is random, so one round could pass by luck. Ten rounds give a repeated skill more
  // chances to show up.
  for (int round = 0; round < 10; ++round) {
    UIPopupChooseSkill* popup = LevelUp();
    ASSERT_NE(popup, nullptr);
    Frames(1);
    EXPECT_EQ(game.time().timeScale, 0) << "the game waits for the choice";
    EXPECT_TRUE(manager->isOnPause);
    std::vector<PlayerSkillType> kinds = Offer(*popup);
    ASSERT_EQ(kinds.size(), 3u);
    // A set drops repeats: an offer of Damage, Speed, Damage would have three kinds in the list
    // but only two in the set.
    EXPECT_EQ(std::set<PlayerSkillType>(kinds.begin(), kinds.end()).size(), 3u) << "no skill offered twice";
    for (const auto& handle : popup->items) {
      const UIPopupChooseSkillItem& card = *handle;
      const PlayerSkillType kind = card.playerSkill.skillData.skillType;
      const PlayerSkill& entry = *catalog->GetPlayerSkill(kind);
      EXPECT_EQ(Shown(card.textSkillName), entry.name);
      EXPECT_EQ(Shown(card.textSkillTooltip), entry.tooltip);
      EXPECT_EQ(Shown(card.textBonusValue), "+" + entry.BonusValueTooltip());
      EXPECT_EQ(card.imageSkillIcon->emoji, entry.icon);
      const std::string current = kind == PlayerSkillType::Damage       ? "1"
                                  : kind == PlayerSkillType::CritChanse ? "3%"
                                  : entry.skillData.tooltipType == PlayerSkillTooltipType::Percent ? "0%"
                                                                                                   : "0";
      EXPECT_EQ(Shown(card.textCurrentBonusValue), "CURRENT: " + current) << entry.name;
    }
    // Destroying the popup learns nothing, so the learned skills, and with them the expected
    // current values, are the same in the next round.
    game.Destroy(popup->gameObject());
    Frames(2);
    EXPECT_FALSE(manager->isOnPause) << "a choice destroyed unchosen lets the pause go";
    EXPECT_EQ(game.time().timeScale, 1);
  }
}

TEST_F(ChooseSkillTest, TheSameSeedOffersTheSameSkills) {
  std::vector<std::vector<PlayerSkillType>> offers;
  for (uint64_t seed : {7u, 7u, 8u}) {
    // The generator is reseeded directly before each level-up, so draws made by the previous round
    // cannot shift the next offer. The two offers made with seed 7 must match card for card, order
    // included.
    game.random().Reseed(seed);
    UIPopupChooseSkill* popup = LevelUp();
    ASSERT_NE(popup, nullptr);
    offers.push_back(Offer(*popup));
    game.Destroy(popup->gameObject());
    Frames(1);
  }
  EXPECT_EQ(offers[0], offers[1]);
}

TEST_F(ChooseSkillTest, ChoosingACardLearnsItsSkillAsksTheInterstitialAndLetsTheGameGoOn) {
  statistics->statistics.cloudsOpened = ads->adsStartsFrom;  // past the interstitials' gate
  UIPopupChooseSkill* popup = LevelUp();
  ASSERT_NE(popup, nullptr);
  Frames(1);
  // The level-up grants one free skill point. The choice spends it, so the count is back at 0
  // below.
  ASSERT_EQ(stats->FreeSkillPointsAmount(), 1);
  // Both skills are copied while the popup is open, because its cards are destroyed with it a few
  // frames after the click.
  const PlayerSkill offered = popup->items[1]->playerSkill;
  const PlayerSkill other = popup->items[0]->playerSkill;
  popup->items[1]->buttonSkill->Click();
  popup->ItemClick(other);  // a second choice before the popup is gone is ignored
  ASSERT_EQ(skills->SkillsCount(), 1);
  EXPECT_EQ(skills->Skills()[0], offered.skillData);
  // Learning the skill, closing and releasing the pause all happen inside the click, before
  // another frame is played. The object's removal and the clock's return to 1 are checked only
  // after two more frames.
  EXPECT_FALSE(popup->isActive);
  EXPECT_FALSE(manager->isOnPause);
  EXPECT_EQ(AdReports("interstitial", "close_choose_skill"), 1);
  EXPECT_EQ(stats->FreeSkillPointsAmount(), 0);
  Frames(2);
  EXPECT_TRUE(game.FindObjectsOfType<UIPopupChooseSkill>().empty());
  EXPECT_EQ(game.time().timeScale, 1);
}

// Two choices are open at once so that the test can tell which of them takes the reward. Only the
// popup whose button was clicked may deal again.
TEST_F(ChooseSkillTest, AReRollSetsTheFlagAsksTheAdAndDealsNewCardsOnlyWhenTheRewardIsPaid) {
  UIPopupChooseSkill* first = LevelUp();
  UIPopupChooseSkill* later = LevelUp();  // a second choice open above the first
  ASSERT_TRUE(first && later && first != later);
  // Overwrites the name on each card. Dealing writes the real name back, so a card that still
  // reads "unchanged" has not been dealt again.
  auto mark = [](UIPopupChooseSkill& popup) {
    for (const auto& card : popup.items) card->textSkillName->SetText("unchanged");
  };
  auto marked = [](const UIPopupChooseSkill& popup) {
    int n = 0;
    for (const auto& card : popup.items) n += card->textSkillName->text == "unchanged";
    return n;
  };
  mark(*first);
  mark(*later);
  first->buttonShowRewarded->Click();
  // The key contains a space after the second underscore. It has to match character for character,
  // here and in the ad placement.
  EXPECT_EQ(game.prefs().GetInt("3_new_ passive_skills"), 1);
  EXPECT_EQ(AdReports("rewarded", "3_new_ passive_skills"), 1);
  EXPECT_EQ(marked(*first), 3) << "no new cards before the reward";
  Frames(2);
  EXPECT_EQ(marked(*first), 3);

  // The event is raised by hand in place of a finished ad, so the test decides the exact moment
  // the reward arrives. All checks up to here cover the time between the click and the payment.
  GameEvents::Raise(game, NewSkillsRewarded{.raiser = "RewardsManager"});
  EXPECT_EQ(marked(*first), 0) << "the popup that asked deals new cards";
  EXPECT_EQ(marked(*later), 3) << "the other choice keeps its cards";
  std::vector<PlayerSkillType> kinds = Offer(*first);
  EXPECT_EQ(std::set<PlayerSkillType>(kinds.begin(), kinds.end()).size(), 3u);
  EXPECT_TRUE(first->isActive) << "the choice stays open";
  EXPECT_EQ(skills->SkillsCount(), 0);
  Frames(1);
  EXPECT_EQ(game.time().timeScale, 0);

  // Without an ads front the flag is set and nothing else happens.
  game.Destroy(ads->gameObject());
  Frames(1);
  mark(*first);
  // Earlier lines are dropped so that the message looked for below can only come from this call.
  game.log().ClearLines();
  first->BtnShowRewarded();
  EXPECT_EQ(game.prefs().GetInt("3_new_ passive_skills"), 1);
  EXPECT_TRUE(game.log().Contains("no ads front"));
  EXPECT_EQ(marked(*first), 3);
}

TEST_F(ChooseSkillTest, AnEntryWithoutAnIconIsReportedOnceByNameAndItsCardStillWorks) {
  ASSERT_NE(catalog, nullptr);
  // A copy, not a reference, because the catalog is destroyed two lines further on.
  const std::vector<PlayerSkill> shipped = catalog->Skills();  // Damage, Health, Speed, ...
  ASSERT_EQ(shipped.size(), 6u);
  game.Destroy(catalog->gameObject());
  Frames(1);
  game.log().ClearLines();
  GameObject& o = game.CreateObject("Skills");
  // The catalog is switched on only once its six entries are filled and one icon is cleared. Were
  // it active from the start, it would begin with empty entries and the count of reports would say
  // nothing about the one under test.
  o.SetActive(false);
  PlayerSkillsManager& bad = o.AddComponent<PlayerSkillsManager>();
  bad.skillDamage = shipped[0];
  bad.skillHealth = shipped[1];
  bad.skillSpeed = shipped[2];
  bad.skillHealthRegeneration = shipped[3];
  bad.skillHealthPerHit = shipped[4];
  bad.skillCritChanse = shipped[5];
  bad.skillHealth.icon.clear();
  o.SetActive(true);
  int reports = 0;
  for (const LogLine& line : game.log().Lines()) reports += line.text.find("icon") != std::string::npos;
  EXPECT_EQ(reports, 1);
  EXPECT_TRUE(game.log().Contains("skillHealth (" + bad.skillHealth.name + ") has no icon"));

  // Three of six skills are dealt at a time, so Health may be missing from an offer. Up to 39
  // seeds are tried, and the loop ends as soon as a skill has been learned.
  for (uint64_t seed = 1; seed < 40 && skills->SkillsCount() == 0; ++seed) {
    game.random().Reseed(seed);
    UIPopupChooseSkill* popup = LevelUp();
    ASSERT_NE(popup, nullptr);
    for (const auto& card : popup->items) {
      if (card->playerSkill.skillData.skillType != PlayerSkillType::Health) continue;
      EXPECT_FALSE(card->imageSkillIcon->enabled()) << "no empty panel where the icon would be";
      card->buttonSkill->Click();
      break;  // the popup is gone
    }
    // An offer without Health is still open here and is destroyed unchosen, so the next level-up
    // starts with no popup on the screen.
    if (UIPopupChooseSkill* open = game.FindObjectOfType<UIPopupChooseSkill>()) game.Destroy(open->gameObject());
    Frames(2);
  }
  ASSERT_EQ(skills->SkillsCount(), 1) << "a card of the entry was offered and chosen";
  EXPECT_EQ(skills->Skills()[0].skillType, PlayerSkillType::Health);
}

TEST_F(ChooseSkillTest, WithoutACatalogTheChoiceClosesAtOnceAndTheGameGoesOn) {
  game.Destroy(catalog->gameObject());
  Frames(1);
  game.log().ClearLines();
  experience->LevelUp();
  // The popup may exist for a moment after the level-up. Two frames let it close and be removed
  // before the search.
  Frames(2);
  EXPECT_TRUE(game.FindObjectsOfType<UIPopupChooseSkill>().empty());
  EXPECT_EQ(game.time().timeScale, 1);
  EXPECT_TRUE(game.log().Contains("no skill catalog"));
}

}  // namespace
}  // namespace isle::test
