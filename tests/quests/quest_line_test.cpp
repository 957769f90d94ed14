// The quest line: the active quest, each kind's progress, the delayed re-check, the reward paid
// once through the rewards manager, stored progress across a restart and bad level data.
#include "../rewards/rewards_world.h"

#include <string>

#include "buildings/BuildingBase.h"
#include "camera/CameraController.h"
#include "items/Cards.h"
#include "player/PlayerExperienceModule.h"
#include "quests/QuestLineManager.h"

namespace isle::test {
namespace {

using enum ResourceType;

// The default reward of 5 Oak matters to callers that name none: a quest made with Kill(5) shows
// "5" as its reward because of that default, not because of its five kills.
Quests Kill(int n, ResourceBase reward = {Oak, 5}) {
  Quests q;
  q.questType = QuestType::KillMob;
  q.killMobs.mobsToKill = n;
  q.reward = reward;
  return q;
}
Quests Clouds(int n) {
  Quests q;
  q.questType = QuestType::OpenCloud;
  q.openCloud.cloudsToOpen = n;
  q.reward = {Stone, 4};
  return q;
}
// The name serves twice: it is matched against the building named in the event, and it is the key
// under which the stored preferences mark the building as finished.
Quests Build(const std::string& name) {
  Quests q;
  q.questType = QuestType::CompleteBuilding;
  q.completeBuilding.buildingName = name;
  q.reward = {Pine, 3};
  return q;
}
Quests Master(const std::string& name) {
  Quests q;
  q.questType = QuestType::FindMaster;
  q.findMaster.masterName = name;
  q.reward = {Ore, 2};
  return q;
}

// Adds a quest line to the rewards world. A test first writes the stored marks it needs, then
// calls Line(), then lets time pass, because the quest line reads its marks and settings once
// frames run.
class QuestLineTest : public RewardsWorld {
 protected:
  // Fills in the quests and the text handles after the component is added but before any frame
  // runs, so the start of play sees them. A second call repoints line, description and rewardText
  // without removing the earlier quest line, so looping tests destroy that one themselves.
  QuestLineManager& Line(std::vector<Quests> quests) {
    GameObject& o = game.CreateObject("QuestLine");
    line = &o.AddComponent<QuestLineManager>();
    line->quests = std::move(quests);
    GameObject& text = game.CreateObject("Description");
    description = &text.AddComponent<Text>();
    line->questsDescription = Handle<Text>(description);
    GameObject& amount = game.CreateObject("Amount");
    rewardText = &amount.AddComponent<Text>();
    line->rewardAmount = Handle<Text>(rewardText);
    return *line;
  }
  // Adding 0.5 before the cast rounds to the nearest frame, so a product that falls just under a
  // whole number does not lose a frame. At 60 frames a second, 4.2 s is 252 frames.
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
  /// Past the opening (1 s) and the start delay (3 s).
  void Started() { Seconds(4.2); }
  // A missing key reads as 0, so a quest that was never marked, or a number past the list, counts
  // as not done.
  bool Done(int n) { return game.prefs().GetInt("questDone_" + std::to_string(n), 0) == 1; }
  // Plays the part of the game reporting one step of progress. The building and the master have
  // fixed names, Sawmill and Master Mason, so a quest that asks for another name must ignore the
  // report.
  void Report(QuestType type) {
    switch (type) {
      case QuestType::KillMob: GameEvents::Raise(game, UnitKilled{.raiser = "Slime"}); break;
      case QuestType::OpenCloud: GameEvents::Raise(game, CloudOpened{.raiser = "Cloud"}); break;
      case QuestType::CompleteBuilding:
        // The stored mark is written before the event is raised, so that a listener that looks it
        // up finds the building already finished. The master below follows the same order.
        game.prefs().SetInt("Sawmill", 1);
        GameEvents::Raise(game, BuildingFirstCompleted{.raiser = "Sawmill", .buildingName = "Sawmill"});
        break;
      case QuestType::FindMaster:
        game.prefs().SetInt("Master Mason", 1);
        GameEvents::Raise(game, MasterFound{.raiser = "Master Mason", .masterName = "Master Mason"});
        break;
    }
  }

