#include <gtest/gtest.h>

#include "game_registration.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavigationGraph.h"
#include "platform/physics/Collider.h"
#include "player/Player.h"
#include "player/PlayerMovementModule.h"
#include "units/UnitBase.h"

namespace isle {
namespace {

constexpr double kStep = 1.0 / 60.0;

// A flat 20 x 20 m ground with its navigation mesh, the interface with its joystick, and a
// player with a unit core of speed 4 and a navigation-mesh agent.
struct Walk {
  Game game;
  PlayerMovementModuleNavMesh* move = nullptr;
  GameObject* player = nullptr;
  Walk() {
    game.log().SetQuiet(true);
    RegisterGameTypes(game.types());
    std::string heights;
    for (int i = 0; i < 21 * 21; ++i) heights += i ? ",0" : "0";
    std::string scene = R"({"objects": [{"template": "UI_Root"},
      {"name": "ground", "layer": 8, "components": [{"type": "MeshCollider", "fields": {"origin": {"x": 0, "y": 0, "z": 0},
        "spacing": 1, "columns": 21, "rows": 21, "heights": [)" + heights + R"(]}}]},
      {"name": "Level", "components": [{"type": "NavigationGraph", "fields": {"scanOnStart": true, "tileSize": 16}}]},
      {"name": "Player", "tag": "Player", "position": {"x": 10, "y": 0, "z": 10}, "components": [
        {"type": "UnitBase", "fields": {"unitStatsDefault": {"health": 100}}}, {"type": "Player"}, {"type": "NavMeshAgent"},
        {"type": "PlayerMovementModuleNavMesh"}]}]})";
    EXPECT_TRUE(game.scenes().LoadFromText("Walk", scene, "walk.json"))
        << (game.scenes().errors().empty() ? "" : game.scenes().errors().front());
    player = game.Find("Player");
    move = player->GetComponent<PlayerMovementModuleNavMesh>();
    UnitBase* u = player->GetComponent<UnitBase>();
    u->unitStatsCurrent.movementSpeed = 4;
    game.Frame(kStep);
    game.Frame(kStep);
  }
  template <class F>
  void Frame(F&& feed) {
    Input& in = Input::Of(game);
    in.BeginFrame();
    feed(in);
    game.Frame(kStep);
  }
};

TEST(PlayerMovement, AnyStickDeflectionWalksAtFullSpeedTowardTheStickAndStopsAfterRelease) {
  Walk w;
  Vec3 start = w.player->transform().position();
  w.Frame([](Input& in) { in.TouchDown(1, {360, 300}); });
  for (int i = 0; i < 30; ++i) w.Frame([](Input& in) { in.TouchMove(1, {380, 300}); });  // a small push right
  Vec3 moved = w.player->transform().position() - start;
  EXPECT_NEAR(moved.x, 4 * 30 * kStep, 0.25) << "full speed whatever the deflection";
  EXPECT_NEAR(moved.z, 0, 0.05);
  EXPECT_TRUE(w.move->IsMoving());
  EXPECT_NEAR(w.player->transform().eulerAngles().y, 90, 1) << "turned toward +x at 720 degrees per second";
  EXPECT_FLOAT_EQ(w.move->CurrentAnimationMultiplier(), 1.0f);
  w.Frame([](Input& in) { in.TouchUp(1, {380, 300}); });
  for (int i = 0; i < 8; ++i) w.Frame([](Input&) {});
  EXPECT_FALSE(w.move->IsMoving()) << "stops counting as moving 0.1 s after release";
  w.move->Deactivate();
  Vec3 before = w.player->transform().position();
  w.Frame([](Input& in) { in.TouchDown(2, {360, 300}); });
  for (int i = 0; i < 10; ++i) w.Frame([](Input& in) { in.TouchMove(2, {360, 400}); });
  EXPECT_EQ(w.player->transform().position(), before) << "a deactivated module reads no input";
}

}  // namespace
}  // namespace isle
