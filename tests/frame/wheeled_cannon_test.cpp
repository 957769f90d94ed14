#include <gtest/gtest.h>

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

}  // namespace
}  // namespace isle