  // Null until the first call of Line(), which is why the looping tests check it before destroying
  // the previous quest line.
  QuestLineManager* line = nullptr;
  Text* description = nullptr;
  Text* rewardText = nullptr;
};

TEST_F(QuestLineTest, TheActiveQuestIsTheFirstNotMarkedDone) {
  game.prefs().SetInt("questDone_0", 1);
  game.prefs().SetInt("questDone_2", 1);
  // Quests 0 and 2 are already marked, so the search must stop at 1 and not jump past the last
  // mark to 3.
  Line({Kill(1), Clouds(1), Kill(1), Kill(1)});
  Started();
  EXPECT_EQ(line->activeQuestNmb, 1);
  EXPECT_EQ(description->text, "Open 1 cloud");
  EXPECT_TRUE(line->AcceptsProgress(QuestType::OpenCloud));
  EXPECT_FALSE(line->AcceptsProgress(QuestType::KillMob));
  game.prefs().SetInt("questDone_1", 1);
  game.prefs().SetInt("questDone_3", 1);
  // With all four marked the number falls back to 0, the same value as when the first quest is
  // active. Only allQuestsDone tells the two apart, and the call to ActiveQuestNmb() is what sets
  // it here.
  EXPECT_EQ(line->ActiveQuestNmb(), 0);
  EXPECT_TRUE(line->allQuestsDone);
}

TEST_F(QuestLineTest, EachKindAdvancesOnlyOnItsOwnReportsAndReadsItsProgress) {
  struct Case {
    const char* what;
    Quests quest;
    QuestType kind;
    std::vector<std::string> texts;  // before each report, then after the last
  };
  const Case cases[] = {
      {"kills count by equality", Kill(3), QuestType::KillMob,
       {"Slay 3 monsters", "Slay 2 monsters", "Slay 1 monster", "Quest completed!"}},
      {"clouds", Clouds(2), QuestType::OpenCloud, {"Open 2 clouds", "Open 1 cloud", "Quest completed!"}},
      {"a named building", Build("Sawmill"), QuestType::CompleteBuilding, {"Build Sawmill", "Quest completed!"}},
      {"a named master", Master("Master Mason"), QuestType::FindMaster, {"Find Master Mason", "Quest completed!"}},
  };
  const QuestType all[] = {QuestType::KillMob, QuestType::OpenCloud, QuestType::CompleteBuilding,
                           QuestType::FindMaster};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Done marks, counters and the building and master marks from the previous case would
    // otherwise complete or advance this one. The old quest line is destroyed too, and one frame
    // passes before the new one is made.
    game.prefs().DeleteAll();
    if (line) game.Destroy(line->gameObject());
    Frames(1);
    // The trailing Kill(1) gives the line somewhere to go after the first quest. In the kills case
    // it also shows that the three kills already counted do not carry over, since it still asks
    // for one.
    Line({c.quest, Kill(1)});
    Started();
    // Reports of other kinds change nothing.
    for (QuestType other : all)
      if (other != c.kind) Report(other);
    // There is one text more than there are reports. Kill(3) has four texts, so the loop reports
    // three times and leaves the last text for the check after it.
    for (size_t i = 0; i + 1 < c.texts.size(); ++i) {
      EXPECT_EQ(description->text, c.texts[i]);
      EXPECT_FALSE(Done(0));
      Report(c.kind);
    }
    EXPECT_EQ(description->text, c.texts.back());
    EXPECT_TRUE(Done(0));
    EXPECT_FALSE(Done(1));
    // The next quest takes over about 5 s after a completion, so the wait runs slightly past that.
    Seconds(5.2);
    EXPECT_EQ(line->activeQuestNmb, 1);
    EXPECT_EQ(description->text, "Slay 1 monster");
  }
}

TEST_F(QuestLineTest, ACloudOpenedInTheFirstThreeSecondsDoesNotCount) {
  Line({Clouds(1)});
  Seconds(1.5);  // started, still in the start delay
  // Shows that the quest line has started and accepts some progress, so the report below is
  // refused because of the start delay and not because nothing is running yet.
  ASSERT_FALSE(line->questProgressPermission.empty());
  Report(QuestType::OpenCloud);
  EXPECT_FALSE(Done(0));
  Seconds(3);
  Report(QuestType::OpenCloud);
  EXPECT_TRUE(Done(0));
}

TEST_F(QuestLineTest, QuestsFulfilledBeforeTheyBecameActiveAreDoneByTheReCheck) {
  // Both marks are set without raising an event, so only the timed re-check can discover them.
  game.prefs().SetInt("Sawmill", 1);
  game.prefs().SetInt("Master Mason", 1);
  Line({Build("Sawmill"), Master("Master Mason"), Kill(2)});
  Seconds(7.5);
  EXPECT_FALSE(Done(0));
  Seconds(1);  // 8 s after the start of play
  EXPECT_TRUE(Done(0));
  // The master quest becomes active at the end of the completion and its own re-check (8 s
  // after the building quest's) finds the master already found.
  Seconds(8.5);
  EXPECT_TRUE(Done(1));
  // The re-check does not complete a quest whose goal is unmet: no monster was slain, so the chain
  // stops here.
  EXPECT_FALSE(Done(2));
}

TEST_F(QuestLineTest, TheRewardIsPaidOnceThroughTheRewardsManager) {
  Line({Kill(1, {Oak, 100}), Kill(5)});
  Started();
  EXPECT_EQ(rewardText->text, "100");
  Report(QuestType::KillMob);
  Seconds(2.5);
  LandItems();
  EXPECT_EQ(inventory->GetAmount(Oak), 0) << "paid before 2.8 s";
  Seconds(1);
  LandItems();
  EXPECT_EQ(inventory->GetAmount(Oak), 100);
  EXPECT_FALSE(rewards->HasReward());
  Seconds(10);
  // This kill belongs to Kill(5) and is one of five, so nothing more may be paid. A second payment
  // of the first reward would bring the total to 200.
  Report(QuestType::KillMob);
  Seconds(10);
  LandItems();
  EXPECT_EQ(inventory->GetAmount(Oak), 100);
  EXPECT_EQ(rewardText->text, "5");
}

TEST_F(QuestLineTest, TheRewardShownAndPaidIsRaisedByTheRewardsCardBonus) {
  struct Case {
    int bonus;  // percent, from the stored rewards card buffs
    const char* shown;
    int paid;
  };
  const Case cases[] = {{0, "100", 100}, {10, "110", 110}, {5, "105", 105}};
  GameObject& cardsObject = game.CreateObject("Cards");
  cardsObject.AddComponent<Cards>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bonus);
    // Without this the done mark of the previous case would make the new line open on Kill(5),
    // which shows "5". The bonus is stored afterwards, since clearing removes it too.
    game.prefs().DeleteAll();
    game.prefs().SetInt("rewards_common_card_buff", c.bonus);
    // Each case checks a total, so the previous payment has to go: 100 left over from the first
    // case would turn the second's 110 into 210.
    inventory->resourceStore.Clear();
    if (line) game.Destroy(line->gameObject());
    Frames(1);
    Line({Kill(1, {GoldCoin, 100}), Kill(5)});
    Started();
    // Read before the kill, so the bonus must already be in the amount shown: 100 raised by 10
    // percent is 110.
    EXPECT_EQ(rewardText->text, c.shown);
    Report(QuestType::KillMob);
    Seconds(3);
    LandItems();
    EXPECT_EQ(inventory->GetAmount(GoldCoin), c.paid);
  }
}

