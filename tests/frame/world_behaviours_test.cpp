#include <gtest/gtest.h>

#include "frame/WorldBehaviours.h"
#include "platform/data/JsonRecord.h"

namespace isle {
namespace {

constexpr double kStep = 1.0 / 60.0;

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
  GameObject& root = game.CreateStaged("Flags");
  OffsetAnimation& off = root.AddComponent<OffsetAnimation>();
  off.startDelay = 1;
  off.delay = 0.5f;
  std::vector<Animator*> animators;
  for (int i = 0; i < 3; ++i) {
    GameObject& flag = game.CreateStaged("Flag", &root.transform());
    Animator& a = flag.AddComponent<Animator>();
    a.SetController(Idle());
    animators.push_back(&a);
  }
  game.ActivateStaged(root);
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
  EXPECT_FALSE(hidden.activeSelf());
  Handle<GameObject> shortLived(&game.CreateObject("Puff"));
  shortLived->AddComponent<DestroyThis>();
  Handle<GameObject> longer(&game.CreateObject("Smoke"));
  longer->AddComponent<DestroySceneObject>();
  for (int i = 0; i < 62; ++i) game.Frame(kStep);
  EXPECT_FALSE(shortLived) << "gone 1 s after its start";
  EXPECT_TRUE(longer);
  for (int i = 0; i < 120; ++i) game.Frame(kStep);
  EXPECT_FALSE(longer) << "gone 3 s after its start";
}

}  // namespace
}  // namespace isle
