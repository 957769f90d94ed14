/*
 * Runs small level behaviours in a bare Game and checks what they did after a counted number of
 * frames. Most waits are written as frame counts at 60 frames a second, so a time of 1 s is 60
 * calls of Frame; the gate test uses steps of 0.1 s instead. Objects are built first, then frames
 * are run, then states, positions or handles are read. Each test has its own Game, so timers,
 * stored values and the shake instance do not carry over.
 */
#include <gtest/gtest.h>

#include "frame/level/WorldBehaviours.h"
#include "platform/data/JsonRecord.h"

namespace isle {
namespace {

constexpr double kStep = 1.0 / 60.0;

// Builds the controller the animated objects here share. The state names must match those the
// wheels and the cannon ask for, and Speed must be listed for the tests to read it back. The two
// rotation states loop; Shoot does not.
std::shared_ptr<const AnimatorControllerData> Idle() {
  JsonReadContext ctx(ReadMode::Strict, "idle.json");
  return std::make_shared<const AnimatorControllerData>(*FromJson<AnimatorControllerData>(
      R"({"parameters": [{"name": "Speed", "type": 2}], "layers": [{"defaultState": "Default", "states": [
          {"name": "Default"}, {"name": "RotateForward", "loop": true}, {"name": "RotateBackward", "loop": true},
          {"name": "Shoot"}]}]})",
      ctx));
}

TEST(OffsetAnimation, StartsItsAnimatorsOneAfterAnother) {
  Game game;
  GameObject& root = game.CreateObject("Flags");
  // The root stays inactive while its children are added, so the component's countdown begins with
  // all three animators in place, at the SetActive(true) below.
  root.SetActive(false);
  OffsetAnimation& off = root.AddComponent<OffsetAnimation>();
  off.startDelay = 1;
  off.delay = 0.5f;
  std::vector<Animator*> animators;
  for (int i = 0; i < 3; ++i) {
    GameObject& flag = game.CreateObject("Flag", &root.transform());
    Animator& a = flag.AddComponent<Animator>();
    a.SetController(Idle());
    animators.push_back(&a);
  }
  root.SetActive(true);
  // Holds the first frame at which each animator was seen enabled, -1 until then. With a start
  // delay of 1 s and 0.5 s between animators, that is 60, 60 + 30 and 60 + 60.
  std::vector<int> startedAtFrame(3, -1);
  for (int f = 1; f <= 150; ++f) {
    game.Frame(kStep);
    for (int i = 0; i < 3; ++i)
      if (startedAtFrame[i] < 0 && animators[i]->isActiveAndEnabled()) startedAtFrame[i] = f;
  }
  EXPECT_EQ(startedAtFrame, (std::vector<int>{60, 90, 120})) << "at 1 s, 1.5 s and 2 s";
}

TEST(WorldBehaviours, CannonTurnsItsWheelsInOppositeSensesAndObjectsRemoveThemselves) {
  Game game;
  GameObject& cannon = game.CreateObject("Cannon");
  cannon.AddComponent<Animator>().SetController(Idle());
  AO_Cannon& c = cannon.AddComponent<AO_Cannon>();
  AO_Wheel* wheels[2];
  for (auto*& w : wheels) {
    GameObject& o = game.CreateObject("Wheel", &cannon.transform());
    o.AddComponent<Animator>().SetController(Idle());
    w = &o.AddComponent<AO_Wheel>();
  }
  c.rightWheels.emplace_back(wheels[0]);
  c.leftWheels.emplace_back(wheels[1]);
  c.RotateLeft(2);
  auto state = [](AO_Wheel* w) { return w->GetComponent<Animator>()->GetCurrentStateInfo().name; };
  EXPECT_EQ(state(wheels[0]), "RotateForward");
  EXPECT_EQ(state(wheels[1]), "RotateBackward");
  EXPECT_EQ(wheels[0]->GetComponent<Animator>()->GetFloat("Speed"), 2);
  c.StopRotation();
  EXPECT_EQ(state(wheels[1]), "Default");
  c.Shoot();
  EXPECT_EQ(cannon.GetComponent<Animator>()->GetCurrentStateInfo().name, "Shoot");

  GameObject& hidden = game.CreateObject("Hint");
  hidden.AddComponent<HideOnCreation>();
  // Checked without running a frame: adding the component is enough to hide the object.
  EXPECT_FALSE(hidden.activeSelf());
  // A handle can still be asked after its object is destroyed, which a plain reference could not.
  Handle<GameObject> shortLived(&game.CreateObject("Puff"));
  shortLived->AddComponent<DestroyThis>();
  Handle<GameObject> longer(&game.CreateObject("Smoke"));
  longer->AddComponent<DestroySceneObject>();
  // 62 frames are just over 1 s, and the 120 after them make 182, just over the 180 frames of 3 s.
  for (int i = 0; i < 62; ++i) game.Frame(kStep);
  EXPECT_FALSE(shortLived) << "gone 1 s after its start";
  EXPECT_TRUE(longer);
  for (int i = 0; i < 120; ++i) game.Frame(kStep);
  EXPECT_FALSE(longer) << "gone 3 s after its start";
}

}  // namespace
}  // namespace isle

