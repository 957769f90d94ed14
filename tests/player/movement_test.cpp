/*
 * Drives a player through touch and mouse input over a small navigation scene and checks how it
 * walks, turns, stops, teleports and answers clicks. Walk loads the scene from text and plays two
 * frames; its helpers then feed input and step the game, and the tests read position, yaw and the
 * movement module's state. The tests run once per ModuleKind, so both movement modules must meet
 * the same expectations. Finger 1 stays down after Push, which lets a test go on steering with
 * TouchMove until Release.
 */
#include <gtest/gtest.h>

#include <string>

#include "game_registration.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavigationGraph.h"
#include "platform/physics/Collider.h"
#include "platform/ui/UISystem.h"
#include "player/Player.h"
#include "player/PlayerMovementModule.h"
#include "units/UnitBase.h"

namespace isle {
namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr float kDt = static_cast<float>(kStep);
// Kept as a number because the scene text takes inputType as an integer field.
constexpr int kClick = static_cast<int>(MovementInputType::Click);

// Which movement module drives which agent, and the agent's settings. A module counts as moving
// while it is more than 0.1 m from its destination, so the agents stop closer than that.
struct ModuleKind {
  const char* module;
  const char* agent;
  const char* agentFields;
};
constexpr ModuleKind kNavMesh{"PlayerMovementModuleNavMesh", "NavMeshAgent", R"({"stoppingDistance": 0})"};
constexpr ModuleKind kPathA{"PlayerMovementModulePathA", "PathAgent", R"({"endReachedDistance": 0.05})"};

// GoogleTest finds this by argument-dependent lookup and prints the module's name for a failing
// parameter instead of raw bytes.
void PrintTo(const ModuleKind& kind, std::ostream* os) { *os << kind.module; }

// 21 x 21 zero samples, since 20 cells of 1 m need 21 points a side. The comma goes before every
// sample but the first, as the JSON array allows no trailing one.
std::string FlatHeights() {
  std::string heights;
  for (int i = 0; i < 21 * 21; ++i) heights += i ? ",0" : "0";
  return heights;
}

// A flat 20 x 20 m ground (layer 8) with its navigation mesh, a 10 x 10 m slab on layer 0 far
// away, the interface with its joystick, a main camera and a player with a unit core of speed
// 4, an agent and the movement module of `kind`.
struct Walk {
  Game game;
  PlayerAgentMovement* move = nullptr;
  GameObject* player = nullptr;
  UnitBase* unit = nullptr;
  GameObject* camera = nullptr;

  // With the default inputType of 0 the stick steers; the click tests pass kClick.
  explicit Walk(ModuleKind kind, int inputType = 0) {
    game.log().SetQuiet(true);
    RegisterGameTypes(game.types());
    // The player starts at the middle of the ground, (10, 0, 10). The camera is pitched 90 degrees
    // and looks straight down, so the screen centre shows the point right below it, here (5, 0,
    // 5). The slab is 1 m thick and centred at y -0.5, which puts its top level with the ground:
    // only its layer and place set it apart.
    std::string scene = R"({"objects": [{"template": "UI_Root"},
      {"name": "ground", "layer": 8, "components": [{"type": "MeshCollider", "fields": {"origin": {"x": 0, "y": 0, "z": 0},
        "spacing": 1, "columns": 21, "rows": 21, "heights": [)" + FlatHeights() + R"(]}}]},
      {"name": "slab", "layer": 0, "position": {"x": 60, "y": -0.5, "z": 60},
        "components": [{"type": "BoxCollider", "fields": {"size": {"x": 10, "y": 1, "z": 10}}}]},
      {"name": "Level", "components": [{"type": "NavigationGraph", "fields": {"scanOnStart": true, "tileSize": 16}}]},
      {"name": "Camera", "tag": "MainCamera", "position": {"x": 5, "y": 10, "z": 5},
        "euler": {"x": 90, "y": 0, "z": 0}, "components": [{"type": "Camera"}]},
      {"name": "Player", "tag": "Player", "position": {"x": 10, "y": 0, "z": 10}, "components": [
        {"type": "UnitBase", "fields": {"unitStatsDefault": {"health": 100}}}, {"type": "Player"}, {"type": ")" + std::string(kind.agent) + R"(", "fields": )" + kind.agentFields + R"(},
        {"type": ")" + kind.module + R"(", "fields": {"inputType": )" + std::to_string(inputType) + R"(}}]}]})";
    EXPECT_TRUE(game.scenes().LoadFromText("Walk", scene, "walk.json"))
        << (game.scenes().errors().empty() ? "" : game.scenes().errors().front());
    player = game.Find("Player");
    camera = game.Find("Camera");
    move = player->GetComponent<PlayerAgentMovement>();
    unit = player->GetComponent<UnitBase>();
    // Written to the current stats, not the defaults, so the speed holds without any recomposition
    // of the stats.
    unit->unitStatsCurrent.movementSpeed = 4;
    // Lets the components start, with the graph's scan on start, before a test reads a position or
    // sends input.
    game.Frame(kStep);
    game.Frame(kStep);
  }
  template <class F>
  void Frame(F&& feed) {
    // The order matters: BeginFrame opens the input frame, the events go in after it, and only
    // then does the game step and read them.
    Input& in = Input::Of(game);
    in.BeginFrame();
    feed(in);
    game.Frame(kStep);
  }
  void Idle(int frames) {
    // No event is fed, so a finger or button pressed earlier is not released by idling.
    for (int i = 0; i < frames; ++i) Frame([](Input&) {});
  }
  // Holds the stick pushed by `push` pixels from where the thumb landed for `frames` frames.
  void Push(Vec2 push, int frames) {
    // The touch takes a frame of its own, with the stick still centred, so `frames` counts only
    // the frames with the stick pushed.
    Vec2 at{360, 300};
    Frame([&](Input& in) { in.TouchDown(1, at); });
    for (int i = 0; i < frames; ++i) Frame([&](Input& in) { in.TouchMove(1, at + push); });
  }
  void Release() {
    Frame([](Input& in) { in.TouchUp(1, {360, 300}); });
  }
  Vec3 Position() const { return player->transform().position(); }
  float Yaw() const { return player->transform().eulerAngles().y; }
};

