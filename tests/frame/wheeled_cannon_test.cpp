/*
 * Drives wheels in three ways and reads the outcome from their animators: through a cannon that
 * rotates and shoots, through level events given by name, and through a factory whose service
 * state is followed frame by frame. An AO_Wheel turns a command into an animator state and a Speed
 * value, so the tests compare state names and that number. The controller holding those states is
 * set before the first command is given.
 */
#include <gtest/gtest.h>

#include <utility>

#include "buildings/BuildingProductionModule.h"
#include "frame/level/FactoryWheels.h"
#include "frame/level/WheeledCannon.h"
#include "idle_animator.h"
#include "platform/core/Game.h"

namespace isle {
namespace {

TEST(AO_Cannon, TurnsItsWheelsInOppositeSensesAndShoots) {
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
  // The right list gets the forward state and the left list the backward one; the argument 2
  // arrives as the Speed parameter.
  c.RotateLeft(2);
  auto state = [](AO_Wheel* w) { return w->GetComponent<Animator>()->GetCurrentStateInfo().name; };
  EXPECT_EQ(state(wheels[0]), "RotateForward");
  EXPECT_EQ(state(wheels[1]), "RotateBackward");
  EXPECT_EQ(wheels[0]->GetComponent<Animator>()->GetFloat("Speed"), 2);
  c.StopRotation();
  EXPECT_EQ(state(wheels[1]), "Default");
  c.Shoot();
  EXPECT_EQ(cannon.GetComponent<Animator>()->GetCurrentStateInfo().name, "Shoot");
}

TEST(AO_Wheel, LevelEventsTurnAndStopIt) {
  Game game;
  GameObject& o = game.CreateObject("Wheel");
  Animator& animator = o.AddComponent<Animator>();
  animator.SetController(Idle());
  AO_Wheel& wheel = o.AddComponent<AO_Wheel>();
  struct Case {
    const char* method;
    const char* argument;
    const char* state;
    float speed;
  };
  // The cases share one wheel, so their order matters: the empty argument must bring Speed from
  // 2.5 down to 1. Text that is no number also gives 1, and after Stop the parameter still reads
  // 1.
  for (const Case& c : {Case{"RotateForward", "2.5", "RotateForward", 2.5f}, Case{"RotateBackward", "", "RotateBackward", 1},
                        Case{"RotateForward", "fast", "RotateForward", 1}, Case{"Stop", "", "Default", 1}}) {
    EXPECT_TRUE(wheel.ReceiveLevelEvent(c.method, c.argument)) << c.method;
    EXPECT_EQ(animator.GetCurrentStateInfo().name, c.state) << c.method << " " << c.argument;
    EXPECT_EQ(animator.GetFloat("Speed"), c.speed) << c.method << " " << c.argument;
  }
  // An unknown event name is answered with false, where the known ones above return true.
  EXPECT_FALSE(wheel.ReceiveLevelEvent("Spin", ""));
}

TEST(FactoryWheels, TurnWhileTheFactoryIsInServiceAndStandStillOtherwise) {
  Game game;
  game.log().SetQuiet(true);
  GameObject& mill = game.CreateObject("Mill");
  BuildingProductionModule& production = mill.AddComponent<BuildingProductionModule>();
  GameObject& prop = game.CreateObject("Mill Wheel");
  GameObject& axle = game.CreateObject("Axle", &prop.transform());
  axle.AddComponent<Animator>().SetController(Idle());
  AO_Wheel& wheel = axle.AddComponent<AO_Wheel>();
  FactoryWheels& drive = prop.AddComponent<FactoryWheels>();
  drive.factory = Handle<GameObject>(&mill);
  // The drive reaches its wheels through this list of handles; the wheel itself sits on a child
  // object with its own animator.
  drive.wheels.emplace_back(&wheel);
  drive.speed = 0.5f;
  auto state = [&] { return axle.GetComponent<Animator>()->GetCurrentStateInfo().name; };
  // In service or not, frame by frame: whether the wheel turns after that frame.
  const std::pair<bool, const char*> steps[] = {
      {false, "Default"}, {true, "RotateForward"}, {true, "RotateForward"}, {false, "Default"}, {true, "RotateForward"}};
  // The service state is set before the frame because the drive takes it up during the frame. The
  // repeated true checks that turning continues, and the last true that a stopped wheel starts
  // again.
  for (const auto& [inService, expected] : steps) {
    production.SetIsActive(inService);
    game.Frame(1.0 / 60);
    EXPECT_EQ(drive.Turning(), inService);
    EXPECT_EQ(state(), expected);
  }
  EXPECT_EQ(axle.GetComponent<Animator>()->GetFloat("Speed"), 0.5f);
}

}  // namespace
}  // namespace isle
