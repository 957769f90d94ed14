// The game-event hub: listeners are called in rank order whatever order they subscribed in, a
// destroyed listener is passed over, a missing expected listener is named in the log at its
// place, a second subscription replaces the first, listeners may raise, subscribe and destroy
// during a raise, and a floating-text request reaches the interface whole without a warning
// when no interface listens.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frame/base/GameEvents.h"
#include "platform/core/Game.h"
#include "platform/core/GameObject.h"

namespace isle {
namespace {

using Journal = std::vector<std::string>;

/// Writes "<label> <event> <raiser>" into the journal for every event it hears, then runs
/// `then` (if any) once.
class Recorder : public Component {
 public:
  Journal* journal = nullptr;
  std::string label;
  std::function<void()> then;

  void OnUnitKilled(const UnitKilled& e) { Note("kill", e.raiser); }
  void OnCloudOpened(const CloudOpened& e) { Note("cloud", e.raiser); }
  void OnFlyingText(const FlyingTextRequested& e) {
    heardText = e;
    Note("text", e.raiser);
  }

  /// The last floating-text request heard (its views only valid during that raise).
  FlyingTextRequested heardText;

 private:
  void Note(const char* event, std::string_view raiser) {
    journal->push_back(label + " " + event + " " + std::string(raiser));
    if (then) std::exchange(then, nullptr)();
  }
};

constexpr GameEventRank kAllRanks[] = {GameEventRank::Statistics, GameEventRank::Ads,         GameEventRank::Analytics,
                                       GameEventRank::Quests,     GameEventRank::Cards,       GameEventRank::CameraShake,
                                       GameEventRank::Interface,  GameEventRank::Rewards};
const char* const kLabels[] = {"statistics", "ads", "analytics", "quests", "cards", "shake", "interface", "rewards"};

class GameEventsTest : public ::testing::Test {
 protected:
  GameEventsTest() {
    game.log().SetCapture(true);
    // Warnings go into the journal too, so their place among the calls shows.
    game.log().SetSink([this](LogLevel, std::string_view text) { journal.push_back("log " + std::string(text)); });
  }

  Recorder& MakeRecorder(int rank) {
    Recorder& r = game.CreateObject(kLabels[rank]).AddComponent<Recorder>();
    r.journal = &journal;
    r.label = kLabels[rank];
    return r;
  }
  /// A recorder at `rank` hearing kills.
  Recorder& Listen(int rank) {
    Recorder& r = MakeRecorder(rank);
    events().Subscribe<&Recorder::OnUnitKilled>(kAllRanks[rank], r);
    return r;
  }
  GameEvents& events() { return GameEvents::Of(game); }
  void RaiseKill(std::string_view raiser = "Orc") { GameEvents::Raise(game, UnitKilled{.raiser = raiser}); }

