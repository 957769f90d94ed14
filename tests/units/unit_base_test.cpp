/*
 * Follows a unit through its life in a Game that is stepped by hand: stats copied at creation,
 * damage, healing, regeneration, death and revival, and the table that can replace its stats. A
 * test usually makes a unit from a template, attaches listeners, changes health by a direct call
 * and then runs a frame, because death and regeneration are noticed in the frame and not in the
 * call. What a kill sets off in statistics, quests, sounds and cards can be checked only after
 * MakeWorld has built those managers; without them the kill is logged and goes on.
 */
#include <gtest/gtest.h>

#include "audio/AudioManager.h"
#include "game_registration.h"
#include "items/Cards.h"
#include "platform/core/Game.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"
#include "player/Player.h"
#include "player/PlayerExperienceModule.h"
#include "quests/QuestLineManager.h"
#include "save/GameStatistics.h"
#include "units/UnitBase.h"
#include "units/UnitCollisionModule.h"
#include "units/UnitCore.h"
#include "units/UnitStatsManager.h"
#include "units/UnitStatsModule.h"

namespace isle {
namespace {

// One sixtieth has no exact binary form, so the regeneration test that compares exact sums steps
// by 1/8 s instead.
constexpr double kStep = 1.0 / 60.0;

// Records every event of one unit.
struct Recorder {
  std::vector<float> damage, heal;
  std::vector<std::string> damageSources, knockOuts, deaths;
  int activations = 0, revives = 0;
  // The listeners capture this and are not removed here, so a recorder must stay where it was
  // built, and its unit must raise no event after the recorder has gone out of scope.
  explicit Recorder(UnitBase& u) {
    u.OnGetDamage.Add([this](UnitBase* src, float v, bool, UnitDamageType) {
      damage.push_back(v);
      // A hit without a source still adds an entry, which keeps damageSources in step with damage.
      damageSources.push_back(src ? src->name() : "(none)");
    });
    u.OnGetHeal.Add([this](UnitBase*, float v) { heal.push_back(v); });
    u.OnNockOut.Add([this](UnitBase&, const std::string& s) { knockOuts.push_back(s); });
    u.OnDeath.Add([this](UnitBase&, const std::string& s) { deaths.push_back(s); });
    u.OnActivation.Add([this] { ++activations; });
    u.OnRevive.Add([this] { ++revives; });
  }
};

class UnitTest : public ::testing::Test {
 protected:
  // Runs before each test body, so the game types are registered before anything is created. The
  // captured lines are what the log().Contains checks search.
  UnitTest() {
    RegisterGameTypes(game.types());
    game.log().SetCapture(true);
    game.log().SetQuiet(true);
  }

  // A unit made from a template, so that its fields are in place before its creation step.
  UnitBase& MakeUnit(float health, float armor = 0, std::string name = "Orc", Vec3 scale = {1, 1, 1},
                     bool scaleWithSize = false) {
    GameObject& t = game.CreateTemplate(name);
    // Must be set before Instantiate: with scaleWithSize on, the tests expect scaled stats as soon
    // as this function returns.
    t.transform().SetLocalScale(scale);
    UnitBase& u = t.AddComponent<UnitBase>();
    u.unitTeam = UnitTeam::Enemy;
    u.scaleWithSize = scaleWithSize;
    u.unitStatsDefault.health = health;
    u.unitStatsDefault.armor = armor;
    // The base for the scaling test: 10 becomes 15 at height 2 and 7.5 at height 0.5.
    u.unitStatsDefault.attackDamage = 10;
    // The reference is to the copy, not to the template, so a later change to the unit leaves the
    // template alone.
    return game.Instantiate(u);
  }

