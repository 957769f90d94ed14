/*
 * Checks three components that hide or destroy their own object, one at creation and two after a
 * delay.
 */
#include <gtest/gtest.h>

#include "frame/level/SelfRemovingObjects.h"
#include "platform/core/Game.h"

namespace isle {
namespace {

constexpr double kStep = 1.0 / 60.0;

TEST(SelfRemovingObjects, HideOnCreationAndDestroyAFixedTimeAfterTheStart) {
  Game game;
  GameObject& hidden = game.CreateObject("Hint");
  hidden.AddComponent<HideOnCreation>();
  EXPECT_FALSE(hidden.activeSelf());
  // Handles turn false once their object is destroyed, so they can still be asked afterwards.
  Handle<GameObject> shortLived(&game.CreateObject("Puff"));
  shortLived->AddComponent<DestroyThis>();
  Handle<GameObject> longer(&game.CreateObject("Smoke"));
  longer->AddComponent<DestroySceneObject>();
  // 62 frames are 1.03 s and the later total of 182 is 3.03 s, just past each deadline.
  for (int i = 0; i < 62; ++i) game.Frame(kStep);
  EXPECT_FALSE(shortLived) << "gone 1 s after its start";
  EXPECT_TRUE(longer);
  for (int i = 0; i < 120; ++i) game.Frame(kStep);
  EXPECT_FALSE(longer) << "gone 3 s after its start";
}

}  // namespace
}  // namespace isle
