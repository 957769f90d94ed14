// Real-time timers: first start, offline endings delivered at the next start (once or at every
// start), the countdown label, ticking while paused, and a clock set back never ending a timer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "frame/level/TimeManager.h"
#include "game_registration.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Game.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Graphic.h"

namespace isle {
namespace {

namespace fs = std::filesystem;

/// Stands in for a building: the timer's hook completes it.
class TimedBuilding : public Component {
 public:
  bool complete = false;
};

/// The device's data between runs: one store file and one clock that keeps going while the
/// app is closed.
class Device {
 public:
  // The process id and a counter give each Device its own folder, even for several in one test
  // run. The folder is cleared first, because a process id can come round again and an old store
  // would look like an earlier start.
  Device()
      : dir_(fs::temp_directory_path() / ("isle-timers-" + std::to_string(::getpid()) + "-" + std::to_string(next_++))),
        clock_(std::make_shared<ManualDeviceClock>(TicksFromDateTime(2026, 5, 1, 12))) {
    fs::remove_all(dir_);
  }
  ~Device() { fs::remove_all(dir_); }
  ManualDeviceClock& clock() { return *clock_; }
  // Shared so that the games of successive runs read one clock, and time added between two runs is
  // time with the app closed.
  std::shared_ptr<ManualDeviceClock> sharedClock() { return clock_; }
  std::string storePath() const { return (dir_ / "prefs.db").string(); }

 private:
  static inline int next_ = 0;
  fs::path dir_;
  std::shared_ptr<ManualDeviceClock> clock_;
};

// The defaults describe a timer of one minute that gives its reward once.
struct TimerSpec {
  float ms = 60000;
  bool repeatable = false;
};

/// One run of the app: a level with a TimeManager whose timer 0 completes two buildings (and
/// lists an object without one, and one destroyed before the end), and makes a well ready.
class AppRun {
 public:
  // Builds the level, fills the manager's list and hooks, and activates the manager last. Nothing
  // is started here: the timers begin with the first frame played, so a test can still change the
  // level before that.
  AppRun(Device& device, std::vector<TimerSpec> timers) : device_(device) {
    game_.log().SetCapture(true);
    game_.log().SetQuiet(true);
    game_.SetClock(device.sharedClock());
    // Every run on the same Device opens the same file, which is how a later start finds the
    // timers of an earlier one.
    game_.SetPrefs(PreferenceStore::OpenFile(device.storePath(), game_.log()));
    GameObject& root = game_.CreateObject("Level");
    for (int i = 0; i < 2; ++i)
      buildings.push_back(&game_.CreateObject("Zone" + std::to_string(i), &root.transform()).AddComponent<TimedBuilding>());
    GameObject& plain = game_.CreateObject("NotABuilding", &root.transform());
    GameObject& doomed = game_.CreateObject("Doomed", &root.transform());
    doomed.AddComponent<TimedBuilding>();
    well = &game_.CreateObject("Well", &root.transform());
    timerUI = &game_.CreateObject("TimerUI", &root.transform());
    label = &game_.CreateObject("Label", &root.transform()).AddComponent<Text>();
    doomed_ = &doomed;

    GameObject& managerObject = game_.CreateObject("Timers");
    managerObject.SetActive(false);
    manager = &managerObject.AddComponent<TimeManager>();
    for (size_t i = 0; i < timers.size(); ++i) {
      TimeWatcher w;
      w.Name = "Timer " + std::to_string(i);
      w.timerID = static_cast<int32_t>(i);
      w.staticMsToWait = timers[i].ms;
      w.repeatableReward = timers[i].repeatable;
      // Only the first timer gets targets, so whatever the counters below record comes from it.
      if (i == 0) {
        // The entry without a building and the one that may be destroyed stand between the two
        // real ones, so the last building is completed only if neither stops the walk.
        w.completeBuildings = {&buildings[0]->gameObject(), &plain, &doomed, &buildings[1]->gameObject()};
        w.wishingWell = well;
        w.timerUI = timerUI;
        w.timerText = label;
      }
      manager->timeWatcher.push_back(w);
    }
    // Returns whether the object had a building to complete. The call is counted before that is
    // known, so a plain object counts too.
    manager->results.completeBuilding = [this](GameObject& o) {
      ++buildingCalls;
      TimedBuilding* b = o.GetComponent<TimedBuilding>();
      if (b) b->complete = true;
      return b != nullptr;
    };
    manager->results.makeWellReady = [this](GameObject& o) {
      EXPECT_EQ(&o, well);
      ++wellReady;
    };
    managerObject.SetActive(true);
  }
  // Ends the run as the app's quit does, while the game still exists.
  ~AppRun() { game_.SendQuit(); }