  // The managers a kill reports to, and the quest line started (its opening waits 1 s).
  void MakeWorld(int playerLevel, int mobsToKill = 3) {
    GameObject& managers = game.CreateObject("Managers");
    statistics = &managers.AddComponent<GameStatistics>();
    GameObject& audioObject = game.CreateTemplate("Audio");
    AudioManager& audioTemplate = audioObject.AddComponent<AudioManager>();
    // Two death sounds are on offer and a kill plays one of them, hence the sum in
    // DeathSoundsPlaying.
    audioTemplate.sounds = {Sound{"mob_death_0", "mob_death_0", 1, 1, false, {}},
                           Sound{"mob_death_1", "mob_death_1", 1, 1, false, {}}};
    audio = &game.Instantiate(audioTemplate);

    GameObject& questTemplate = game.CreateTemplate("QuestLine");
    QuestLineManager& q = questTemplate.AddComponent<QuestLineManager>();
    Quests kill;
    kill.killMobs.mobsToKill = mobsToKill;
    // Two equal quests, so that finishing the first leaves a next one whose count can be checked
    // from its start.
    q.quests = {kill, kill};
    quests = &game.Instantiate(q);

    GameObject& playerObject = game.CreateObject("Player");
    experience = &playerObject.AddComponent<PlayerExperienceModule>();
    experience->playerLevel = playerLevel;
    playerObject.AddComponent<Player>();

    GameObject& cardObject = game.CreateTemplate("LootCard");
    GameObject& cardsObject = game.CreateObject("Cards");
    cards = &cardsObject.AddComponent<Cards>();
    cards->cardTemplate = &cardObject;
    // 66 frames of 1/60 s make 1.1 s, just past the quest line's 1 s opening. A kill made earlier
    // would come before the quest accepts progress.
    for (int i = 0; i < 66; ++i) game.Frame(kStep);
    // A failed ASSERT returns from this helper only, not from the test that called it, and it
    // needs the helper to return void.
    ASSERT_FALSE(quests->questProgressPermission.empty());
  }

  // Adds two yes/no answers, giving 0 to 2; a single kill is expected to give 1. Needs MakeWorld
  // first, since audio is null until then.
  int DeathSoundsPlaying() const {
    return audio->Source("mob_death_0")->isPlaying() + audio->Source("mob_death_1")->isPlaying();
  }