TEST_F(QuestLineTest, TheCameraShowsTheNextQuestsPlaceWhenItBecomesActive) {
  CameraController& camera = game.CreateObject("Camera").AddComponent<CameraController>();
  GameObject& site = game.CreateObject("Site");
  Quests next = Kill(2);
  next.cameraTrigger.commandsQueue = {CameraCommand::CommandSetFollow(&site, 1.0f), CameraCommand::CommandWait(1)};
  next.cameraTrigger.returnToPlayerAfter = false;
  Line({Kill(1), next});
  Started();
  Report(QuestType::KillMob);
  Seconds(4.9);
  EXPECT_TRUE(camera.commandsQueue.empty()) << "shown before the next quest is active";
  // A failed EXPECT does not end the test. Emptying the queue keeps commands that came too early
  // from satisfying the checks below.
  camera.ClearCommandQueue();
  Seconds(0.3);
  ASSERT_FALSE(camera.commandsQueue.empty());
  EXPECT_EQ(camera.commandsQueue.front().CommandTransform(), &site);
}

TEST_F(QuestLineTest, OnAFreshStoreThePanelComesInAtOneSecondAndTheHintShowsFromFourToSevenSeconds) {
  // The return type is spelled out because a lambda would otherwise deduce a plain GameObject and
  // try to return a copy.
  auto faded = [this](const char* name) -> GameObject& {
    GameObject& o = game.CreateObject(name);
    o.AddComponent<CanvasGroup>();
    o.AddComponent<FadingPanel>();
    return o;
  };
  GameObject& panel = faded("QuestPanel");
  GameObject& hint = faded("QuestHint");
  QuestLineManager& quests = Line({Kill(1)});
  quests.questUiPanel = Handle<GameObject>(&panel);
  quests.questHint = Handle<GameObject>(&hint);
  auto alpha = [](GameObject& o) { return o.GetComponent<CanvasGroup>()->alpha; };
  Seconds(0.9);
  EXPECT_EQ(alpha(panel), 0);
  EXPECT_FLOAT_EQ(panel.transform().localPosition().x, -280);
  Seconds(0.9);  // 1.8 s: faded in, still waiting at the side
  EXPECT_FLOAT_EQ(alpha(panel), 1);
  EXPECT_FLOAT_EQ(panel.transform().localPosition().x, -280);
  Seconds(1.8);  // 3.6 s: in its place
  EXPECT_NEAR(panel.transform().localPosition().x, 280, 3);
  EXPECT_NEAR(panel.transform().localPosition().y, 260, 3);
  EXPECT_EQ(alpha(hint), 0);
  // The hint's stored mark is still unset while the hint is hidden. It is written by the time the
  // hint is visible, as the check at 4.8 s shows.
  EXPECT_EQ(game.prefs().GetInt("questHint", 0), 0);
  Seconds(1.2);  // 4.8 s
  EXPECT_FLOAT_EQ(alpha(hint), 1);
  EXPECT_TRUE(hint.activeSelf());
  EXPECT_EQ(game.prefs().GetInt("questHint", 0), 1);
  Seconds(2.9);  // 7.7 s
  EXPECT_FALSE(hint.activeSelf());
}

