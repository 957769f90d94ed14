/*
 * Checks two ways of keeping a walker on flat ground: PlayerPathfind, which holds its agent to the
 * navigation graph, and PlayerCharacterContoller, which is steered by the joystick. The pathfind
 * tests call the agent's methods directly on a Bound scene that has already played two frames, and
 * compare the returned point, the plane velocity and the transform. The walker test instead feeds
 * touches frame by frame and measures the distance covered. The cached constraint is the one piece
 * of state shared beyond a single agent, and it is kept per game.
 */
#include <gtest/gtest.h>

#include <string>

#include "game_registration.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterController.h"
#include "player/PlayerCharacterContoller.h"
#include "player/PlayerPathfind.h"

namespace isle {
namespace {

constexpr double kStep = 1.0 / 60.0;

// Returns one scene object without a trailing comma, so the caller must put the separators around
// it. Its 21 x 21 samples at 1 m spacing cover 0 to 20 m in x and z.
std::string Ground() {
  std::string heights;
  for (int i = 0; i < 21 * 21; ++i) heights += i ? ",0" : "0";
  return R"({"name": "ground", "layer": 8, "components": [{"type": "MeshCollider", "fields": {"origin": {"x": 0, "y": 0, "z": 0},
        "spacing": 1, "columns": 21, "rows": 21, "heights": [)" +
         heights + "]}}]}";
}

// A flat 20 x 20 m ground with its navigation graph and one graph-bound agent at the centre.
struct Bound {
  Game game;
  PlayerPathfind* agent = nullptr;
  Bound() {
    game.log().SetQuiet(true);
    RegisterGameTypes(game.types());
    std::string scene = R"({"objects": [)" + Ground() + R"(,
      {"name": "Level", "components": [{"type": "NavigationGraph", "fields": {"scanOnStart": true, "tileSize": 16}}]},
      {"name": "Agent", "position": {"x": 10, "y": 0, "z": 10}, "components": [{"type": "PlayerPathfind"}]}]})";
    EXPECT_TRUE(game.scenes().LoadFromText("Bound", scene, "bound.json"))
        << (game.scenes().errors().empty() ? "" : game.scenes().errors().front());
    agent = game.Find("Agent")->GetComponent<PlayerPathfind>();
    // The graph is scanned on start, so these frames come before any test asks the agent about it.
    game.Frame(kStep);
    game.Frame(kStep);
  }
};

TEST(PlayerPathfind, ClampsAPointOffTheGraphBackAndRemovesTheVelocityTowardIt) {
  Bound b;
  // The clamping below means something only if the agent has found the graph first.
  ASSERT_TRUE(b.agent->isOnNavMesh());
  // The plane velocity is a Vec2 whose y is the world's z: 3 m/s toward the edge at x = 20 and 2
  // m/s along it.
  b.agent->SetPlaneVelocity({3, 2});
  // 3 m past the edge. The clamp returns the corrected point and also changes the agent's own
  // velocity, from (3, 2) to (0, 2).
  PlayerPathfind::Clamped c = b.agent->ClampToNavmesh({23, 0, 10});
  ASSERT_TRUE(c.positionChanged);
  EXPECT_LT(c.position.x, 20) << "back on the graph";
  EXPECT_GT(c.position.x, 18.5f) << "at its nearest edge";
  EXPECT_NEAR(c.position.z, 10, 0.05f);
  EXPECT_NEAR(b.agent->planeVelocity().x, 0, 1e-3) << "the part toward the outside is gone";
  EXPECT_NEAR(b.agent->planeVelocity().y, 2, 1e-3) << "the part along the edge stays";
  EXPECT_LT(b.agent->collisionNormal().x, 0) << "avoidance hears of the wall, facing inward";
}

