// Real-time timers that run on the device clock, also while the app is closed, and survive
// restarts through the preference store: a wishing well becoming ready again, locked zones
// completing their buildings after a wait.
//
// `TimeManager` holds the level's timers and ticks them once per second of unscaled time (so
// they advance while the game is paused); each `TimeWatcher` is one timer with an identifier,
// a duration in milliseconds, an optional countdown label and the results it delivers when it
// ends. A timer that ended while the app was closed delivers its result at the next start.
//
// Time comes from `game.clock()` (ticks of 100 ns of the device's local time). A clock set back
// before a timer's start (or a stored start in the future) is reported and the wait counts
// again from the present moment: turning the clock back never ends a timer early.
//
// Stored keys, each of the first four followed by the timer's `timerID` in decimal:
//   "countdownTime_"      string  the start moment in ticks, decimal
//   "timerActive_"        float   1 while running, 0 otherwise
//   "didTimerEnded_"      string  "no" while running, "yes" once ended ("nothing" when absent)
//   "noRepeatableReward_" int     1 while a non-repeatable timer waits for its result
//   "startAllZoneTimers"  int     1 once timers 0-3 have been started on this device
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"
#include "platform/ui/Graphic.h"

namespace isle {

class Game;
class TimeManager;

/// Where the results of an ended timer go; DefaultTimerResults (TimerResults.cpp) completes the
/// building (`BuildingBase::SetState(BuildingState::Complete)`) and makes the wishing well
/// ready (`WishingWell::SetReady()`).
struct TimerResults {
  /// Completes the building carried by `object`; false when the object carries none (skipped).
  std::function<bool(GameObject& object)> completeBuilding;
  /// Makes the wishing well carried by `object` ready.
  std::function<void(GameObject& object)> makeWellReady;
};

TimerResults DefaultTimerResults();

/// One persistent timer (a record of the level data inside TimeManager). Its operations work
/// once the owning TimeManager has bound it (on the manager's creation); before that they do
/// nothing.
class TimeWatcher {
 public:
  /// A label for the level designer.
  std::string Name;
  /// Forms the stored keys.
  int32_t timerID = 0;
  /// The duration, milliseconds.
  float staticMsToWait = 0;
  /// Shows the remaining time while the timer runs (optional).
  Handle<Text> timerText;
  /// Shown while the timer runs, hidden when its result is delivered (optional).
  Handle<GameObject> timerUI;
  /// The object carrying the wishing well made ready when the timer ends (optional).
  Handle<GameObject> wishingWell;
  /// Whether the result is delivered again at every start after the timer ended.
  bool repeatableReward = false;
  /// Objects carrying a building, completed when the timer ends.
  std::vector<Handle<GameObject>> completeBuildings;

  // Run-time state.
  /// The duration in use, milliseconds.
  float msToWait = 0;
  float secondsLeft = 0;
  /// The start moment, device-clock ticks.
  uint64_t countdownTime = 0;
  bool timerActive = false;

  /// Starts (or restarts) the timer now.
  void StartTimer();
  /// Leaves the timer running; writes "Not implemented!".
  void StopTimer();
  bool IsActive() const { return timerActive; }
  /// The stored "didTimerEnded_" value is "yes".
  bool IsReady() const;
  /// The remaining time as hh:mm:ss, whole seconds (the fraction dropped), at least two digits
  /// each.
  std::string TimeLeftString() const;
  /// Start of play: picks up the stored state and delivers a result that came due offline.
  void ClassStart();
  /// Once per second: ends the running timer when its time has passed.
  void ClassUpdate();

  /// Called by the owning manager.
  void Bind(TimeManager* manager) { manager_ = manager; }

  static void Describe(FieldList<TimeWatcher>& f) {
    f.Add("Name", &TimeWatcher::Name)
        .Add("timerID", &TimeWatcher::timerID)
        .Add("staticMsToWait", &TimeWatcher::staticMsToWait)
        .Add("timerText", &TimeWatcher::timerText)
        .Add("timerUI", &TimeWatcher::timerUI)
        .Add("wishingWell", &TimeWatcher::wishingWell)
        .Add("repeatableReward", &TimeWatcher::repeatableReward)
        .Add("completeBuildings", &TimeWatcher::completeBuildings);
  }

 private:
  /// Updates `secondsLeft` (and the label) and marks a timer whose time is up as ended; true
  /// when the time is up.
  bool CheckEnded();
  void DeliverResult();
  std::string Key(const char* prefix) const;
  void ShowTimerUI(bool shown);

  TimeManager* manager_ = nullptr;
};

class TimeManager : public Component {
 public:
  static constexpr const char* kStartAllZoneTimersKey = "startAllZoneTimers";
  /// Timers 0 .. kZoneTimers-1 start on the first start of the game on a device.
  static constexpr int kZoneTimers = 4;

  std::vector<TimeWatcher> timeWatcher;
  /// Real seconds since the last tick.
  float _gameTime = 0;
  /// Where ended timers deliver; DefaultTimerResults() unless replaced.
  TimerResults results = DefaultTimerResults();

  /// The level's timer manager: the first one created (empty when none, or destroyed).
  static TimeManager* Instance(Game& game);

  void Awake() override;
  void Start() override;
  void Update() override;

  static void Describe(FieldList<TimeManager>& f) { f.Add("timeWatcher", &TimeManager::timeWatcher); }
};

}  // namespace isle
