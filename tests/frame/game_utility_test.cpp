/*
 * Checks the searches through a transform tree, the listing of enum values and the component that
 * copies the main camera's rotation, each in a small Game built by the test. The tree test first
 * compares the whole walk, then adds markers so that the component searches can be held against
 * the same order. The camera test has to play a frame, because the rotation is copied while the
 * frame runs.
 */
#include <gtest/gtest.h>

#include "frame/base/GameMaths.h"
#include "frame/base/GameUtility.h"
#include "platform/core/Game.h"

namespace isle {
namespace {

struct Marker : Component {};

TEST(GameUtility, WalksDepthFirstOwnObjectFirstIncludingInactive) {
  Game game;
  GameObject& root = game.CreateObject("root");
  GameObject& a = game.CreateObject("A", &root.transform());
  GameObject& a1 = game.CreateObject("A1", &a.transform());
  GameObject& b = game.CreateObject("B", &root.transform());
  // Switching A off makes A1 inactive in the hierarchy too. Both must still be listed, and A1
  // comes before B because a branch is finished before the next sibling.
  a.SetActive(false);
  std::vector<GameObject*> all = GameUtility::FindAllChildren(root.transform());
  EXPECT_EQ(all, (std::vector<GameObject*>{&root, &a, &a1, &b}));

  Marker& m1 = a1.AddComponent<Marker>();
  Marker& mb = b.AddComponent<Marker>();
  b.AddComponent<Marker>();  // only the first of each object is listed
  EXPECT_EQ(GameUtility::FindComponent<Marker>(root.transform()), &m1)
      << "an inactive branch is searched too";
  EXPECT_EQ(GameUtility::FindAllComponents<Marker>(root.transform()),
            (std::vector<Marker*>{&m1, &mb}));
  EXPECT_EQ(GameUtility::FindComponent<Marker>(b.transform()), &mb);
}

TEST(GameUtility, EnumerationValuesInAscendingOrder) {
  EXPECT_EQ(GameUtility::EnumGetLength<GameMathOperationType>(), 4);
  EXPECT_EQ(GameUtility::EnumGetValues<GameMathOperationType>(),
            (std::vector<GameMathOperationType>{GameMathOperationType::Add, GameMathOperationType::Subtract,
                                                GameMathOperationType::Multiply,
                                                GameMathOperationType::Divide}));
}

}  // namespace
}  // namespace isle

#include "frame/base/TransformGeneralOperations.h"
#include "platform/core/Camera.h"

namespace isle {
namespace {

TEST(TransformGeneralOperations, TurnsLikeTheMainCameraLateInTheFrame) {
  Game game;
  GameObject& cam = game.CreateObject("Main Camera");
  cam.SetTag("MainCamera");
  cam.AddComponent<Camera>();
  cam.transform().SetEulerAngles({50, 30, 0});
  GameObject& label = game.CreateObject("Label");
  // This component exists before the Turner does, so a copy made in plain creation order could
  // still read the old yaw of 30; the check wants 120.
  label.AddComponent<TransformGeneralOperations>();
  // A camera that turns during Update is followed in the same frame.
  struct Turner : Component {
    void Update() override { transform().SetEulerAngles({50, 120, 0}); }
  };
  cam.AddComponent<Turner>();
  game.Frame(1.0 / 60);
  EXPECT_LT(Quat::Angle(label.transform().rotation(), Quat::Euler(50, 120, 0)), 0.01f);
}

}  // namespace
}  // namespace isle
