/*
 * Checks which of two shakers is the shared instance, and follows one shake from its delay to
 * rest.
 */
#include <gtest/gtest.h>

#include "frame/base/ShakeAnimations.h"
#include "platform/core/Game.h"

namespace isle {
namespace {

constexpr double kStep = 1.0 / 60.0;

TEST(ShakeAnimations, TheLastCreatedIsTheInstanceAndTheObjectSettlesBack) {
  Game game;
  game.CreateObject("A").AddComponent<ShakeAnimations>();
  ShakeAnimations& b = game.CreateObject("B").AddComponent<ShakeAnimations>();
  EXPECT_EQ(ShakeAnimations::instance(game), &b);
  GameObject& panel = game.CreateObject("Panel");
  panel.transform().SetLocalPosition({1, 2, 3});
  // The shake waits 0.2 s and lasts 0.5 s. Frame 10 (0.17 s) falls in the wait, frame 20 (0.33 s)
  // in the movement and frame 60 (1 s) after the end.
  b.Shake(panel, 0.5f, 3, 0.2f);
  for (int i = 0; i < 10; ++i) game.Frame(kStep);
  EXPECT_EQ(panel.transform().localPosition(), Vec3(1, 2, 3)) << "held during the delay";
  for (int i = 0; i < 10; ++i) game.Frame(kStep);
  EXPECT_NE(panel.transform().localPosition(), Vec3(1, 2, 3));
  for (int i = 0; i < 40; ++i) game.Frame(kStep);
  EXPECT_EQ(panel.transform().localPosition(), Vec3(1, 2, 3));
  EXPECT_EQ(panel.transform().localScale(), Vec3(1, 1, 1));
}

}  // namespace
}  // namespace isle