  Game& game() { return game_; }
  TimeWatcher& timer(size_t i) { return manager->timeWatcher[i]; }
  /// Plays frames of 1/60 s, the device clock moving with them.
  void Play(int frames) {
    for (int i = 0; i < frames; ++i) {
      // The clock moves before the frame, so the frame already sees the new time. It moves by real
      // seconds whatever the game's time scale is.
      device_.clock().AdvanceSeconds(1.0 / 60.0);
      game_.Frame(1.0 / 60.0);
    }
  }
  void DestroyDoomed() { game_.Destroy(*doomed_); }
  bool Delivered() const { return wellReady > 0; }

  std::vector<TimedBuilding*> buildings;
  GameObject* well = nullptr;
  GameObject* timerUI = nullptr;
  Text* label = nullptr;
  TimeManager* manager = nullptr;
  int buildingCalls = 0;
  int wellReady = 0;

 private:
  // A run only refers to its Device, so the Device must be declared first and outlive it.
  Device& device_;
  Game game_;
  GameObject* doomed_ = nullptr;
};

// Four zone timers and one beyond them, so that a test can tell the timers started automatically
// from the one that is not.
std::vector<TimerSpec> FiveTimers(TimerSpec first = {}) { return {first, {}, {}, {}, {}}; }

TEST(TimeManager, TheFirstStartStartsTimersZeroToThreeOnceAndLaterStartsKeepThem) {
  Device device;
  uint64_t started = 0;
  {
    AppRun run(device, FiveTimers());
    run.Play(1);
    // Timers 0 to 3 run after the first start; timer 4 is left alone and, as checked below, leaves
    // no record in the store.
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(run.timer(i).IsActive(), i < 4) << i;
    EXPECT_EQ(run.game().prefs().GetInt(TimeManager::kStartAllZoneTimersKey), 1);
    EXPECT_EQ(run.game().prefs().GetFloat("timerActive_3"), 1.0f);
    EXPECT_EQ(run.game().prefs().GetString("didTimerEnded_2"), "no");
    EXPECT_FALSE(run.game().prefs().HasKey("timerActive_4"));
    started = run.timer(0).countdownTime;
    EXPECT_EQ(run.game().prefs().GetString("countdownTime_0"), std::to_string(started));
    EXPECT_EQ(run.timerUI->activeSelf(), true);
  }
  // The wait is 60 s, so after 20 s with the app closed 40 s remain. The tolerance covers the few
  // frames played.
  device.clock().AdvanceSeconds(20);
  AppRun again(device, FiveTimers());
  again.Play(1);
  EXPECT_EQ(again.timer(0).countdownTime, started) << "restarted on a later start";
  EXPECT_TRUE(again.timer(0).IsActive());
  EXPECT_FALSE(again.timer(4).IsActive());
  EXPECT_NEAR(again.timer(0).secondsLeft, 40, 0.1);
  EXPECT_FALSE(again.Delivered());
}

TEST(TimeManager, ATimerThatEndedOfflineDeliversAtTheNextStartOnceOrEveryTime) {
  struct Case {
    bool repeatable;
    int deliveriesOnLaterStarts;  // per start after the one that found it ended
  };
  for (Case c : {Case{false, 0}, Case{true, 1}}) {
    SCOPED_TRACE(c.repeatable ? "repeatable" : "once");
    Device device;
    {
      AppRun run(device, FiveTimers({60000, c.repeatable}));
      run.Play(1);
      EXPECT_FALSE(run.Delivered());
    }
    // Two minutes pass with the app closed, twice the wait, so the timer is long over when the
    // next run begins.
    device.clock().AdvanceSeconds(120);
    {
      AppRun run(device, FiveTimers({60000, c.repeatable}));
      // Destroyed before the first frame, so the entry is already dead when the reward is
      // delivered: of four entries three are asked and three stay in the list.
      run.DestroyDoomed();
      run.Play(1);
      EXPECT_EQ(run.wellReady, 1);
      EXPECT_TRUE(run.buildings[0]->complete);
      EXPECT_TRUE(run.buildings[1]->complete);
      EXPECT_EQ(run.buildingCalls, 3) << "the destroyed entry is dropped, the plain object asked";
      EXPECT_EQ(run.timer(0).completeBuildings.size(), 3u);
      EXPECT_FALSE(run.timerUI->activeSelf());
      EXPECT_TRUE(run.timer(0).IsReady());
      EXPECT_FALSE(run.timer(0).IsActive());
      EXPECT_TRUE(run.timer(1).IsReady()) << "the other zone timers ended too";
      // Two seconds take in at least one more tick of the timers, which must not deliver again.
      run.Play(120);
      EXPECT_EQ(run.wellReady, 1) << "delivered again while running";
    }
    // The timer stays ended over both further starts. A reward given once brings nothing more, a
    // repeatable one comes again at each start.
    for (int start = 0; start < 2; ++start) {
      AppRun run(device, FiveTimers({60000, c.repeatable}));
      run.Play(1);
      EXPECT_EQ(run.wellReady, c.deliveriesOnLaterStarts) << "start " << start;
      EXPECT_EQ(run.buildings[0]->complete, c.deliveriesOnLaterStarts > 0);
    }
  }
}

TEST(TimeManager, ATimerEndsOnTimeWhilePausedAndAgainWhenStartedAnew) {
  Device device;
  AppRun run(device, FiveTimers({60000, false}));
  // Game time stands still, but Play goes on moving the device clock, and the timer has to follow
  // the clock.
  run.game().SetTimeScale(0);
  run.Play(1);
  int frames = 1;
  // The limit of 70 s keeps the loop from running forever if the timer does not end.
  while (!run.Delivered() && frames < 70 * 60) {
    run.Play(1);
    ++frames;
  }
  EXPECT_TRUE(run.Delivered());
  EXPECT_GE(frames, 60 * 60);
  EXPECT_LE(frames, 62 * 60) << "a tick is at most a little over a second late";
  EXPECT_EQ(run.label->text, "");
  EXPECT_EQ(run.game().prefs().GetFloat("timerActive_0"), 0.0f);
  // Zero means that the single reward has been given. Starting the timer anew sets it back to 1,
  // which is what allows the second delivery checked at the end.
  EXPECT_EQ(run.game().prefs().GetInt("noRepeatableReward_0"), 0);
  EXPECT_EQ(run.timer(0).msToWait, 60000);

  run.timer(0).StartTimer();
  EXPECT_TRUE(run.timerUI->activeSelf());
  EXPECT_FALSE(run.timer(0).IsReady());
  EXPECT_EQ(run.game().prefs().GetInt("noRepeatableReward_0"), 1);
  // 62 s cover the 60 s wait and the tick that may come a little late.
  run.Play(62 * 60);
  EXPECT_EQ(run.wellReady, 2);
}

TEST(TimeManager, TheLabelCountsDownWholeSecondsAndNeverShowsSixtySeconds) {
  Device device;
  AppRun run(device, FiveTimers());
  run.Play(1);
  std::vector<std::string> shown;
  for (int i = 0; i < 70 * 60 && !run.Delivered(); ++i) {
    run.Play(1);
    // Notes each change of the label once. The empty text before the first tick is skipped, but
    // the empty text after the end is kept and must be the last entry.
    if (shown.empty() ? !run.label->text.empty() : shown.back() != run.label->text) shown.push_back(run.label->text);
  }
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ(shown.front(), "00:00:59") << "one second after the start";
  // Takes the last two characters, the seconds. The max keeps the start index from going below
  // zero for the empty text: size 0 gives 2 - 2 = 0, and "00:00:59" gives 6.
  for (const std::string& s : shown) EXPECT_NE(s.substr(std::max<size_t>(s.size(), 2) - 2), "60") << s;
  EXPECT_EQ(shown.back(), "");
}

TEST(TimeWatcher, TimeLeftStringDropsTheFractionAndPadsEachPart) {
  struct Case {
    float secondsLeft;
    const char* text;
  };
  // 36061 s are 10 h, 1 min and 1 s. Hours are not wrapped at a day and may take three digits, as
  // 360000 s shows, and a negative rest reads as zero.
  const Case cases[] = {{60, "00:01:00"},     {59.999f, "00:00:59"}, {125.7f, "00:02:05"}, {0.5f, "00:00:00"},
                        {-5, "00:00:00"},     {3599, "00:59:59"},    {36061, "10:01:01"},  {360000, "100:00:00"}};
  for (const Case& c : cases) {
    TimeWatcher w;
    w.secondsLeft = c.secondsLeft;
    EXPECT_EQ(w.TimeLeftString(), c.text) << c.secondsLeft;
  }
}

// Turning the clock back before a timer's start must not end it (a free reward); the wait
// counts again from the moment the clock was found set back.
TEST(TimeManager, AClockSetBackNeverEndsATimerEarly) {
  Device device;
  AppRun run(device, FiveTimers({3600 * 1000.0f, false}));
  run.Play(1);
  // 70 frames are a little over a second, enough for one tick to look at the clock; the later
  // calls do the same after each change.
  run.Play(70);
  EXPECT_FALSE(run.Delivered());
  // The present is now almost an hour before the start moment. Subtracting the two as unsigned
  // ticks would give a huge elapsed time and end the timer.
  device.clock().AdvanceTicks(-kTicksPerHour);
  run.Play(70);
  EXPECT_FALSE(run.Delivered());
  EXPECT_FALSE(run.timer(0).IsReady());
  EXPECT_TRUE(run.game().log().Contains("started after the present moment"));
  // Counted from the moment of the setback, about 3402 s have passed, less than the 3600 s wait.
  // The 300 s added next bring it to about 3700 s and end the timer.
  device.clock().AdvanceSeconds(3400);
  run.Play(70);
  EXPECT_FALSE(run.Delivered());
  device.clock().AdvanceSeconds(300);
  run.Play(70);
  EXPECT_TRUE(run.Delivered());
  EXPECT_TRUE(run.timer(0).IsReady());
}

// A stored start moment in the future (a record from another clock) is read the same way.
TEST(TimeManager, AStoredStartInTheFutureDeliversNothingAtTheNextStart) {
  Device device;
  {
    AppRun run(device, FiveTimers({600 * 1000.0f, false}));
    run.Play(1);
    // Replaces the start moment saved by the first frame with one 24 hours ahead, in the same
    // decimal text of ticks that the timer stores.
    run.game().prefs().SetString("countdownTime_0",
                                 std::to_string(static_cast<uint64_t>(device.clock().NowTicks()) + 24 * kTicksPerHour));
  }
  AppRun run(device, FiveTimers({600 * 1000.0f, false}));
  run.Play(2);
  EXPECT_FALSE(run.Delivered());
  EXPECT_TRUE(run.timer(0).IsActive());
  EXPECT_TRUE(run.game().log().Contains("started after the present moment"));
}

TEST(TimeManager, StopTimerLeavesItRunningAndAnUnreadableStartMomentMeansNow) {
  Device device;
  {
    AppRun run(device, FiveTimers());
    run.Play(1);
    // Stopping only logs a message; the timer stays active.
    run.timer(0).StopTimer();
    EXPECT_TRUE(run.game().log().Contains("Not implemented!"));
    EXPECT_TRUE(run.timer(0).IsActive());
    // Not a number, so the next start has to take the present moment instead. The hour that
    // follows ends timers 1 to 3, but timer 0 begins its minute afresh.
    run.game().prefs().SetString("countdownTime_0", "soon");
  }
  device.clock().AdvanceSeconds(3600);
  AppRun run(device, FiveTimers());
  run.Play(1);
  EXPECT_TRUE(run.game().log().Contains("unreadable start moment"));
  EXPECT_TRUE(run.timer(0).IsActive());
  EXPECT_FALSE(run.Delivered());
  EXPECT_TRUE(run.timer(1).IsReady()) << "timers with a good start moment ended";
}

TEST(TimeManager, TheFirstManagerIsTheInstanceAndASecondDoesNotReplaceIt) {
  Game game;
  EXPECT_EQ(TimeManager::Instance(game), nullptr);
  TimeManager& first = game.CreateObject("A").AddComponent<TimeManager>();
  // The second manager stays alive as a component but does not become the instance.
  TimeManager& second = game.CreateObject("B").AddComponent<TimeManager>();
  EXPECT_EQ(TimeManager::Instance(game), &first);
  EXPECT_TRUE(second.IsAlive());
  // Destroying the first clears the instance at once, with no frame in between, and the remaining
  // manager does not take its place.
  game.Destroy(first.gameObject());
  EXPECT_EQ(TimeManager::Instance(game), nullptr);
}

}  // namespace
}  // namespace isle

