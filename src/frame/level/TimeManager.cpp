/*
 * Runs persistent countdowns by comparing the device clock with a start moment kept in the
 * preference store, so no running count has to be saved. TimeManager binds its watchers, lets each
 * pick up its stored state, and then ticks them from Update. CheckEnded does the time arithmetic
 * for both paths and moves the stored state from "no" to "yes"; ClassStart and ClassUpdate decide
 * whether a result is due, and DeliverResult passes it to the manager's callbacks. A watcher needs
 * its manager bound first, since the game, store and log are reached through it.
 */
#include "frame/level/TimeManager.h"

#include <charconv>
#include <cstdio>

#include "platform/core/Game.h"
#include "platform/core/GameObject.h"

namespace isle {

namespace {

constexpr const char* kCountdownTimeKey = "countdownTime_";
constexpr const char* kTimerActiveKey = "timerActive_";
constexpr const char* kDidTimerEndedKey = "didTimerEnded_";
constexpr const char* kNoRepeatableRewardKey = "noRepeatableReward_";

// The game-wide slot of the level's timer manager (kept in the game, not in a global).
struct TimeManagerSlot {
  Handle<TimeManager> instance;
};

}  // namespace

// ---- TimeWatcher ------------------------------------------------------------------------

std::string TimeWatcher::Key(const char* prefix) const { return prefix + std::to_string(timerID); }

void TimeWatcher::ShowTimerUI(bool shown) {
  if (GameObject* ui = timerUI.get()) ui->SetActive(shown);
}

// Writes everything a later run needs to resume the timer: the active flag, the start moment and
// the "no" state, which CheckEnded requires before it will record an end. Calling it on a running
// timer restarts the wait from now.
void TimeWatcher::StartTimer() {
  if (!manager_) return;
  Game& game = manager_->game();
  PreferenceStore& prefs = game.prefs();
  prefs.SetFloat(Key(kTimerActiveKey), 1);
  if (!repeatableReward) prefs.SetInt(Key(kNoRepeatableRewardKey), 1);
  countdownTime = static_cast<uint64_t>(game.clock().NowTicks());
  prefs.SetString(Key(kCountdownTimeKey), std::to_string(countdownTime));
  prefs.SetString(Key(kDidTimerEndedKey), "no");
  // A positive `msToWait` set beforehand is kept for this run; zero or less falls back to the
  // level's duration.
  if (msToWait <= 0) msToWait = staticMsToWait;
  secondsLeft = msToWait / 1000.0f;  // the countdown shows the whole wait at once
  timerActive = true;
  ShowTimerUI(true);
}

void TimeWatcher::StopTimer() {
  // Said, not warned: a well that was never wished at asks for this at every start of play.
  if (manager_) manager_->game().log().Info("Not implemented!");
}

bool TimeWatcher::IsReady() const {
  return manager_ && manager_->game().prefs().GetString(Key(kDidTimerEndedKey), "nothing") == "yes";
}

// Negative time shows as zero. For example 3725.9 s becomes 3725, which splits into 1 h, 2 min and
// 5 s: "01:02:05".
std::string TimeWatcher::TimeLeftString() const {
  const float s = secondsLeft > 0 ? secondsLeft : 0;
  const uint64_t n = static_cast<uint64_t>(s);
  char text[48];
  std::snprintf(text, sizeof text, "%02llu:%02llu:%02llu", static_cast<unsigned long long>(n / 3600),
                static_cast<unsigned long long>((n % 3600) / 60), static_cast<unsigned long long>(n % 60));
  return text;
}

// Also returns true for a timer that is not running, so true alone does not mean a result is due;
// ClassStart checks the stored state and ClassUpdate checks `timerActive` as well. Callers must
// make sure `manager_` is set.
bool TimeWatcher::CheckEnded() {
  Game& game = manager_->game();
  PreferenceStore& prefs = game.prefs();
  if (prefs.GetFloat(Key(kTimerActiveKey)) != 0) {
    const uint64_t now = static_cast<uint64_t>(game.clock().NowTicks());
    // The subtraction below is unsigned, so a start later than `now` would wrap to a huge elapsed
    // time and end the timer at once.
    if (now < countdownTime) {
      // The clock was set back before the timer's start (or the stored start lies in the
      // future): the wait counts again from now, so turning the clock back never ends a timer
      // early or gives its reward twice.
      game.log().Warning(manager_->name() + " : timer " + std::to_string(timerID) +
                         " started after the present moment; its wait counts from now.");
      countdownTime = now;
      prefs.SetString(Key(kCountdownTimeKey), std::to_string(countdownTime));
    }
    // With a wait of 60000 ms and 150,000,000 ticks of 100 ns passed, 15000 ms have elapsed and 45
    // s remain.
    const uint64_t elapsedMs = (now - countdownTime) / static_cast<uint64_t>(kTicksPerMillisecond);
    secondsLeft = (msToWait - static_cast<float>(elapsedMs)) / 1000.0f;
    if (Text* label = timerText.get()) label->text = TimeLeftString();
  } else {
    secondsLeft = 0;
  }
  if (secondsLeft > 0) return false;
  // Only a started timer holds "no"; one never started reads "nothing" and is not marked as ended.
  if (prefs.GetString(Key(kDidTimerEndedKey), "nothing") == "no") {
    prefs.SetString(Key(kDidTimerEndedKey), "yes");
    prefs.SetFloat(Key(kTimerActiveKey), 0);
  }
  return true;
}

void TimeWatcher::ClassStart() {
  if (!manager_) return;
  Game& game = manager_->game();
  PreferenceStore& prefs = game.prefs();
  if (!timerActive) msToWait = staticMsToWait;

  countdownTime = static_cast<uint64_t>(game.clock().NowTicks());
  const std::string key = Key(kCountdownTimeKey);
  if (prefs.HasKey(key)) {
    const std::string stored = prefs.GetString(key);
    uint64_t parsed = 0;
    auto [end, ec] = std::from_chars(stored.data(), stored.data() + stored.size(), parsed);
    // The whole string must be a number: "123abc" parses as 123 but stops early, so it is rejected
    // and the current moment stays in use.
    if (ec == std::errc() && end == stored.data() + stored.size())
      countdownTime = parsed;
    else
      game.log().Warning(manager_->name() + " : timer " + std::to_string(timerID) +
                         " has an unreadable start moment \"" + stored + "\"; the current moment is used.");
  }

  if (!CheckEnded()) {
    timerActive = true;
    ShowTimerUI(true);
  }

  // Read after CheckEnded, which may just have turned "no" into "yes" for a timer that ran out
  // while the app was closed.
  const bool ended = prefs.GetString(Key(kDidTimerEndedKey), "nothing") == "yes";
  if (repeatableReward) {
    if (ended) DeliverResult();
  } else if (ended && prefs.GetInt(Key(kNoRepeatableRewardKey)) == 1) {
    // Cleared before delivery so that the next start, which still finds "yes", does not deliver
    // again.
    prefs.SetInt(Key(kNoRepeatableRewardKey), 0);
    DeliverResult();
  }
}

// The running state is cleared before the result goes out, so the end is delivered once, and a
// callback that restarts this timer keeps its new state.
void TimeWatcher::ClassUpdate() {
  if (!manager_ || !timerActive || !CheckEnded()) return;
  PreferenceStore& prefs = manager_->game().prefs();
  timerActive = false;
  if (Text* label = timerText.get()) label->text.clear();
  msToWait = staticMsToWait;
  prefs.SetFloat(Key(kTimerActiveKey), 0);
  if (!repeatableReward) prefs.SetInt(Key(kNoRepeatableRewardKey), 0);
  DeliverResult();
}

void TimeWatcher::DeliverResult() {
  ShowTimerUI(false);
  const TimerResults& results = manager_->results;
  Log& log = manager_->game().log();
  if (!completeBuildings.empty()) {
    std::erase_if(completeBuildings, [](const Handle<GameObject>& h) { return !h; });
    if (!results.completeBuilding) {
      log.Warning(manager_->name() + " : timer " + std::to_string(timerID) +
                  " has buildings to complete but nothing to complete them with.");
    } else {
      // Iterates over a copy, so the loop stays valid if completing a building changes
      // `completeBuildings`.
      for (const Handle<GameObject>& h : std::vector<Handle<GameObject>>(completeBuildings))
        if (GameObject* o = h.get()) results.completeBuilding(*o);
    }
  }
  if (GameObject* well = wishingWell.get()) {
    if (results.makeWellReady)
      results.makeWellReady(*well);
    else
      log.Warning(manager_->name() + " : timer " + std::to_string(timerID) +
                  " has a wishing well but nothing to make it ready with.");
  }
}

// ---- TimeManager ------------------------------------------------------------------------

TimeManager* TimeManager::Instance(Game& game) { return game.Statics<TimeManagerSlot>().instance.get(); }

void TimeManager::Awake() {
  Handle<TimeManager>& slot = game().Statics<TimeManagerSlot>().instance;
  // The first manager keeps the slot; a later one takes it only when the handle is empty.
  if (!slot) slot = this;
  for (TimeWatcher& w : timeWatcher) w.Bind(this);
}

void TimeManager::Start() {
  for (TimeWatcher& w : timeWatcher) w.Bind(this);
  for (TimeWatcher& w : timeWatcher) w.ClassStart();
  PreferenceStore& prefs = game().prefs();
  if (prefs.GetInt(kStartAllZoneTimersKey) == 0) {
    if (timeWatcher.size() < static_cast<size_t>(kZoneTimers))
      game().log().Warning(name() + " : the level holds " + std::to_string(timeWatcher.size()) +
                           " timers, fewer than the " + std::to_string(kZoneTimers) + " zone timers.");
    // Chooses timers by position in `timeWatcher`, not by `timerID`. The flag below is stored even
    // when there are fewer than four, so this happens once per device.
    for (size_t i = 0; i < timeWatcher.size() && i < static_cast<size_t>(kZoneTimers); ++i)
      timeWatcher[i].StartTimer();
    prefs.SetInt(kStartAllZoneTimersKey, 1);
  }
}

void TimeManager::Update() {
  // Binding again each frame also reaches watchers added to the list after Start.
  for (TimeWatcher& w : timeWatcher) w.Bind(this);
  _gameTime += game().time().unscaledDeltaTime;
  if (_gameTime > 1.0f) {
    // Drops the excess over a second: frames of 0.4 s tick at 1.2 s. No time is lost from the
    // timers, because they measure against the clock.
    _gameTime = 0;
    for (TimeWatcher& w : timeWatcher) w.ClassUpdate();
  }
}

}  // namespace isle