  Game game;
  Journal journal;
};

TEST_F(GameEventsTest, ListenersAreCalledInRankOrderWhateverTheSubscriptionOrder) {
  const std::vector<std::vector<int>> orders = {
      {0, 1, 2, 3, 4, 5, 6, 7}, {7, 6, 5, 4, 3, 2, 1, 0}, {3, 0, 7, 6, 5, 1, 4, 2}, {4, 2, 0, 5, 7, 3, 6, 1}};
  for (const std::vector<int>& order : orders) {
    journal.clear();
    for (int rank : order) Listen(rank);
    RaiseKill();
    EXPECT_EQ(journal, (Journal{"statistics kill Orc", "ads kill Orc", "analytics kill Orc", "quests kill Orc",
                                "cards kill Orc", "shake kill Orc", "interface kill Orc", "rewards kill Orc"}))
        << "subscription order starting " << order[0];
    for (Recorder* r : game.FindObjectsOfType<Recorder>()) game.Destroy(r->gameObject());
    game.Frame(0.02f);
  }
}

TEST_F(GameEventsTest, EachEventKeepsItsOwnListenersAndOnlyTheRaisedOneIsCalled) {
  Listen(3);
  Recorder& clouds = MakeRecorder(1);
  events().Subscribe<&Recorder::OnCloudOpened>(GameEventRank::Ads, clouds);
  GameEvents::Raise(game, CloudOpened{.raiser = "Cloud_3"});
  RaiseKill();
  EXPECT_EQ(journal, (Journal{"ads cloud Cloud_3", "log Orc : no game statistics to count the kill in.", "quests kill Orc",
                              "log Orc : no player experience to check the card loot against."}));
}

TEST_F(GameEventsTest, MissingExpectedListenersAreNamedInTheirPlaceAndOthersPassSilently) {
  // A kill expects statistics, quests and cards; ads, analytics and the shake are optional.
  Listen(1);
  Listen(4);
  RaiseKill("Goblin");
  EXPECT_EQ(journal, (Journal{"log Goblin : no game statistics to count the kill in.", "ads kill Goblin",
                              "log Goblin : no quest line to report the kill to.", "cards kill Goblin"}));
  journal.clear();
  GameEvents::Raise(game, CloudOpened{.raiser = "Cloud_1"});  // expects nobody
  EXPECT_TRUE(journal.empty());
}

TEST_F(GameEventsTest, ADestroyedListenerIsPassedOverAndItsWarningReturns) {
  Recorder& statistics = Listen(0);
  Listen(3);
  Recorder& cards = Listen(4);
  game.Destroy(statistics.gameObject());
  game.Destroy(cards);  // the component alone
  RaiseKill();
  EXPECT_EQ(journal, (Journal{"log Orc : no game statistics to count the kill in.", "quests kill Orc",
                              "log Orc : no player experience to check the card loot against."}));
  journal.clear();
  game.Frame(0.02f);  // the destroyed ones are released
  RaiseKill();
  EXPECT_EQ(journal.size(), 3u);
  EXPECT_EQ(journal[1], "quests kill Orc");
}

TEST_F(GameEventsTest, ALaterSubscriptionTakesTheRankAndASecondOneOfTheSameComponentMovesIt) {
  Recorder& first = Listen(3);
  Recorder& second = MakeRecorder(3);
  second.label = "second";
  events().Subscribe<&Recorder::OnUnitKilled>(GameEventRank::Quests, second);
  // The first one moves to the cards rank: it no longer holds quests, which `second` took.
  events().Subscribe<&Recorder::OnUnitKilled>(GameEventRank::Cards, first);
  events().Subscribe<&Recorder::OnUnitKilled>(GameEventRank::Statistics, second);
  RaiseKill();
  EXPECT_EQ(journal, (Journal{"second kill Orc", "log Orc : no quest line to report the kill to.", "quests kill Orc"}));
}

TEST_F(GameEventsTest, ListenersMayRaiseSubscribeAndDestroyDuringARaise) {
  Recorder& ads = Listen(1);
  Recorder& analytics = Listen(2);
  Recorder& quests = Listen(3);
  Recorder& cloudStatistics = MakeRecorder(0);
  events().Subscribe<&Recorder::OnCloudOpened>(GameEventRank::Statistics, cloudStatistics);
  Recorder* lateCards = nullptr;
  // The ads listener raises a cloud and the kill again; the nested raises run to their end
  // before the outer one goes on.
  ads.then = [&] {
    GameEvents::Raise(game, CloudOpened{.raiser = "Cloud_2"});
    RaiseKill("Echo");
  };
  // The analytics listener (first reached by the nested kill) destroys the quests listener and
  // subscribes a cards listener: both raises, the nested and the outer, see the change.
  analytics.then = [&] {
    game.Destroy(quests.gameObject());
    lateCards = &Listen(4);
  };
  RaiseKill();
  EXPECT_EQ(journal, (Journal{
                         "log Orc : no game statistics to count the kill in.",
                         "ads kill Orc",
                         "statistics cloud Cloud_2",
                         "log Echo : no game statistics to count the kill in.",
                         "ads kill Echo",
                         "analytics kill Echo",
                         "log Echo : no quest line to report the kill to.",
                         "cards kill Echo",
                         "analytics kill Orc",
                         "log Orc : no quest line to report the kill to.",
                         "cards kill Orc",
                     }));
  ASSERT_NE(lateCards, nullptr);
}

TEST_F(GameEventsTest, AFloatingTextRequestReachesTheInterfaceWholeAndIsSilentWithoutOne) {
  GameEvents::Raise(game, FlyingTextRequested{.raiser = "Tree", .text = "+3"});
  EXPECT_TRUE(journal.empty()) << "a level without an interface shows no text and logs nothing";

  Recorder& ui = MakeRecorder(6);
  events().Subscribe<&Recorder::OnFlyingText>(GameEventRank::Interface, ui);
  GameObject& sender = game.CreateObject("Tree");
  const Gradient fade;
  const AnimationCurve grow = AnimationCurve::Linear(0, 1, 1, 2);
  const std::string text = "+3";
  GameEvents::Raise(game, FlyingTextRequested{.raiser = "Tree",
                                              .sender = &sender,
                                              .position = {1, 2, 3},
                                              .text = text,
                                              .icon = "🪵",
                                              .color = &fade,
                                              .startFontSize = 72,
                                              .finishFontSize = 60,
                                              .fontSizeCurve = &grow,
                                              .startVelocity = {0, 0.5f, 0},
                                              .finishVelocity = {0, 0.25f, 0},
                                              .delay = 0.65f,
                                              .lifeTime = 2});
  EXPECT_EQ(journal, (Journal{"interface text Tree"}));
  const FlyingTextRequested& heard = ui.heardText;
  EXPECT_EQ(heard.sender, &sender);
  EXPECT_EQ(heard.position, (Vec3{1, 2, 3}));
  EXPECT_EQ(heard.text.data(), text.data()) << "the text travels as a view, not a copy";
  EXPECT_EQ(heard.color, &fade);
  EXPECT_EQ(heard.fontSizeCurve, &grow);
  EXPECT_FLOAT_EQ(heard.startFontSize, 72);
  EXPECT_FLOAT_EQ(heard.finishFontSize, 60);
  EXPECT_EQ(heard.finishVelocity, (Vec3{0, 0.25f, 0}));
  EXPECT_FLOAT_EQ(heard.delay, 0.65f);
  EXPECT_FLOAT_EQ(heard.lifeTime, 2);
}

}  // namespace
}  // namespace isle