#include "frame/base/ShakeAnimations.h"
#include "frame/base/Vibration.h"
#include "platform/haptics/Haptics.h"
#include "platform/physics/Collider.h"

namespace isle {
namespace {

TEST(Vibration, ThreeLevelsAndNothingForOtherValues) {
  Game game;
  auto& recorder = static_cast<RecordingHaptics&>(
      HapticsService::Of(game).SetDevice(std::make_unique<RecordingHaptics>()));
  Vibration& v = game.CreateObject("Vibration").AddComponent<Vibration>();
  for (int t : {0, 1, 2, 3, -1}) v.Vibrate(t);
  EXPECT_EQ(recorder.pulses(),
            (std::vector<HapticImpulse>{HapticImpulse::Light, HapticImpulse::Medium, HapticImpulse::Heavy}));
}

TEST(ShakeAnimations, TheLastCreatedIsTheInstanceAndTheObjectSettlesBack) {
  Game game;
  game.CreateObject("A").AddComponent<ShakeAnimations>();
  ShakeAnimations& b = game.CreateObject("B").AddComponent<ShakeAnimations>();
  EXPECT_EQ(ShakeAnimations::instance(game), &b);
  GameObject& panel = game.CreateObject("Panel");
  panel.transform().SetLocalPosition({1, 2, 3});
  // The last argument is the delay: 0.2 s is 12 frames, so frame 10 is still at rest. Frame 20
  // lies inside the 0.5 s shake, and frame 60 is well past its end at 0.7 s, or frame 42.
  b.Shake(panel, 0.5f, 3, 0.2f);
  for (int i = 0; i < 10; ++i) game.Frame(kStep);
  EXPECT_EQ(panel.transform().localPosition(), Vec3(1, 2, 3)) << "held during the delay";
  for (int i = 0; i < 10; ++i) game.Frame(kStep);
  EXPECT_NE(panel.transform().localPosition(), Vec3(1, 2, 3));
  for (int i = 0; i < 40; ++i) game.Frame(kStep);
  EXPECT_EQ(panel.transform().localPosition(), Vec3(1, 2, 3));
  EXPECT_EQ(panel.transform().localScale(), Vec3(1, 1, 1));
}

TEST(AO_Gate, ClosesItselfAfterItsCooldownOnlyWhenAsked) {
  for (bool closeAfterTime : {true, false}) {
    Game game;
    game.log().SetQuiet(true);
    GameObject& blocker = game.CreateObject("Blocker");
    AO_Gate& gate = game.CreateObject("Gate").AddComponent<AO_Gate>();
    gate.gateCollider = Handle<GameObject>(&blocker);
    gate.closeAfterTime = closeAfterTime;
    gate.Open();
    EXPECT_FALSE(blocker.activeSelf());
    game.SetFixedDeltaTime(1);
    // 1790 frames of 0.1 s make 179 s, with the gate still open. The next 20 reach 181 s, so the
    // cooldown runs out between the two.
    for (int i = 0; i < 179 * 10; ++i) game.Frame(0.1);
    EXPECT_TRUE(gate.opened);
    for (int i = 0; i < 20; ++i) game.Frame(0.1);
    EXPECT_EQ(gate.opened, !closeAfterTime);
    EXPECT_EQ(blocker.activeSelf(), closeAfterTime);
  }
}

TEST(Portal, AJumpBlocksEveryPortalForFiveSeconds) {
  Game game;
  game.CreateObject("Level").AddComponent<PublicValues>();
  GameObject& exitA = game.CreateObject("ExitA");
  exitA.transform().SetPosition({50, 0, 0});
  GameObject& exitB = game.CreateObject("ExitB");
  exitB.transform().SetPosition({0, 0, 0});
  auto portal = [&](Vec3 at, GameObject& exit) {
    GameObject& p = game.CreateObject("Portal");
    p.transform().SetPosition(at);
    p.AddComponent<SphereCollider>().SetTrigger(true);
    p.AddComponent<Portal>().portalExit = Handle<GameObject>(&exit);
  };
  portal({0, 0, 0}, exitA);   // sends to the second portal's place
  portal({50, 0, 0}, exitB);  // and back
  GameObject& player = game.CreateObject("Player");
  player.SetTag("Player");
  player.AddComponent<Rigidbody>();
  player.AddComponent<SphereCollider>();
  player.transform().SetPosition({0, 0, 0});
  for (int i = 0; i < 60; ++i) game.Frame(kStep);
  EXPECT_EQ(player.transform().position(), Vec3(50, 0, 0)) << "one jump, not straight back";
  // Midway between the portals, so that the wait of 300 frames, or 5 s, passes without the player
  // standing at either one.
  player.transform().SetPosition({20, 0, 0});
  for (int i = 0; i < 300; ++i) game.Frame(kStep);
  player.transform().SetPosition({50, 0, 0});
  // Ten frames are enough for the jump back, and few enough that the new block still holds the
  // player at the first portal.
  for (int i = 0; i < 10; ++i) game.Frame(kStep);
  EXPECT_EQ(player.transform().position(), Vec3(0, 0, 0)) << "works again after 5 s";
}

}  // namespace
}  // namespace isle