namespace isle {
namespace {

TEST(TimeManager, TimersComeFromLevelDataWithTheirReferences) {
  Game game;
  game.log().SetCapture(true);
  game.log().SetQuiet(true);
  // The loader finds components by their type name, so the types have to be registered before the
  // text is read.
  RegisterGameTypes(game.types());
  ASSERT_TRUE(game.scenes().LoadFromText("Timers", R"({"objects": [
    {"id": 1, "name": "Zone"}, {"id": 2, "name": "Countdown", "components": [{"type": "Text", "id": 3}]},
    {"name": "TimeManager", "components": [{"type": "TimeManager", "fields": {"timeWatcher": [
      {"Name": "Farm", "timerID": 7, "staticMsToWait": 90000, "repeatableReward": true,
       "timerText": {"ref": 3}, "timerUI": {"ref": 2}, "completeBuildings": [{"ref": 1}, null]}]}}]}]})",
                                           "test"))
      << game.scenes().errors().front();
  TimeManager* manager = TimeManager::Instance(game);
  ASSERT_TRUE(manager);
  ASSERT_EQ(manager->timeWatcher.size(), 1u);
  const TimeWatcher& w = manager->timeWatcher[0];
  EXPECT_EQ(w.Name, "Farm");
  EXPECT_EQ(w.timerID, 7);
  EXPECT_EQ(w.staticMsToWait, 90000);
  EXPECT_TRUE(w.repeatableReward);
  EXPECT_EQ(w.timerUI.get(), game.Find("Countdown"));
  EXPECT_EQ(w.timerText.get(), game.Find("Countdown")->GetComponent<Text>());
  // The null in the list keeps its place as an empty entry; it is not dropped on loading.
  ASSERT_EQ(w.completeBuildings.size(), 2u);
  EXPECT_EQ(w.completeBuildings[0].get(), game.Find("Zone"));
  // The manager starts in this frame. One timer instead of four brings a warning, and the one
  // there is gets started. Its timerID is 7, so being a zone timer depends on the place in the
  // list, not on the id.
  game.Frame(1.0 / 60.0);
  EXPECT_TRUE(game.log().Contains("fewer than the 4 zone timers"));
  EXPECT_TRUE(manager->timeWatcher[0].IsActive()) << "timer 0 is a zone timer";
}

}  // namespace
}  // namespace isle