class PlayerMovement : public ::testing::TestWithParam<ModuleKind> {};

// Names each instance after its agent, since the parameter itself is a struct and gives no
// readable suffix.
INSTANTIATE_TEST_SUITE_P(BothModules, PlayerMovement, ::testing::Values(kNavMesh, kPathA),
                         [](const auto& info) { return std::string(info.param.agent); });

TEST_P(PlayerMovement, AnyStickDeflectionWalksAtFullSpeedTowardTheStick) {
  for (float push : {15.0f, 50.0f, 100.0f}) {
    SCOPED_TRACE(push);
    Walk w(GetParam());
    Vec3 start = w.Position();
    w.Push({push, 0}, 30);
    Vec3 moved = w.Position() - start;
    // 4 m/s for 30 frames is 2 m, at 15 pixels of push as at 100. The tolerance leaves room for
    // about four frames of walking.
    EXPECT_NEAR(moved.x, 4 * 30 * kStep, 0.25) << "full speed whatever the deflection";
    EXPECT_NEAR(moved.z, 0, 0.05);
    EXPECT_TRUE(w.move->IsMoving());
    EXPECT_NEAR(w.Yaw(), 90, 1) << "turned toward +x";
    EXPECT_FLOAT_EQ(w.move->CurrentAnimationMultiplier(), 1.0f) << "4 m/s x 0.25";
  }
}

// A portal or a respawn puts the character elsewhere while the thumb still holds the stick: it
// must walk on from where it was put, not from where it stood (its agent keeps a place of its own).
TEST_P(PlayerMovement, ATeleportWhileTheStickIsHeldWalksOnFromTheNewPlace) {
  Walk w(GetParam());
  Vec2 at{360, 300};
  w.Frame([&](Input& in) { in.TouchDown(1, at); });
  for (int i = 0; i < 10; ++i) w.Frame([&](Input& in) { in.TouchMove(1, at + Vec2{60, 0}); });
  Player* player = w.player->GetComponent<Player>();
  ASSERT_NE(player, nullptr);
  // The new place differs in z as well, 15 against 10, so walking along x cannot hide a jump back
  // to the old place.
  player->Teleport({4, 0, 15});
  for (int i = 0; i < 10; ++i) w.Frame([&](Input& in) { in.TouchMove(1, at + Vec2{60, 0}); });
  EXPECT_NEAR(w.Position().z, 15, 0.05) << "still where it was put, walking along x";
  // Ten frames at 4 m/s add about 0.67 m to the x of 4.
  EXPECT_NEAR(w.Position().x, 4 + 4 * 10 * kStep, 0.25);
}

TEST_P(PlayerMovement, ReleasingTheStickStopsAtOnceAndStopsCountingAsMovingAfterATenthOfASecond) {
  Walk w(GetParam());
  w.Push({60, 0}, 20);
  w.Release();
  // Read after the release frame has been played, so whatever that frame itself moved is not
  // counted as coasting.
  Vec3 released = w.Position();
  w.Idle(1);
  EXPECT_NEAR(Vec3::Distance(w.Position(), released), 0, 1e-3) << "no coasting after release";
  EXPECT_TRUE(w.move->IsMoving()) << "still counted as moving within 0.1 s";
  // Together with the idle frame above this makes six frames, which is 0.1 s.
  w.Idle(5);
  EXPECT_FALSE(w.move->IsMoving()) << "0.1 s after the last input";
  EXPECT_NEAR(Vec3::Distance(w.Position(), released), 0, 1e-3);
}