  Game game;
  // These point at components that live in game. They stay null in tests that do not call
  // MakeWorld.
  GameStatistics* statistics = nullptr;
  AudioManager* audio = nullptr;
  QuestLineManager* quests = nullptr;
  PlayerExperienceModule* experience = nullptr;
  Cards* cards = nullptr;
};

// The recorder is attached after creation and still sees the activation, because that is raised in
// the first frame and not inside MakeUnit. The second frame shows that it is not raised again.
TEST_F(UnitTest, CreationCopiesDefaultStatsIntoCurrentAndStartRaisesActivation) {
  UnitBase& u = MakeUnit(40, 2);
  Recorder r(u);
  EXPECT_EQ(u.HealthCurrent(), 40);
  EXPECT_EQ(u.Armor(), 2);
  EXPECT_EQ(u.StatsCurrent(), u.StatsDefault());
  EXPECT_EQ(r.activations, 0);
  game.Frame(kStep);
  EXPECT_EQ(r.activations, 1);
  game.Frame(kStep);
  EXPECT_EQ(r.activations, 1);
}

struct DamageCase {
  float hit, armor, health;
  // What GetDamage should return: the health really lost, not the size of the hit.
  float applied;
};

TEST_F(UnitTest, DamageIsWholeAtLeastOneBeforeArmourAndNeverBelowZero) {
  for (const DamageCase& c : {DamageCase{0.4f, 0, 10, 1}, DamageCase{7.9f, 2, 10, 5}, DamageCase{3, 5, 10, 0},
                              DamageCase{25, 0, 10, 10}, DamageCase{-4, 0, 10, 1}, DamageCase{6, 1.5f, 10, 4.5f}}) {
    UnitBase& u = MakeUnit(c.health, c.armor);
    Recorder r(u);
    EXPECT_EQ(u.GetDamage(nullptr, c.hit, false, UnitDamageType::Physical), c.applied) << c.hit;
    EXPECT_EQ(u.HealthCurrent(), c.health - c.applied) << c.hit;
    EXPECT_EQ(r.damage, std::vector<float>{c.applied}) << c.hit;  // raised also with 0
  }
}

// The second hit has a null source: the event passes the null on, but the stored name stays with
// the last known source, Hero.
TEST_F(UnitTest, DamageRemembersItsSourceButNotAHitFromNoSource) {
  UnitBase& u = MakeUnit(100);
  UnitBase& hero = MakeUnit(100, 0, "Hero");
  Recorder r(u);
  u.GetDamage(&hero, 5, true, UnitDamageType::Physical);
  u.GetDamage(nullptr, 5, false, UnitDamageType::Physical);
  EXPECT_EQ(u.lastDamageSourceName, "Hero");
  EXPECT_EQ(r.damageSources, (std::vector<std::string>{"Hero", "(none)"}));
}

// Starting from 5, a heal of 2.7 is cut to 2 and leads to 7; the heal of 50 then has room for only
// 3. Seven calls give five events, because amounts of zero or less return before the event is
// raised.
TEST_F(UnitTest, HealingIsWholeAndCappedAtTheMaximum) {
  UnitBase& u = MakeUnit(10);
  Recorder r(u);
  u.SetHealthCurrent(5);
  EXPECT_EQ(u.GetHeal(&u, 2.7f), 2);
  EXPECT_EQ(u.GetHeal(&u, 0), 0);     // no event
  EXPECT_EQ(u.GetHeal(&u, -1), 0);    // no event
  EXPECT_EQ(u.GetHeal(&u, 50), 3);
  EXPECT_EQ(u.GetHeal(&u, 1), 0);     // at full: event with 0
  u.SetHealthCurrent(12);             // above the maximum: brought down
  // The result is the real change in health: 12 plus 1 is capped at 10, so the heal reports 10 -
  // 12 = -2.
  EXPECT_EQ(u.GetHeal(&u, 1), -2);
  EXPECT_EQ(u.HealthCurrent(), 10);
  u.SetHealthCurrent(1);
  // Without an amount the heal fills up to the maximum, here from 1 to 10.
  EXPECT_EQ(u.GetHeal(&u), 9);
  EXPECT_EQ(u.HealthCurrent(), 10);
  EXPECT_EQ(r.heal, (std::vector<float>{2, 3, 0, -2, 9}));
}

// Health runs 5, 6, 7, 9, 10 at frames 16, 40, 64 and 88. The heals lie 24 frames apart, which is
// 3 s at 1/8 s a frame.
TEST_F(UnitTest, RegenerationComesInWholeLumpsAtMostEveryThreeSeconds) {
  UnitBase& u = MakeUnit(10);
  u.SetHealthRegeneration(0.5f);
  u.SetHealthCurrent(5);
  std::vector<std::pair<int, float>> heals;
  int frame = 0;
  // The lambda reads frame by reference, so the loop below must go on using this outer variable
  // and not declare its own.
  u.OnGetHeal.Add([&](UnitBase* src, float v) {
    EXPECT_EQ(src, &u);
    heals.emplace_back(frame, v);
  });
  // Frames of 1/8 s keep the sums exact: 0.0625 health per frame.
  for (frame = 1; frame <= 120; ++frame) game.Frame(0.125);
  // 2 s to the first point; then every 3 s: 1.5 stored -> 1 (0.5 kept), 2.0 -> 2, then the last gap.
  EXPECT_EQ(heals, (std::vector<std::pair<int, float>>{{16, 1}, {40, 1}, {64, 2}, {88, 1}}));
  EXPECT_EQ(u.HealthCurrent(), 10);
  // By frame 88 the store has reached 1.5 again, but only 1 point is missing. Reaching full health
  // drops the spare 0.5 instead of keeping it for later.
  EXPECT_EQ(u.healthRegenerationStored, 0);
}

TEST_F(UnitTest, RegenerationOnePointShortUsesTheGapAndEmptiesTheStore) {
  UnitBase& u = MakeUnit(10);
  u.SetHealthCurrent(9);
  u.healthRegenerationStored = 2.7f;
  Recorder r(u);
  game.Frame(kStep);
  EXPECT_EQ(r.heal, std::vector<float>{1});
  EXPECT_EQ(u.healthRegenerationStored, 0);
  EXPECT_FLOAT_EQ(u.healthRegenerationTimer, 3);
}

// Half a second at 5 health per second would add 2.5 to the store, so an unchanged 0.25 shows that
// a full unit gathers nothing.
TEST_F(UnitTest, NothingAccumulatesAtFullHealthOrWhileSuspended) {
  UnitBase& u = MakeUnit(10);
  u.SetHealthRegeneration(5);
  u.healthRegenerationStored = 0.25f;
  for (int i = 0; i < 30; ++i) game.Frame(kStep);
  EXPECT_EQ(u.healthRegenerationStored, 0.25f);
  // Health is at zero before the unit is suspended, so its death is already due and only waits for
  // the check to run again.
  u.SetHealthCurrent(0);
  u.Deactivate();
  Recorder r(u);
  for (int i = 0; i < 30; ++i) game.Frame(kStep);
  EXPECT_TRUE(r.heal.empty());
  EXPECT_TRUE(r.deaths.empty());  // no death check while suspended
  EXPECT_TRUE(u.IsAlive());
  // Activating does not kill by itself; the death is raised in the frame that follows.
  u.Activate();
  game.Frame(kStep);
  EXPECT_EQ(r.deaths.size(), 1u);
}

// At zero health an immortal unit raises OnNockOut in place of OnDeath and ends up neither alive
// nor active. The five frames show that this happens once. No kill is counted in the statistics or
// the quest, yet a death sound still plays.
TEST_F(UnitTest, AnImmortalUnitIsKnockedOutOnceAndNeverDies) {
  MakeWorld(0);
  UnitBase& u = MakeUnit(5);
  u.immortal = true;
  UnitBase& hero = MakeUnit(5, 0, "Hero");
  Recorder r(u);
  u.GetDamage(&hero, 9, false, UnitDamageType::Physical);
  EXPECT_TRUE(u.IsAlive());  // noticed by the next frame's check
  for (int i = 0; i < 5; ++i) game.Frame(kStep);
  EXPECT_EQ(r.knockOuts, std::vector<std::string>{"Hero"});
  EXPECT_TRUE(r.deaths.empty());
  EXPECT_FALSE(u.IsAlive());
  EXPECT_FALSE(u.IsActive());
  EXPECT_EQ(statistics->statistics.enemiesKilled, 0);
  EXPECT_EQ(game.prefs().GetInt("questMobsKilled"), 0);
  EXPECT_EQ(DeathSoundsPlaying(), 1);
}

// The hit takes exactly the 5 health there is. Running five frames catches a kill that would be
// counted again while the unit lies at zero.
TEST_F(UnitTest, AKillIsCountedOnceReportedToTheQuestAndSounds) {
  MakeWorld(0);
  UnitBase& u = MakeUnit(5);
  UnitBase& hero = MakeUnit(5, 0, "Hero");
  Recorder r(u);
  EXPECT_EQ(quests->ActiveQuestDescription(), "Slay 3 monsters");
  u.GetDamage(&hero, 5, false, UnitDamageType::Physical);
  for (int i = 0; i < 5; ++i) game.Frame(kStep);
  EXPECT_EQ(r.deaths, std::vector<std::string>{"Hero"});
  EXPECT_EQ(statistics->statistics.enemiesKilled, 1);
  // Quest progress is kept in the preferences, and the description shows what remains: 3 - 1 = 2.
  EXPECT_EQ(game.prefs().GetInt("questMobsKilled"), 1);
  EXPECT_EQ(quests->ActiveQuestDescription(), "Slay 2 monsters");
  EXPECT_EQ(DeathSoundsPlaying(), 1);
  for (const char* sound : {"mob_death_0", "mob_death_1"}) {
    const AudioSource* s = audio->Source(sound);
    // The test does not settle which of the two sounds is chosen, so the idle one is skipped and
    // only the playing one has its pitch checked.
    if (!s->isPlaying()) continue;
    EXPECT_GE(s->pitch, 2.5f);
    EXPECT_LE(s->pitch, 3.5f);
  }
}

TEST_F(UnitTest, ThreeKillsCompleteAThreeKillQuest) {
  MakeWorld(0);
  std::vector<std::string> descriptions;
  for (int i = 0; i < 3; ++i) {
    // Read before the kill, so the list counts down 3, 2, 1 and its last entry also checks the
    // singular "monster".
    descriptions.push_back(quests->ActiveQuestDescription());
    UnitBase& u = MakeUnit(1, 0, "Orc" + std::to_string(i));
    u.GetDamage(nullptr, 1, false, UnitDamageType::Physical);
    // Each death is noticed in a frame, so the next description would be out of date without this
    // step.
    game.Frame(kStep);
  }
  EXPECT_EQ(descriptions, (std::vector<std::string>{"Slay 3 monsters", "Slay 2 monsters", "Slay 1 monster"}));
  EXPECT_EQ(statistics->statistics.enemiesKilled, 3);
  EXPECT_EQ(game.prefs().GetInt("questDone_0"), 1);
  // The third kill marks quest 0 as done and puts the counter back to 0, ready for the next quest.
  EXPECT_EQ(game.prefs().GetInt("questMobsKilled"), 0);
  // A fourth kill while the quest is completing is not counted toward the next one.
  UnitBase& extra = MakeUnit(1, 0, "Extra");
  extra.GetDamage(nullptr, 1, false, UnitDamageType::Physical);
  game.Frame(kStep);
  EXPECT_EQ(game.prefs().GetInt("questMobsKilled"), 0);
  // 310 frames are about 5.2 s, enough for the change to the second quest. It opens with the full
  // 3 still to go, so the extra kill was not carried over.
  for (int i = 0; i < 310; ++i) game.Frame(kStep);
  EXPECT_EQ(quests->activeQuestNmb, 1);
  EXPECT_EQ(quests->ActiveQuestDescription(), "Slay 3 monsters");
}

struct CardCase {
  int playerLevel;
  bool hardTierActive;
  int hardTierNmb;
  // Whether the kill should get as far as rolling for a card; the roll itself may still lose.
  bool rolled;
  // The tier Cards should have been given: 1 for a unit without an active hard tier, otherwise its
  // hardTierNmb, and 0 where no roll took place.
  int mobTier;
};

class CardLootTest : public UnitTest, public ::testing::WithParamInterface<CardCase> {};

// Levels 7 and 8 stand on either side of the limit. The tier given to Cards can be checked in each
// case, but the card itself only where the outcome is certain: no card below level 8, and a card
// at tier 9.
TEST_P(CardLootTest, OnlyFromPlayerLevelEightWithTheUnitsTier) {
  const CardCase& c = GetParam();
  MakeWorld(c.playerLevel);
  UnitBase& u = MakeUnit(1);
  u.hardTierActive = c.hardTierActive;
  u.hardTierNmb = c.hardTierNmb;
  u.transform().SetPosition({4, 0, -2});
  u.GetDamage(nullptr, 1, false, UnitDamageType::Physical);
  game.Frame(kStep);
  EXPECT_EQ(cards->mobTier, c.mobTier);
  EXPECT_EQ(cards->mobHardTier, c.rolled && c.hardTierActive);
  // Tier 9 is the first to pass the limit, with 251 + 450 = 701; tier 8 reaches only 651. For
  // tiers 0 and 3 chance decides, so nothing is claimed about a card.
  if (c.hardTierNmb >= 9) {  // 251 + 50 × tier > 700: the roll always wins
    GameObject* card = game.Find("LootCard");
    ASSERT_NE(card, nullptr);
    // The card appears one unit above the place where the monster died.
    EXPECT_EQ(card->transform().position(), (Vec3{4, 1, -2}));
  }
  if (!c.rolled) {
    EXPECT_EQ(game.Find("LootCard"), nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, CardLootTest,
                         ::testing::Values(CardCase{7, false, 0, false, 0}, CardCase{8, false, 0, true, 1},
                                           CardCase{8, true, 3, true, 3}, CardCase{20, true, 9, true, 9}),
                         [](const auto& info) {
                           // Test names must be unique and made of plain letters and digits. The
                           // level alone would give Level8 twice, so the tier is added.
                           return "Level" + std::to_string(info.param.playerLevel) + "Tier" +
                                  std::to_string(info.param.hardTierNmb);
                         });

// Activate on a dead unit brings back the active flag but not its life. Revive restores both, and
// copies the default stats over the current ones.
TEST_F(UnitTest, ReviveRestoresDefaultsAndActivateOnlySetsTheFlag) {
  UnitBase& u = MakeUnit(10);
  Recorder r(u);
  // Changed after creation, so the current gather stats can show 3 only if Revive copies the
  // defaults again.
  u.unitStatsGatherDefault.gatherTreeDamage = 3;
  u.GetDamage(nullptr, 10, false, UnitDamageType::Physical);
  game.Frame(kStep);
  ASSERT_FALSE(u.IsAlive());
  u.Activate();
  EXPECT_TRUE(u.IsActive());
  EXPECT_FALSE(u.IsAlive());
  // Switched off again, so that the active flag seen below must come from Revive and not from the
  // earlier Activate.
  u.Deactivate();
  u.Revive();
  EXPECT_TRUE(u.IsActive());
  EXPECT_TRUE(u.IsAlive());
  EXPECT_EQ(u.HealthCurrent(), 10);
  EXPECT_EQ(u.StatsGatherCurrent().gatherTreeDamage, 3);
  EXPECT_EQ(r.revives, 1);
}

// Both calls take over the defaults, such as armour 3; the flag decides only about health. With
// false the 4 points stay although the maximum is now 20, and with true health goes up to 20.
TEST_F(UnitTest, ResetStatsKeepsOrRefillsHealth) {
  UnitBase& u = MakeUnit(10);
  u.SetHealthCurrent(4);
  u.SetHealthDefault(20);
  u.unitStatsDefault.armor = 3;
  u.ResetStats(false);
  EXPECT_EQ(u.HealthCurrent(), 4);
  EXPECT_EQ(u.Armor(), 3);
  u.ResetStats(true);
  EXPECT_EQ(u.HealthCurrent(), 20);
  EXPECT_FLOAT_EQ(u.HealthPercent(), 1);
}

struct ScaleCase {
  // Only the height varies. Width and depth are 3 in each case, so using either of them would give
  // wrong results.
  float y;
  float health, damage;
};

// Health is multiplied by the height and damage by 1 + (height - 1) / 2. At height 2 that is 100 ×
// 2 = 200 and 10 × 1.5 = 15; at 0.5 it is 50 and 10 × 0.75 = 7.5.
TEST_F(UnitTest, ScaleWithSizeScalesHealthFullyAndDamageByHalfTheChange) {
  for (const ScaleCase& c : {ScaleCase{2, 200, 15}, ScaleCase{0.5f, 50, 7.5f}, ScaleCase{1, 100, 10}}) {
    UnitBase& u = MakeUnit(100, 0, "Scaled", {3, c.y, 3}, true);
    EXPECT_FLOAT_EQ(u.HealthDefault(), c.health) << c.y;
    EXPECT_FLOAT_EQ(u.HealthCurrent(), c.health) << c.y;
    EXPECT_FLOAT_EQ(u.StatsDefault().attackDamage, c.damage) << c.y;
    UnitBase& plain = MakeUnit(100, 0, "Plain", {3, c.y, 3}, false);
    EXPECT_FLOAT_EQ(plain.HealthDefault(), 100) << c.y;
  }
}

// Level data may name a receiver method or switch an object when the unit dies.
struct DeathMarker : Component, LevelEventReceiver {
  std::vector<std::string> calls;
  // Returning false tells the caller that the method is unknown, which leads to the log line
  // checked in the test below.
  bool ReceiveLevelEvent(std::string_view method, std::string_view argument) override {
    if (method != "Mark") return false;
    calls.push_back(std::string(argument));
    return true;
  }
};

TEST_F(UnitTest, LevelConfiguredDeathCallsRunAfterTheCodeListeners) {
  UnitBase& u = MakeUnit(1);
  GameObject& portal = game.CreateObject("Portal");
  DeathMarker& marker = portal.AddComponent<DeathMarker>();
  GameObject& door = game.CreateObject("Door");
  // DeathMarker refuses the name GameObject.SetActive, so the door going inactive is not the
  // receiver's own doing.
  u.OnDeathEvent.calls = {{&marker, "Mark", "boss"}, {&door.transform().gameObject().AddComponent<DeathMarker>(),
                                                       "GameObject.SetActive", "false"},
                          {&marker, "Unknown", ""}};
  std::vector<std::string> order;
  // Notes how many level calls the marker has had at this moment. The entry code:0 proves that the
  // code listener ran first.
  u.OnDeath.Add([&](UnitBase&, const std::string&) { order.push_back("code:" + std::to_string(marker.calls.size())); });
  u.GetDamage(nullptr, 1, false, UnitDamageType::Physical);
  game.Frame(kStep);
  EXPECT_EQ(order, std::vector<std::string>{"code:0"});
  EXPECT_EQ(marker.calls, std::vector<std::string>{"boss"});
  EXPECT_FALSE(door.activeSelf());
  // The line names the dying unit first and then the object that did not know the method.
  EXPECT_TRUE(game.log().Contains("Orc : Portal has no level method *Unknown*."));
}

// MakeWorld is left out on purpose: each absent manager costs a log line, but the unit still dies.
TEST_F(UnitTest, AKillWithoutManagersIsReportedAndGoesOn) {
  UnitBase& u = MakeUnit(1);
  u.GetDamage(nullptr, 1, false, UnitDamageType::Physical);
  game.Frame(kStep);
  EXPECT_FALSE(u.IsAlive());
  EXPECT_TRUE(game.log().Contains("Orc : no game statistics to count the kill in."));
  EXPECT_TRUE(game.log().Contains("Orc : no quest line to report the kill to."));
}

TEST_F(UnitTest, TheCollisionModuleTiesTheColliderToTheUnit) {
  GameObject& t = game.CreateTemplate("Wolf");
  t.AddComponent<UnitBase>();
  t.AddComponent<UnitCollisionModule>();
  // Builds the tree Wolf, UnitCore, and below that Collider, Model and Trigger. Instantiating the
  // root copies the whole tree, so the checks look for the parts in the copy and not in these
  // templates.
  GameObject& core = game.CreateTemplate("UnitCore", &t.transform());
  core.AddComponent<UnitCore>();
  GameObject& colliderObject = game.CreateTemplate("Collider", &core.transform());
  colliderObject.AddComponent<UnitCollider>();
  game.CreateTemplate("Model", &core.transform());
  game.CreateTemplate("Trigger", &core.transform());
  GameObject& wolf = game.Instantiate(t);
  UnitBase* unit = wolf.GetComponent<UnitBase>();
  UnitCollider* collider = wolf.GetComponentInChildren<UnitCollider>();
  UnitCore* unitCore = wolf.GetComponentInChildren<UnitCore>();
  ASSERT_NE(collider, nullptr);
  EXPECT_EQ(collider->UnitBase(), unit);
  // Exactly one listener: the module has hooked itself up to the collider, and only once.
  EXPECT_EQ(collider->OnContact.Count(), 1u);
  ASSERT_NE(unitCore->ModelObject(), nullptr);
  EXPECT_EQ(unitCore->ModelObject()->name(), "Model");
  EXPECT_EQ(unitCore->TriggerObject()->name(), "Trigger");
}

TEST_F(UnitTest, AColliderWithoutAUnitWritesItsLineAndIgnoresTheContact) {
  GameObject& o = game.CreateObject("Stray");
  UnitCollider& collider = o.AddComponent<UnitCollider>();
  int contacts = 0;
  collider.OnContact.Add([&](const Collision&) { ++contacts; });
  // The contact is only passed along, never read, so any storage stands in for one here.
  alignas(16) unsigned char storage[64] = {};
  const Collision& contact = *reinterpret_cast<const Collision*>(storage);
  collider.OnCollisionEnter(contact);
  // The listener was already attached, so 0 means that the collider held the contact back for want
  // of a unit. After Init the same listener gets the same contact.
  EXPECT_EQ(contacts, 0);
  EXPECT_TRUE(game.log().Contains("Stray : no unit script attached."));
  UnitBase& u = MakeUnit(5);
  collider.Init(&u);
  collider.OnCollisionEnter(contact);
  EXPECT_EQ(contacts, 1);
}

// ---- table-derived stats -------------------------------------------------------------

class TableStatsTest : public ::testing::Test {
 protected:
  TableStatsTest() {
    RegisterGameTypes(game.types());
    game.log().SetCapture(true);
    game.log().SetQuiet(true);
  }
  Game game;
};

// Listing the unit first means that no table exists when it is created. Its stats must therefore
// be filled in later, but still before OnActivation, where listeners may already read its health.
TEST_F(TableStatsTest, AUnitGetsTableStatsBeforeItActivatesEvenWhenTheTableComesLater) {
  // The unit is listed before the table: its creation step runs first.
  const char* scene = R"({"objects": [
    {"name": "Orc", "components": [
      {"type": "UnitBase", "fields": {"unitStatsDefault": {"health": 1}}},
      {"type": "UnitStatsModule", "fields": {"level": 2, "rarityType": 1, "speedType": 3}}]},
    {"name": "Stats", "components": [{"type": "UnitStatsManager", "fields": {
      "unitDefaultStats": {"health": 20, "attackDamage": 4},
      "unitPerLevelStats": {"health": 5, "attackDamage": 1},
      "unitRarityRareStatsMultipliers": {"health": 2, "attackDamage": 1.5},
      "unitSpeedFastStatsMultipliers": {"health": 0.5, "attackDamage": 2}}}]}]})";
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty error list after a good load.
  ASSERT_TRUE(game.scenes().LoadFromText("Test", scene, "test")) << game.scenes().errors().front();
  UnitBase* orc = game.Find("Orc")->GetComponent<UnitBase>();
  // Starts at -1, so an activation that did not happen cannot be mistaken for a real health value.
  float healthAtActivation = -1;
  orc->OnActivation.Add([&] { healthAtActivation = orc->HealthCurrent(); });
  game.Frame(kStep);
  // Default plus level times the per-level value, then both multipliers: (20 + 10) × 2 × 0.5 = 30.
  // The unit's own health of 1 plays no part.
  EXPECT_FLOAT_EQ(orc->HealthDefault(), (20 + 2 * 5) * 2 * 0.5f);
  EXPECT_FLOAT_EQ(healthAtActivation, 30);
  // The same path for damage: (4 + 2) × 1.5 × 2 = 18.
  EXPECT_FLOAT_EQ(orc->StatsDefault().attackDamage, (4 + 2 * 1) * 1.5f * 2);
  EXPECT_EQ(UnitStatsManager::Instanse(game), game.Find("Stats")->GetComponent<UnitStatsManager>());
}

TEST_F(TableStatsTest, WithoutATableAUnitKeepsItsOwnStats) {
  GameObject& t = game.CreateTemplate("Orc");
  t.AddComponent<UnitBase>().unitStatsDefault.health = 12;
  t.AddComponent<UnitStatsModule>();
  UnitBase& u = *game.Instantiate(t).GetComponent<UnitBase>();
  game.Frame(kStep);
  EXPECT_EQ(u.HealthCurrent(), 12);
  EXPECT_TRUE(game.log().Contains("Orc : no unit stats table; keeps its own stats."));
}

TEST_F(TableStatsTest, AKindTheTableLacksIsReportedOnceAndNeverZeroesTheUnit) {
  struct Case {
    const char* what;
    int rarity;
    // When false, the Boss multipliers are left as the table was created with them, and the unit
    // must keep its own 12 health instead of using them.
    bool bossRecordSet;
    float health;  // the unit's own 12, or the table's 20 × its multipliers
    const char* line;
  };
  for (const Case& c :
       {Case{"an unnamed rarity", 7, true, 20,
             "Orc : the unit stats table has no entry for rarity 7 and speed Default; the Default multipliers apply."},
        Case{"a rarity record left out", 2, false, 12,
             "Orc : the unit stats table has no entry for rarity Boss and speed Default; keeps its own stats."},
        Case{"a rarity the table has", 2, true, 60, nullptr}}) {
    SCOPED_TRACE(c.what);
    // A new Game for each case, so that neither the table nor the log lines of one case reach the
    // next.
    Game g;
    RegisterGameTypes(g.types());
    g.log().SetCapture(true);
    g.log().SetQuiet(true);
    UnitStatsManager& table = g.CreateObject("Stats").AddComponent<UnitStatsManager>();
    table.unitDefaultStats.health = 20;
    // Multipliers of one leave the 20 unchanged, so an unnamed rarity ends at 20 and Boss at 20 ×
    // 3 = 60.
    table.unitRarityDefaultStatsMultipliers = table.unitSpeedDefaultStatsMultipliers = UnitStats::One();
    if (c.bossRecordSet) {
      table.unitRarityBossStatsMultipliers = UnitStats::One();
      table.unitRarityBossStatsMultipliers.health = 3;
    }
    GameObject& t = g.CreateTemplate("Orc");
    t.AddComponent<UnitBase>().unitStatsDefault.health = 12;
    t.AddComponent<UnitStatsModule>().rarityType = static_cast<UnitRarityType>(c.rarity);
    UnitBase& u = *g.Instantiate(t).GetComponent<UnitBase>();
    // Three frames, so that a message repeated each frame would show up as extra lines.
    for (int i = 0; i < 3; ++i) g.Frame(kStep);
    EXPECT_EQ(u.HealthDefault(), c.health);
    EXPECT_TRUE(u.IsAlive());
    std::vector<std::string> lines;
    for (const LogLine& l : g.log().Lines()) lines.push_back(l.text);
    // Compares the whole log: exactly the one expected line, or no line at all where line is null.
    EXPECT_EQ(lines, c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{});
  }
}

TEST_F(TableStatsTest, TheShippedMonstersGrowWithLevelRarityAndSpeed) {
  GameObject* table = game.scenes().Template("UnitStatsManager");
  ASSERT_NE(table, nullptr);
  // The table comes before the monsters because this test runs no frame: their healths are read
  // straight after Instantiate.
  game.Instantiate(*table);
  std::vector<float> healths;
  for (const char* kind : {"Monster_Slime", "Monster_Wolf", "Monster_Goblin", "Monster_Golem", "Monster_TrollBoss"}) {
    GameObject* t = game.scenes().Template(kind);
    ASSERT_NE(t, nullptr) << kind;
    UnitBase& u = *game.Instantiate(*t).GetComponent<UnitBase>();
    EXPECT_GT(u.HealthDefault(), 0) << kind;
    EXPECT_GT(u.StatsDefault().attackDamage, 0) << kind;
    EXPECT_EQ(u.UnitTeam(), UnitTeam::Enemy) << kind;
    healths.push_back(u.HealthDefault());
  }
  // The kinds are listed from weakest to strongest, so their healths must not fall along the list;
  // equal neighbours would pass.
  EXPECT_TRUE(std::is_sorted(healths.begin(), healths.end()));
  EXPECT_GT(healths.back(), 5 * healths.front());  // the boss is far tougher than a slime
  EXPECT_TRUE(game.log().Lines().empty()) << game.log().Lines().front().text;
}

}  // namespace
}  // namespace isle
