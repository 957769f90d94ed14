/*
 * Checks that a group of animators is switched on one by one, the first after a start delay and
 * the others at even intervals.
 */
#include <gtest/gtest.h>

#include "frame/level/OffsetAnimation.h"
#include "idle_animator.h"
#include "platform/core/Game.h"

namespace isle {
namespace {

constexpr double kStep = 1.0 / 60.0;

TEST(OffsetAnimation, StartsItsAnimatorsOneAfterAnother) {
  Game game;
  GameObject& root = game.CreateObject("Flags");
  // Kept off until the delays are set and the three flags exist, so the component wakes with
  // everything in place.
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
  // Minus one means not started, so just the first enabled frame is kept.
  std::vector<int> startedAtFrame(3, -1);
  for (int f = 1; f <= 150; ++f) {
    game.Frame(kStep);
    for (int i = 0; i < 3; ++i)
      if (startedAtFrame[i] < 0 && animators[i]->isActiveAndEnabled()) startedAtFrame[i] = f;
  }
  EXPECT_EQ(startedAtFrame, (std::vector<int>{60, 90, 120})) << "at 1 s, 1.5 s and 2 s";
}

}  // namespace
}  // namespace isle
