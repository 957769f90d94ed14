#include <gtest/gtest.h>

#include <cmath>

#include "app/StickWalker.h"
#include "app/VirtualThumb.h"
#include "game_registration.h"
#include "platform/core/Game.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "units/UnitBase.h"

namespace isle {
namespace {

constexpr double kStep = 1.0 / 60.0;

// A flat 20 x 20 m ground with its navigation mesh, a 2 m high wall across the middle with a
// gap only at its east end, the interface with its joystick, and a player walking at 4 m/s.
struct Field {
  Game game;
  GameObject* player = nullptr;
  VirtualThumb thumb{game};
  StickWalker walker{game, thumb};

  Field() {
    game.log().SetQuiet(true);
    RegisterGameTypes(game.types());
    std::string heights;
    for (int i = 0; i < 21 * 21; ++i) heights += i ? ",0" : "0";
    std::string scene = R"({"objects": [{"template": "UI_Root"},
      {"name": "ground", "layer": 8, "components": [{"type": "MeshCollider", "fields": {"origin": {"x": 0, "y": 0, "z": 0},
        "spacing": 1, "columns": 21, "rows": 21, "heights": [)" + heights + R"(]}}]},
      {"name": "wall", "layer": 9, "position": {"x": 8, "y": 1, "z": 12}, "components": [
        {"type": "BoxCollider", "fields": {"size": {"x": 16, "y": 2, "z": 0.6}}}]},
      {"name": "Level", "components": [{"type": "NavigationGraph", "fields": {"scanOnStart": true, "tileSize": 16}}]},
      {"name": "Player", "tag": "Player", "position": {"x": 6, "y": 0, "z": 6}, "components": [
        {"type": "UnitBase", "fields": {"unitStatsDefault": {"health": 100}}}, {"type": "Player"}, {"type": "NavMeshAgent"},
        {"type": "PlayerMovementModuleNavMesh"}]}]})";
    EXPECT_TRUE(game.scenes().LoadFromText("Field", scene, "field.json"))
        << (game.scenes().errors().empty() ? "" : game.scenes().errors().front());
    player = game.Find("Player");
    player->GetComponent<UnitBase>()->unitStatsCurrent.movementSpeed = 4;
    game.Frame(kStep);
    game.Frame(kStep);
  }

  // Plays frames until the walker is done or `seconds` of game time ran out.
  StickWalker::Status Walk(double seconds) {
    for (int i = 0; i < seconds / kStep; ++i) {
      Input::Of(game).BeginFrame();
      StickWalker::Status s = walker.Step(player->transform().position(), static_cast<float>(kStep));
      game.Frame(kStep);
      if (s != StickWalker::Status::Walking) return s;
    }
    return walker.status();
  }
};

TEST(StickWalker, WalksAroundAWallToTheGoalAndLetsGoOfTheStick) {
  Field f;
  f.walker.WalkTo({6, 0, 16}, 0.6f);
  // Straight through is 10 m; around the gap at the east end about 22 m: 5.5 s at 4 m/s.
  ASSERT_EQ(f.Walk(15), StickWalker::Status::Arrived);
  Vec3 p = f.player->transform().position();
  EXPECT_LT(std::hypot(p.x - 6, p.z - 16), 0.6f + 4 * kStep * 2);
  EXPECT_FALSE(f.thumb.IsDown());
  // The stick was let go: the player stays where it arrived.
  for (int i = 0; i < 30; ++i) {
    Input::Of(f.game).BeginFrame();
    f.game.Frame(kStep);
  }
  Vec3 q = f.player->transform().position();
  EXPECT_NEAR(q.x, p.x, 0.05);
  EXPECT_NEAR(q.z, p.z, 0.05);
}

TEST(StickWalker, AGoalNoWalkerCanReachEndsStuckAndLetsGo) {
  Field f;
  // Inside the wall: the way ends at the wall's face, more than the arrival radius away.
  f.walker.WalkTo({6, 0, 12}, 0.2f);
  EXPECT_EQ(f.Walk(30), StickWalker::Status::Stuck);
  EXPECT_FALSE(f.thumb.IsDown());
  Vec3 p = f.player->transform().position();
  EXPECT_LT(std::hypot(p.x - 6, p.z - 12), 1.5f) << "it got as near as the ground allows first";
}

// A walk given up tells which goal it was given up on (a caller walking at that goal again would
// only start over), and a new walk clears it.
TEST(StickWalker, AGivenUpWalkIsToldForItsOwnGoalOnlyUntilTheNextWalk) {
  Field f;
  const Vec3 goal{6, 0, 12};
  f.walker.WalkTo(goal, 0.2f);
  EXPECT_FALSE(f.walker.StuckGoingTo(goal, 0.01f)) << "not while it walks";
  ASSERT_EQ(f.Walk(30), StickWalker::Status::Stuck);
  struct Case {
    Vec3 asked;
    float tolerance;
    bool stuck;
  };
  const Case cases[] = {{goal, 0.01f, true},        {{6.5f, 0, 12}, 0.75f, true},
                        {{6.5f, 0, 12}, 0.01f, false}, {{6, 0, 16}, 0.75f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "asked " << c.asked.x << "," << c.asked.z << " within " << c.tolerance);
    EXPECT_EQ(f.walker.StuckGoingTo(c.asked, c.tolerance), c.stuck);
  }
  f.walker.WalkTo(goal, 0.2f);
  EXPECT_FALSE(f.walker.StuckGoingTo(goal, 0.01f)) << "walking at it again starts over";
  f.walker.Stop();
  EXPECT_FALSE(f.walker.StuckGoingTo(goal, 0.01f));
}

}  // namespace
}  // namespace isle
