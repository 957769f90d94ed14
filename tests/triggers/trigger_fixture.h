// Shared pieces of the trigger tests: a fresh game stepped in frames of 1/64 s (exact in binary,
// so timer arithmetic lands on whole frames), objects configured before their creation step,
// and a trigger that writes down each firing.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game_registration.h"
#include "platform/core/Game.h"
#include "platform/core/TypeRegistry.h"
#include "triggers/TriggerBase.h"

namespace isle::trigger_test {

constexpr double kFrame = 1.0 / 64;
constexpr int kFramesPerSecond = 64;

/// Writes "<label>@<frame>" into a journal each time it fires.
class RecordingTrigger : public TriggerBase {
 public:
  std::vector<std::string>* journal = nullptr;
  std::string label;
  int fired = 0;
  std::vector<int64_t> firedAt;

 protected:
  void ExecuteAction() override {
    ++fired;
    firedAt.push_back(game().time().frameCount);
    if (journal) journal->push_back(label);
  }
};

class TriggerTest : public ::testing::Test {
 protected:
  TriggerTest() {
    RegisterGameTypes(game.types());
    game.SetFixedDeltaTime(static_cast<float>(kFrame));
    game.log().SetCapture(true);
    game.log().SetQuiet(true);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) game.Frame(kFrame);
  }

  /// An object whose components are added and configured while it is switched off, so their
  /// creation step sees the configured fields (as with level data). Switched on afterwards
  /// unless `active` is false.
  GameObject& Build(const std::string& name, const std::function<void(GameObject&)>& setup, bool active = true,
                    Transform* parent = nullptr) {
    GameObject& o = game.CreateObject(name, parent);
    o.SetActive(false);
    setup(o);
    if (active) o.SetActive(true);
    return o;
  }

  RecordingTrigger& Recorder(GameObject& o, std::string label, bool activated, float delay,
                             TriggerAfterExecute after = TriggerAfterExecute::Stop) {
    auto& t = o.AddComponent<RecordingTrigger>();
    t.journal = &journal;
    t.label = std::move(label);
    t.activated = activated;
    t.timerDefault = delay;
    t.afterExecute = after;
    return t;
  }

  std::vector<std::string> LogTexts() {
    std::vector<std::string> out;
    for (const auto& l : game.log().Lines()) out.push_back(l.text);
    return out;
  }
  int LogCount(const std::string& text) {
    int n = 0;
    for (const auto& l : game.log().Lines()) n += l.text == text;
    return n;
  }

  Game game;
  std::vector<std::string> journal;
};

}  // namespace isle::trigger_test
