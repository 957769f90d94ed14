/*
 * Steps a Game by fixed frames and checks the state an Animator reports, the events it sends and
 * the errors it logs. Controllers are JSON text, either parsed into shared read-only data and
 * handed over, or loaded by name from a data folder. The Animator and the component that records
 * its events sit on the same object. Parameters set between frames act in the next frame, while
 * SetController and Play change the current state at once.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/animation/Animator.h"
#include "platform/core/SceneManager.h"
#include "platform/data/JsonRecord.h"

namespace isle {
namespace {

constexpr double kStep = 1.0 / 60.0;

// RunSpeed starts at 1, so Run keeps its normal rate until a test changes it. Event times are
// fractions of the state's length: Hit at 0.4 of 0.5 s comes 0.2 s in.
const char* kController = R"({
  "parameters": [{"name": "Run", "type": 0}, {"name": "Swing", "type": 3},
                 {"name": "RunSpeed", "type": 2, "defaultFloat": 1}],
  "layers": [{"name": "Base", "defaultState": "Idle", "states": [
      {"name": "Idle", "length": 1, "loop": true},
      {"name": "Run", "length": 0.5, "loop": true, "speedParameter": "RunSpeed"},
      {"name": "Chop", "length": 0.5, "events": [{"time": 0.4, "name": "Hit"}]}],
    "transitions": [
      {"from": "", "to": "Chop", "conditions": [{"parameter": "Swing", "mode": 0}]},
      {"from": "Idle", "to": "Run", "conditions": [{"parameter": "Run", "mode": 0}]},
      {"from": "Run", "to": "Idle", "conditions": [{"parameter": "Run", "mode": 1}]},
      {"from": "Chop", "to": "Idle", "hasExitTime": true, "exitTime": 1}]}]})";

std::shared_ptr<const AnimatorControllerData> Parse(const char* text) {
  JsonReadContext ctx(ReadMode::Strict, "test.json");
  auto data = FromJson<AnimatorControllerData>(text, ctx);
  EXPECT_TRUE(data) << (ctx.errors.empty() ? "" : ctx.errors.front());
  return std::make_shared<const AnimatorControllerData>(*data);
}

struct HitCounter : Component {
  std::vector<std::string> events;
  // Keeps a copy of the name, so the list does not depend on what the string_view points at after
  // the call.
  void OnAnimationEvent(std::string_view name) override { events.emplace_back(name); }
};

TEST(Animator, ParametersDriveTransitionsTriggersAreConsumedAndExitTimesWait) {
  Game game;
  GameObject& o = game.CreateObject("Hero");
  Animator& a = o.AddComponent<Animator>();
  HitCounter& hits = o.AddComponent<HitCounter>();
  a.SetController(Parse(kController));
  EXPECT_EQ(a.GetCurrentStateInfo().name, "Idle");
  a.SetBool("Run", true);
  game.Frame(kStep);
  EXPECT_EQ(a.GetCurrentStateInfo().name, "Run");
  a.SetFloat("RunSpeed", 2);
  game.Frame(kStep);
  // The frame that enters Run also advances it a full step at rate 1, and the next frame advances
  // it at rate 2: 0.0333 + 0.0667 = 0.1.
  EXPECT_NEAR(a.GetCurrentStateInfo().normalizedTime, 2 * kStep / 0.5 + kStep / 0.5, 1e-4)
      << "the speed parameter doubles the rate";

  a.SetTrigger("Swing");
  game.Frame(kStep);
  EXPECT_EQ(a.GetCurrentStateInfo().name, "Chop");
  EXPECT_FALSE(a.GetBool("Swing")) << "the trigger is consumed";
  // Cleared while Chop plays, because a Run still set would meet the condition for leaving Idle
  // again once Chop ends.
  a.SetBool("Run", false);
  for (int i = 0; i < 28; ++i) game.Frame(kStep);  // 29 frames: just under 0.5 s
  EXPECT_EQ(a.GetCurrentStateInfo().name, "Chop") << "waits for its exit time";
  EXPECT_EQ(hits.events, (std::vector<std::string>{"Hit"})) << "the event fired once, 40 % in";
  // Now 32 frames, or 0.533 s, have passed since Chop began, which is beyond its 0.5 s.
  for (int i = 0; i < 3; ++i) game.Frame(kStep);
  EXPECT_EQ(a.GetCurrentStateInfo().name, "Idle");
}

TEST(Animator, EventsOfLoopingStatesFireEveryPassAndPlayRestarts) {
  Game game;
  GameObject& o = game.CreateObject("Hero");
  Animator& a = o.AddComponent<Animator>();
  HitCounter& hits = o.AddComponent<HitCounter>();
  a.SetController(Parse(R"({"layers": [{"defaultState": "Walk", "states": [
      {"name": "Walk", "length": 0.5, "loop": true, "events": [{"time": 0.5, "name": "Step"}]},
      {"name": "Wave", "length": 1}]}]})"));
  // The event falls at 0.25 s and again at 0.75 s of the 1 s played.
  for (int i = 0; i < 60; ++i) game.Frame(kStep);  // two passes of the loop
  EXPECT_EQ(hits.events.size(), 2u) << "a step halfway through each of the two passes";
  a.Play("Wave", 0, 0.25f);
  EXPECT_EQ(a.GetCurrentStateInfo().name, "Wave");
  EXPECT_FLOAT_EQ(a.GetCurrentStateInfo().normalizedTime, 0.25f);
  // Two seconds is well past the 0.75 s that Wave has left, so a time that kept running would read
  // 2.25.
  for (int i = 0; i < 120; ++i) game.Frame(kStep);
  EXPECT_FLOAT_EQ(a.GetCurrentStateInfo().normalizedTime, 1.0f) << "a one-shot state holds its end";
  a.SetLayerWeight(0, 3);
  EXPECT_EQ(a.GetLayerWeight(0), 1) << "weights stay within 0..1";
}

TEST(Animator, UnknownNamesAndBrokenControllersAreReportedNotFatal) {
  Game game;
  game.log().SetCapture(true);
  game.log().SetQuiet(true);
  // The process id in the name keeps test runs going on at the same time out of each other's
  // folder.
  auto dir = std::filesystem::temp_directory_path() / ("isle-anim-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "animators");
  std::ofstream(dir / "animators" / "Broken.json")
      << R"({"layers": [{"defaultState": "Nope", "states": [{"name": "A", "length": 0}]}]})";
  game.scenes().SetDataFolder(dir.string());
  GameObject& o = game.CreateObject("Golem");
  Animator& a = o.AddComponent<Animator>();
  a.controller = "Broken";
  // The controller is looked up by name here, so the data folder and the name must both be set
  // first. One load reports both mistakes in the file.
  a.Awake();
  EXPECT_FALSE(a.HasController());
  EXPECT_TRUE(game.log().Contains("Broken.json: /layers/0/defaultState: no state named 'Nope'"));
  EXPECT_TRUE(game.log().Contains("/layers/0/states/0/length"));
  a.SetController(Parse(kController));
  // An unknown parameter, a parameter of another type and an unknown state: each is logged and
  // leaves the Animator in Idle.
  a.SetBool("Jump", true);
  a.SetInteger("Run", 1);
  a.Play("Dance");
  EXPECT_TRUE(game.log().Contains("Golem : animator has no parameter Jump (SetBool)."));
  EXPECT_TRUE(game.log().Contains("Golem : animator parameter Run is not a Int (SetInteger)."));
  EXPECT_TRUE(game.log().Contains("Golem : animator has no state Dance."));
  EXPECT_EQ(a.GetCurrentStateInfo().name, "Idle");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace isle