TEST_P(PlayerMovement, ASpeedChangeTakesEffectInTheSameFrame) {
  Walk w(GetParam());
  w.Push({60, 0}, 10);
  w.unit->unitStatsCurrent.movementSpeed = 8;
  EXPECT_FLOAT_EQ(w.move->CurrentAnimationMultiplier(), 2.0f) << "8 m/s x 0.25, before any frame";
  float before = w.Position().x;
  // The finger stays 60 pixels to the right of where it landed, so only the speed changes: this
  // step is about 0.133 m, where the old speed gives 0.067 m.
  w.Frame([](Input& in) { in.TouchMove(1, {420, 300}); });
  EXPECT_NEAR(w.Position().x - before, 8 * kDt, 1e-3) << "this frame's step already at the new speed";
}

TEST_P(PlayerMovement, StickStraightDownTurnsToYaw180InAQuarterSecondFromYaw0) {
  Walk w(GetParam());
  ASSERT_NEAR(w.Yaw(), 0, 1e-3);
  // 720 degrees per second is 12 per frame, so 14 frames reach about 168 degrees and the fifteenth
  // completes 180.
  w.Push({0, -60}, 14);
  float after14 = w.Yaw();
  EXPECT_GT(after14, 150) << "turning at 720 degrees per second";
  EXPECT_LT(after14, 179);
  w.Frame([](Input& in) { in.TouchMove(1, {360, 240}); });
  EXPECT_NEAR(w.Yaw(), 180, 0.5) << "15 frames = 0.25 s";
  w.Frame([](Input& in) { in.TouchMove(1, {360, 240}); });
  EXPECT_NEAR(w.Yaw(), 180, 0.5) << "and stays there";
}

TEST_P(PlayerMovement, ADeactivatedModuleReadsNoInputAndFreezesItsTimer) {
  Walk w(GetParam());
  w.Push({60, 0}, 5);
  float timer = w.move->moveTimer;
  ASSERT_GT(timer, 0);
  w.move->Deactivate();
  Vec3 before = w.Position();
  // The stick is now pushed toward +z, so any input that got through would show as a change of
  // position.
  for (int i = 0; i < 10; ++i) w.Frame([](Input& in) { in.TouchMove(1, {360, 400}); });
  EXPECT_EQ(w.Position(), before);
  EXPECT_FLOAT_EQ(w.move->moveTimer, timer) << "the timer does not run down while inactive";
  // Follows from the frozen timer: with time left on it, the module goes on counting as moving
  // although it stands still.
  EXPECT_TRUE(w.move->IsMoving());
  w.move->Activate();
  for (int i = 0; i < 10; ++i) w.Frame([](Input& in) { in.TouchMove(1, {360, 400}); });
  // Ten frames at 4 m/s cover at most 0.67 m, so 0.4 m leaves a few frames for getting under way.
  EXPECT_GT(w.Position().z, before.z + 0.4f) << "walks again once activated";
}

// Click mode: where the camera looks decides what a tap at the screen centre hits.
struct Tap {
  const char* what;
  Vec3 cameraPosition;
  bool walks;
};

TEST_P(PlayerMovement, ClickModeWalksOnlyToTappedGroundWithinReach) {
  const Tap taps[] = {
      {"ground 10 m below", {5, 10, 5}, true},
      {"ground 150 m below, out of reach", {5, 150, 5}, false},
      {"a slab on layer 0", {60, 10, 60}, false},
  };
  for (const Tap& tap : taps) {
    SCOPED_TRACE(tap.what);
    Walk w(GetParam(), kClick);
    w.camera->transform().SetPosition(tap.cameraPosition);
    Vec3 start = w.Position();
    Vec2 centre = UISystem::Of(w.game).screenSize() * 0.5f;
    w.Frame([&](Input& in) { in.MouseDown(centre); });
    w.Frame([&](Input& in) { in.MouseUp(centre); });
    // The way from (10, 10) to (5, 5) is about 7.1 m, or 1.8 s at 4 m/s; 150 frames are 2.5 s and
    // leave time to arrive. The refused taps get the same time to show that nothing moves.
    w.Idle(150);
    if (tap.walks) {
      EXPECT_NEAR(w.Position().x, 5, 0.3);
      EXPECT_NEAR(w.Position().z, 5, 0.3);
    } else {
      EXPECT_NEAR(Vec3::Distance(w.Position(), start), 0, 1e-3);
      EXPECT_FALSE(w.move->IsMoving());
    }
  }
}

TEST_P(PlayerMovement, ClickModeCountsAsMovingWhileWalkingToTheTap) {
  Walk w(GetParam(), kClick);
  Vec2 centre = UISystem::Of(w.game).screenSize() * 0.5f;
  // The button is not released in this test: the press alone sets the walk going.
  w.Frame([&](Input& in) { in.MouseDown(centre); });
  // At most about 0.7 m of the 7.1 m is walked by now, so the character is still far from its
  // destination.
  w.Idle(10);
  EXPECT_TRUE(w.move->IsMoving());
  w.Idle(150);
  EXPECT_FALSE(w.move->IsMoving()) << "arrived";
}

}  // namespace
}  // namespace isle
