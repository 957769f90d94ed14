/*
 * Tests the queue of camera commands. The controller puts a proxy object between the virtual
 * camera and its target: following and absolute moves shift the proxy, while relative moves change
 * the camera's offset and rotation. Commands run one after another as frames pass, so each test
 * queues some, plays a stretch of time and reads the state in between.
 */
#include <gtest/gtest.h>

#include "camera/CameraController.h"
#include "camera/CameraTrigger.h"
#include "platform/core/Camera.h"

namespace isle {
namespace {

constexpr double kStep = 1.0 / 60.0;

// A level with a main camera, the virtual camera rig following the player, and a boss.
struct Rig {
  Game game;
  GameObject* player;
  GameObject* boss;
  GameObject* rig;
  CameraController* controller;
  CameraNoise* noise;

  Rig() {
    game.log().SetQuiet(true);
    GameObject& cam = game.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<Camera>();
    player = &game.CreateObject("Player");
    player->SetTag("Player");
    boss = &game.CreateObject("Boss");
    boss->transform().SetPosition({20, 0, 0});
    rig = &game.CreateObject("CM vcam");
    // The rig stays inactive until all its components are added and set, so the controller finds
    // the player and the offset in place when it starts.
    rig->SetActive(false);
    rig->transform().SetEulerAngles({50, 0, 0});
    rig->AddComponent<VirtualCamera>().follow = Handle<GameObject>(player);
    rig->AddComponent<CameraTransposer>().followOffset = {0, 12, -10};
    noise = &rig->AddComponent<CameraNoise>();
    rig->AddComponent<CameraShake>();
    controller = &rig->AddComponent<CameraController>();
    rig->SetActive(true);
    game.Frame(kStep);
  }
  Vec3 Proxy() const { return controller->serviceObject->transform().position(); }
  void Play(double seconds) {
    // Adding 0.5 rounds to the nearest frame; without it a product just under a whole number would
    // lose one.
    for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i) game.Frame(kStep);
  }
};

TEST(CameraController, TheVirtualCameraFollowsAProxyThatCopiesThePlayer) {
  Rig r;
  EXPECT_EQ(r.controller->serviceObject->name(), "Camera Service Object(created by VirtualCamera)");
  EXPECT_EQ(r.rig->GetComponent<VirtualCamera>()->follow.get(), r.controller->serviceObject.get());
  EXPECT_EQ(CameraController::DefaultOffset(r.game), Vec3(0, 12, -10));
  r.player->transform().SetPosition({3, 0, 4});
  r.game.Frame(kStep);
  EXPECT_EQ(r.Proxy(), Vec3(3, 0, 4));
  // The proxy at (3, 0, 4) plus the offset (0, 12, -10).
  EXPECT_EQ(Camera::Main(r.game)->transform().position(), Vec3(3, 12, -6)) << "placed late in the frame";
}

TEST(CameraController, GlidesToTheBossHoldsThenReturnsToThePlayer) {
  Rig r;
  r.controller->AddCommand(CameraCommand::CommandSetFollow(r.boss, 1));
  r.controller->AddCommand(CameraCommand::CommandWait(2));
  r.controller->AddCommand(CameraCommand::CommandSetFollow(r.player, 1));
  r.Play(0.5);
  EXPECT_NEAR(r.Proxy().x, 10, 0.5) << "halfway to the boss";
  r.Play(0.55);
  EXPECT_NEAR(r.Proxy().x, 20, 1e-3);
  r.boss->transform().SetPosition({25, 0, 0});
  r.Play(1.0);
  EXPECT_NEAR(r.Proxy().x, 25, 1e-3) << "follows the boss while waiting";
  // That makes 4.15 s in all, just past the 1 + 2 + 1 = 4 s of the three commands.
  r.Play(2.1);
  EXPECT_TRUE(r.controller->commandsQueue.empty());
  EXPECT_NEAR(r.Proxy().x, 0, 1e-3) << "back on the player";
  r.player->transform().SetPosition({-4, 0, 0});
  r.game.Frame(kStep);
  EXPECT_NEAR(r.Proxy().x, -4, 1e-3);
}

TEST(CameraController, MoveRelativeChangesOnlyOffsetAndRotation) {
  Rig r;
  r.controller->AddCommand(CameraCommand::CommandMoveRelative({0, 10, -10}, {30, 0, 0}, 2));
  r.player->transform().SetPosition({5, 0, 0});
  r.Play(1.0);
  EXPECT_EQ(r.Proxy(), Vec3(5, 0, 0)) << "keeps following its target";
  auto* body = r.rig->GetComponent<CameraTransposer>();
  // The height goes from 12 to 10 in 2 s, so it is 11 halfway.
  EXPECT_NEAR(body->followOffset.y, 11, 0.1);
  r.controller->AddCommand(CameraCommand::CommandWait(1));  // appended, not restarted
  EXPECT_NEAR(body->followOffset.y, 11, 0.1);
  r.Play(1.1);
  EXPECT_NEAR(body->followOffset.y, 10, 1e-3);
  EXPECT_NEAR(r.rig->transform().eulerAngles().x, 30, 0.01);
  // After 2.1 s the move is done and the wait of 1 s has only just begun.
  EXPECT_EQ(r.controller->commandsQueue.size(), 1u);
}

TEST(CameraController, ClearingMidFollowStillFollowsAndZeroTimeReachesItsEndAtOnce) {
  Rig r;
  r.controller->AddCommand(CameraCommand::CommandSetFollow(r.boss, 5));
  r.Play(0.5);
  r.controller->ClearCommandQueue();
  // The glide would have taken 5 s. Once it is cleared, the proxy is at the boss within one frame.
  r.game.Frame(kStep);
  EXPECT_NEAR(r.Proxy().x, 20, 1e-3) << "the cleared SetFollow's object is the target";
  r.controller->AddCommand(CameraCommand::CommandMoveAbsolute({1, 2, 3}, 0));
  r.game.Frame(kStep);
  EXPECT_EQ(r.Proxy(), Vec3(1, 2, 3)) << "end values in the first frame";
  EXPECT_TRUE(r.controller->commandsQueue.empty()) << "any frame time exceeds a zero duration";
}

TEST(CameraController, TriggerReturnsToThePlayerAndShakeFadesOut) {
  Rig r;
  CameraTrigger trigger;
  trigger.commandsQueue.push_back(CameraCommand::CommandMoveAbsolute({0, 0, 30}, 1));
  trigger.Use(r.game);
  // The trigger was given one command and adds the second itself: the way back to the player at
  // the default offset.
  ASSERT_EQ(r.controller->commandsQueue.size(), 2u);
  const CameraCommand& back = r.controller->commandsQueue[1];
  EXPECT_EQ(back.commandTransform.get(), r.player);
  EXPECT_EQ(back.relativePosition, CameraController::DefaultOffset(r.game));
  EXPECT_FLOAT_EQ(back.transitionTime, 1.5f);

  r.controller->Shake(3, 0.3f);
  r.game.Frame(kStep);
  // The strength falls in a straight line: after one frame of the 0.3 s, 3 has become about 2.83.
  EXPECT_NEAR(r.noise->amplitudeGain, 3 * (0.3 - kStep) / 0.3, 1e-3);
  r.Play(0.3);
  EXPECT_EQ(r.noise->amplitudeGain, 0);
}

}  // namespace
}  // namespace isle
