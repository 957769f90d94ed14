/*
 * Drives a gate in three ways: directly with its timed closing, through a trigger holder that
 * calls it by method name, and during level setup, when its effects are held back. What the tests
 * look at is the opened flag, the blocker object that is active while the gate is shut, the
 * animator state, and the bursts and sound it makes.
 */
#include <gtest/gtest.h>

#include <memory>

#include "audio/AudioManager.h"
#include "frame/base/BuildingEffectsHold.h"
#include "frame/level/Gate.h"
#include "game_registration.h"
#include "platform/core/Game.h"
#include "platform/core/TypeRegistry.h"
#include "platform/data/JsonRecord.h"
#include "triggers/actions/TriggerActions.h"

namespace isle {
namespace {

// Close is the default state, so an animator with this controller reports Open after something has
// switched it there, not from the start.
std::shared_ptr<const AnimatorControllerData> GateController() {
  JsonReadContext ctx(ReadMode::Strict, "gate.json");
  return std::make_shared<const AnimatorControllerData>(*FromJson<AnimatorControllerData>(
      R"({"layers": [{"defaultState": "Close", "states": [{"name": "Close"}, {"name": "Open"}]}]})", ctx));
}

TEST(AO_Gate, ClosesItselfAfterItsCooldownOnlyWhenAsked) {
  for (bool closeAfterTime : {true, false}) {
    // A new Game for each pass keeps the time and the gate of the first pass out of the second.
    Game game;
    game.log().SetQuiet(true);
    GameObject& blocker = game.CreateObject("Blocker");
    AO_Gate& gate = game.CreateObject("Gate").AddComponent<AO_Gate>();
    gate.gateCollider = Handle<GameObject>(&blocker);
    gate.closeAfterTime = closeAfterTime;
    gate.Open();
    EXPECT_FALSE(blocker.activeSelf());
    game.SetFixedDeltaTime(1);
    // 1790 frames of 0.1 s make 179 s, when the gate must still be open. The 20 frames further
    // down bring it to 181 s, so the cooldown has to end between the two.
    for (int i = 0; i < 179 * 10; ++i) game.Frame(0.1);
    EXPECT_TRUE(gate.opened);
    for (int i = 0; i < 20; ++i) game.Frame(0.1);
    EXPECT_EQ(gate.opened, !closeAfterTime);
    EXPECT_EQ(blocker.activeSelf(), closeAfterTime);
  }
}

TEST(AO_Gate, OpensWhenTheHolderABuildingFiresCallsIt) {
  Game game;
  game.log().SetQuiet(true);
  GameObject& blocker = game.CreateObject("Blocker");
  GameObject& gateObject = game.CreateObject("Gate");
  gateObject.AddComponent<Animator>().SetController(GateController());
  AO_Gate& gate = gateObject.AddComponent<AO_Gate>();
  gate.gateCollider = Handle<GameObject>(&blocker);
  GameObject& holder = game.CreateObject("On Cloud Open");
  TriggerCustomEvent& call = holder.AddComponent<TriggerCustomEvent>();
  // The trigger starts deactivated, and the ten idle frames show that merely being in the scene
  // does not make it call the gate.
  call.activated = false;
  call.CustomFunctions.calls.push_back({Handle<Component>(&gate), "Open", ""});
  for (int i = 0; i < 10; ++i) game.Frame(0.1);
  EXPECT_FALSE(gate.opened) << "shut until the holder fires";
  EXPECT_TRUE(blocker.activeSelf());
  // No frame is played between this and the checks, so the call has to reach the gate, its blocker
  // and its animator at once.
  TriggerBase::UseHolder(&holder, TriggerUseType::Activate);
  EXPECT_TRUE(gate.opened);
  EXPECT_FALSE(blocker.activeSelf());
  EXPECT_EQ(gateObject.GetComponent<Animator>()->GetCurrentStateInfo().name, "Open");
  EXPECT_TRUE(gate.ReceiveLevelEvent("Close", ""));
  EXPECT_TRUE(blocker.activeSelf());
  EXPECT_FALSE(gate.ReceiveLevelEvent("Shut", "")) << "an unknown method is refused";
}

TEST(AO_Gate, OpenedWhileTheLevelIsSetUpItMakesNoBurstOrSound) {
  Game game;
  game.log().SetQuiet(true);
  RegisterGameTypes(game.types());
  AudioManager& sounds = game.CreateTemplate("Audio").AddComponent<AudioManager>();
  sounds.sounds.push_back(Sound{"building_upgrade", "building_upgrade", 1, 1, false, {}});
  AudioManager& audio = game.Instantiate(sounds);
  GameObject& burst = game.CreateTemplate("Burst");
  burst.SetTag("GateBurst");
  GameObject& level = game.CreateObject("Level");
  AO_Gate& gate = game.CreateObject("Gate").AddComponent<AO_Gate>();
  // One template serves both directions, so a burst from opening and one from closing land in the
  // same count.
  gate.openEffect = Handle<GameObject>(&burst);
  gate.closeEffect = Handle<GameObject>(&burst);
  // The template carries the tag as well and is left out, so the result is the number of copies
  // spawned from it.
  auto bursts = [&] {
    int n = 0;
    for (GameObject* o : game.FindGameObjectsWithTag("GateBurst")) n += o != &burst;
    return n;
  };
  // While the hold lasts, opening still changes the state but shows and plays nothing. After the
  // release, Close gives exactly one burst, which also proves that the held opening is not made up
  // for later.
  BuildingEffectsHold::Hold(game, level);
  gate.Open();
  EXPECT_TRUE(gate.opened);
  EXPECT_EQ(bursts(), 0);
  EXPECT_FALSE(audio.Source("building_upgrade")->isPlaying());
  BuildingEffectsHold::Release(game, level);
  gate.Close();
  EXPECT_EQ(bursts(), 1);
  EXPECT_TRUE(audio.Source("building_upgrade")->isPlaying());
}

}  // namespace
}  // namespace isle