TEST(PlayerPathfind, LeavesPointsOnTheGraphAndAnyPointWhenUnconstrained) {
  const struct {
    const char* what;
    bool constrain;
    Vec3 point;
  } cases[] = {
      {"on the graph", true, {12, 0, 7}},
      {"off the graph, constraint off", false, {23, 0, 10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Bound b;
    b.agent->constrainInsideGraph = c.constrain;
    b.agent->SetPlaneVelocity({3, 2});
    PlayerPathfind::Clamped r = b.agent->ClampToNavmesh(c.point);
    EXPECT_FALSE(r.positionChanged);
    EXPECT_EQ(r.position, c.point);
    // The velocity must stay whole too: a clamp that corrects no position may not take speed away.
    EXPECT_EQ(b.agent->planeVelocity(), (Vec2{3, 2}));
  }
}

TEST(PlayerPathfind, MoveInsideMeshMovesOnlyToPointsOnTheGraph) {
  // One target lies 3 m past the edge and one 20 m past it; neither may move the agent, not even
  // as far as the edge.
  for (Vec3 off : {Vec3{23, 0, 10}, Vec3{40, 0, 10}}) {
    Bound b;
    Vec3 start = b.agent->transform().position();
    b.agent->MoveInsideMesh(start, off);
    EXPECT_NEAR(Vec3::Distance(b.agent->transform().position(), start), 0, 1e-3) << "target off the graph " << off.x;
  }
  Bound b;
  Vec3 start = b.agent->transform().position();
  // The target (11.5, 0, 9) is on the graph, so the agent lands on it within this one call,
  // without a frame being played.
  b.agent->MoveInsideMesh(start, start + Vec3{1.5f, 0, -1});
  EXPECT_NEAR(b.agent->transform().position().x, start.x + 1.5f, 1e-2);
  EXPECT_NEAR(b.agent->transform().position().z, start.z - 1, 1e-2);
}

TEST(PlayerPathfind, TheCachedConstraintIsClassWidePerGame) {
  Game a, b;
  // Held by reference, so the change to tagMask is made in the cached object itself and the next
  // lookup in the same game sees it.
  NearestNodeConstraint& first = PlayerPathfind::CachedConstraint(a);
  first.tagMask = 5;
  EXPECT_EQ(&PlayerPathfind::CachedConstraint(a), &first) << "created once";
  EXPECT_EQ(PlayerPathfind::CachedConstraint(a).tagMask, 5u);
  // The default has every bit set, so the 5 written for the first game would show here if the two
  // games shared one object.
  EXPECT_EQ(PlayerPathfind::CachedConstraint(b).tagMask, ~0u) << "another game starts from the default";
}

// The character-controller walker on the same ground, steered by the interface's joystick.
TEST(PlayerCharacterContoller, WalksAtItsSpeedAlongAnyStickDeflectionAndStandsWhenReleased) {
  for (float push : {20.0f, 100.0f}) {
    SCOPED_TRACE(push);
    Game game;
    game.log().SetQuiet(true);
    RegisterGameTypes(game.types());
    std::string scene = R"({"objects": [{"template": "UI_Root"},)" + Ground() + R"(,
      {"name": "Walker", "position": {"x": 5, "y": 0, "z": 5}, "components": [
        {"type": "CharacterController"}, {"type": "PlayerCharacterContoller"}]}]})";
    ASSERT_TRUE(game.scenes().LoadFromText("Walker", scene, "walker.json"));
    Transform& t = game.Find("Walker")->transform();
    game.Frame(kStep);
    Input& in = Input::Of(game);
    in.BeginFrame();
    // The finger lands with the stick centred and gets a frame of its own; the start position is
    // taken after it, so the measured way holds only pushed frames.
    in.TouchDown(1, {360, 300});
    game.Frame(kStep);
    Vec3 start = t.position();
    for (int i = 0; i < 60; ++i) {
      in.BeginFrame();
      in.TouchMove(1, {360, 300 + push});
      game.Frame(kStep);
    }
    // 60 frames are one second, so speed 3 gives 3 m. A push up the screen walks toward +z.
    EXPECT_NEAR(t.position().z - start.z, 3, 0.1) << "speed 3 whatever the deflection";
    EXPECT_NEAR(t.position().x, start.x, 1e-3);
    EXPECT_NEAR(t.position().y, 0, 1e-3) << "kept on the ground";
    in.BeginFrame();
    in.TouchUp(1, {360, 300 + push});
    game.Frame(kStep);
    // Taken after the release frame has been played, so the ten frames that follow must add no
    // movement at all.
    Vec3 released = t.position();
    for (int i = 0; i < 10; ++i) {
      in.BeginFrame();
      game.Frame(kStep);
    }
    EXPECT_NEAR(Vec3::Distance(t.position(), released), 0, 1e-4);
  }
}

}  // namespace
}  // namespace isle