TEST_F(QuestLineTest, DoneMarksAndCountersSurviveARestart) {
  Line({Kill(1), Kill(3), Clouds(2)});
  Started();
  Report(QuestType::KillMob);
  // Waits out the 5 s until Kill(3) is active, so the next kill counts towards it and leaves two
  // to slay.
  Seconds(5.5);
  Report(QuestType::KillMob);
  // A restart: a new game on the same stored preferences.
  Game again;
  RegisterGameTypes(again.types());
  again.log().SetQuiet(true);
  // Only keys that exist are copied, so a key never written stays absent in the new game instead
  // of turning into a stored 0.
  for (const char* key : {"questDone_0", "questDone_1", "questMobsKilled", "oldPlayersQuestsCheck"})
    if (game.prefs().HasKey(key)) again.prefs().SetInt(key, game.prefs().GetInt(key, 0));
  QuestLineManager& second = again.CreateObject("QuestLine").AddComponent<QuestLineManager>();
  second.quests = line->quests;
  // 300 frames are 5 s, enough to pass the opening and the start delay, 4 s together.
  for (int i = 0; i < 300; ++i) again.Frame(kStep);
  EXPECT_EQ(second.activeQuestNmb, 1);
  EXPECT_EQ(second.ActiveQuestDescription(), "Slay 2 monsters");
}

TEST_F(QuestLineTest, BadQuestDataIsReportedAndTheQuestStaysActiveWithItsText) {
  Line({Build("Nowhere"), Master("Master Nobody"), Kill(1)});
  Started();
  // Both warnings are expected although only the first quest is active, so the names of later
  // quests are checked early as well.
  EXPECT_GE(Warnings("\"Nowhere\", which the level does not hold"), 1);
  EXPECT_GE(Warnings("\"Master Nobody\", whom the level does not hold"), 1);
  Report(QuestType::CompleteBuilding);  // another building
  // Runs past the re-check at 8 s, so neither an event nor the timer may complete a quest whose
  // building does not exist.
  Seconds(9);
  EXPECT_FALSE(Done(0));
  EXPECT_EQ(description->text, "Build Nowhere");
  // A quest number past the list: a diagnostic line and nothing else.
  line->QuestDone(7);
  line->QuestUIUpdate(-1);
  EXPECT_GE(Warnings("there is no quest 7"), 1);
  EXPECT_FALSE(Done(7));
  EXPECT_EQ(line->activeQuestNmb, 0);
  EXPECT_EQ(description->text, "Build Nowhere");
  Frames(10);  // the game goes on
}

TEST_F(QuestLineTest, APlayerOfLevelTwentyFiveOnTheFirstStartHasEveryQuestDone) {
  QuestLineManager& quests = Line({Kill(1), Clouds(1)});
  GameObject& panel = game.CreateObject("QuestPanel");
  quests.questUiPanel = Handle<GameObject>(&panel);
  Player& player = *Player::Instanse(game);
  auto& experience = player.gameObject().AddComponent<PlayerExperienceModule>();
  // The level is set and the module attached before the first frame, so the quest line finds them
  // when it starts.
  experience.playerLevel = 25;
  player.experienceModule = Handle<PlayerExperienceModule>(&experience);
  Started();
  EXPECT_TRUE(Done(0));
  EXPECT_TRUE(Done(1));
  EXPECT_TRUE(line->allQuestsDone);
  // With no progress permitted, later reports have no quest to advance.
  EXPECT_TRUE(line->questProgressPermission.empty());
  EXPECT_FALSE(panel.activeSelf()) << "the panel is never seen";
}

}  // namespace
}  // namespace isle::test
