/*
 * Runs the navigation components inside a real Game, on a sloping terrain made from a heightfield
 * collider. The fixture creates the terrain and the graph but does not scan, so each test first
 * scans and then adds cuts or agents. Changes to a cut are only queued and reach the mesh when
 * ApplyPendingCuts is called. Agents are moved either by direct calls or by playing frames, and
 * the tests compare their transforms with the slope formula and with rectangles for the walls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Game.h"
#include "platform/navigation/NavAgents.h"
#include "platform/navigation/NavMeshCut.h"
#include "platform/navigation/NavigationGraph.h"
#include "platform/physics/Collider.h"

namespace isle {
namespace {

// Serves both as the fixed time step and as the frame length, so a frame covers one fixed step's
// worth of time.
constexpr double kStep = 1.0 / 60.0;
// The terrain: 20 x 20 m from the origin, rising 0.05 m per metre along +x.
constexpr float kSize = 20;
constexpr float kRise = 0.05f;

// Both the heightfield and the expected heights come from this formula. Over the whole terrain it
// climbs from 0 to 1 m; at x = 18 it gives 0.9.
float GroundY(float x) { return kRise * x; }

// A cut or wall as an x/z rectangle.
struct Rect {
  float minX, maxX, minZ, maxZ;
  // The comparisons are strict, so a point exactly on the edge counts as outside, and height is
  // ignored.
  bool Contains(Vec3 p) const { return p.x > minX && p.x < maxX && p.z > minZ && p.z < maxZ; }
};

// Tests 51 evenly spaced points on each segment. A 16 m segment is sampled every 0.32 m, well
// below the 2 m width of the walls used here. A path with fewer than two corners returns false, so
// a test for going around a wall also needs to check the path's status.
bool PathEnters(const std::vector<Vec3>& corners, const Rect& r) {
  for (size_t i = 0; i + 1 < corners.size(); ++i)
    for (int s = 0; s <= 50; ++s)
      if (r.Contains(Vec3::Lerp(corners[i], corners[i + 1], s / 50.0f))) return true;
  return false;
}

class NavigationComponents : public ::testing::Test {
 protected:
  Game game;
  // Not owned here; the level object holds the component and the game holds the object.
  NavigationGraph* graph = nullptr;

  NavigationComponents() {
    game.SetFixedDeltaTime(static_cast<float>(kStep));
    GameObject& ground = game.CreateObject("ground");
    ground.SetLayer(8);
    std::vector<float> heights;
    // Both loops include 20, because 20 cells of 1 m need 21 samples per side. Samples go row by
    // row, with the column running along x, so the height depends on the column alone.
    for (int row = 0; row <= 20; ++row)
      for (int col = 0; col <= 20; ++col) heights.push_back(GroundY(static_cast<float>(col)));
    ground.AddComponent<MeshCollider>().SetHeightfield({0, 0, 0}, 1, 21, 21, heights);
    GameObject& level = game.CreateObject("level");
    // Fields are level data: set them before the graph's creation step reads them.
    auto graphComponent = std::make_unique<NavigationGraph>();
    graphComponent->tileSize = 32;  // 9.6 m tiles: 3 x 3 over the terrain
    // Ownership moves to the level object. The call returns a reference to a general component, so
    // it is cast back to the type just created.
    graph = static_cast<NavigationGraph*>(&level.AddComponent(std::move(graphComponent), 0));
  }

  // Makes a cut centred on `at`, with width along x and depth along z. Creating and sizing it only
  // queues work, so the caller has to apply pending cuts before paths change.
  NavMeshCut& Cut(Vec3 at, float width, float depth) {
    GameObject& o = game.CreateObject("cut");
    o.transform().SetPosition(at);
    auto& cut = o.AddComponent<NavMeshCut>();
    cut.SetSize(width, depth, 4);
    return cut;
  }

  // The object is placed before the component is added, so the agent starts out at the right spot
  // and not at the origin.
  template <class Agent>
  Agent& MakeAgent(Vec3 at) {
    GameObject& o = game.CreateObject("agent");
    o.transform().SetPosition(at);
    return o.AddComponent<Agent>();
  }

  // Plays frames until `done` or the time runs out; returns whether `done` became true.
  template <class F>
  bool PlayUntil(F done, double seconds) {
    // A frame is played before the first check, so `done` is never asked about the starting state.
    // Ten seconds come to about 600 frames.
    for (int i = 0; i < seconds / kStep; ++i) {
      game.Frame(kStep);
      if (done()) return true;
    }
    return false;
  }
};

TEST_F(NavigationComponents, ScanGathersTheTerrainAndReachesFractionOneThroughSeveralSteps) {
  NavScan scan = graph->BeginScan();
  ASSERT_TRUE(scan.started);
  EXPECT_GT(scan.stepCount, 2);
  std::vector<float> fractions;
  // The limit turns a scan that never finishes into a failed check on the last fraction instead of
  // an endless loop.
  for (int i = 0; i < 100; ++i) {
    NavScanStep step = graph->ScanStep();
    fractions.push_back(step.fraction);
    EXPECT_FALSE(step.description.empty());
    game.Frame(kStep);  // one step per frame, as behind a loading screen
    if (step.done) break;
  }
  ASSERT_GT(fractions.size(), 2u);
  EXPECT_FLOAT_EQ(fractions.back(), 1.0f);
  for (size_t i = 1; i < fractions.size(); ++i) EXPECT_GE(fractions[i], fractions[i - 1]);
  EXPECT_LT(fractions.front(), 1.0f);
  EXPECT_TRUE(graph->IsReady());
  // The heights given are only near the slope, 0 against 0.1 and 1 against 0.9, and the search
  // must still find the ground.
  PathResult path = graph->FindPath({2, 0, 2}, {18, 1, 18});
  EXPECT_EQ(path.status, PathStatus::Found);
}

TEST_F(NavigationComponents, CutsBlockPathsOnlyOnceAppliedAndFollowTheirSize) {
  ASSERT_TRUE(graph->Scan());
  NavMeshCut& wall = Cut({10, 0, 10}, 2, 12);  // x 9..11, z 4..16
  const Vec3 from{2, GroundY(2), 10}, to{18, GroundY(18), 10};
  const Rect wallRect{9, 11, 4, 16};
  EXPECT_TRUE(PathEnters(graph->FindPath(from, to).corners, wallRect))
      << "before the cut is applied the path goes straight";
  ASSERT_TRUE(graph->HasPendingCuts());
  graph->ApplyPendingCuts();
  PathResult around = graph->FindPath(from, to);
  ASSERT_EQ(around.status, PathStatus::Found);
  EXPECT_FALSE(PathEnters(around.corners, wallRect));
  EXPECT_GT(around.corners.size(), 2u);

  // Switching a cut off is queued just as adding one is, so the old detour stays until the next
  // apply.
  wall.SetEnabled(false);
  EXPECT_FALSE(PathEnters(graph->FindPath(from, to).corners, wallRect)) << "still queued";
  graph->ApplyPendingCuts();
  PathResult through = graph->FindPath(from, to);
  ASSERT_EQ(through.status, PathStatus::Found);
  EXPECT_EQ(through.corners.size(), 2u);
  EXPECT_TRUE(PathEnters(through.corners, wallRect));

  wall.SetEnabled(true);
  // A depth of 30 centred on z = 10 spans z -5..25, past both terrain edges. No way round is left,
  // so the path ends on the near side and is only partial. Enabling and resizing are picked up by
  // one apply.
  wall.SetSize(2, 30, 4);  // now across the whole terrain
  graph->ApplyPendingCuts();
  EXPECT_EQ(graph->FindPath(from, to).status, PathStatus::Partial);

  wall.gameObject().SetActive(false);  // deactivating the object switches the cut off too
  graph->ApplyPendingCuts();
  EXPECT_EQ(graph->FindPath(from, to).corners.size(), 2u);
}

TEST_F(NavigationComponents, ObstacleBoxesOnTheObstacleLayerAreSolidInput) {
  GameObject& rock = game.CreateObject("rock");
  rock.SetLayer(9);
  rock.transform().SetPosition({10, 0, 10});
  // Centred on x = 10, z = 10, this covers x 9..11 and z 4..16, the same ground as the cut in the
  // test before. Being a collider it is read by the scan, so it must exist before Scan and needs
  // no apply.
  rock.AddComponent<BoxCollider>().SetSize({2, 6, 12});
  GameObject& zone = game.CreateObject("zone");  // triggers never block
  zone.SetLayer(9);
  zone.transform().SetPosition({4, 0, 10});
  auto& trigger = zone.AddComponent<BoxCollider>();
  trigger.SetSize({2, 6, 12});
  trigger.SetTrigger(true);
  ASSERT_TRUE(graph->Scan());
  PathResult path = graph->FindPath({2, 0.1f, 10}, {18, 0.9f, 10});
  ASSERT_EQ(path.status, PathStatus::Found);
  EXPECT_FALSE(PathEnters(path.corners, {9, 11, 4, 16}));
  // The trigger covers x 3..5 right in front of the start, so walking through it shows that it was
  // left out.
  EXPECT_TRUE(PathEnters(path.corners, {3, 5, 4, 16}));
}

TEST_F(NavigationComponents, NavMeshAgentMovedIntoAWallSlidesAlongItAndStaysOnTheMesh) {
  ASSERT_TRUE(graph->Scan());
  Cut({10, 0, 10}, 2, 12);
  graph->ApplyPendingCuts();
  auto& agent = MakeAgent<NavMeshAgent>({7, GroundY(7), 10});
  ASSERT_TRUE(agent.isOnNavMesh());
  // Unhindered, the agent would end at x = 12. Only the push into the wall is lost: z still goes
  // from 10 to 11.
  agent.Move({5, 0, 1});  // into the cut, a little along it
  Vec3 p = agent.transform().position();
  EXPECT_LT(p.x, 9.0f) << "stopped before the cut";
  EXPECT_GT(p.x, 7.5f);
  EXPECT_NEAR(p.z, 11, 0.05f) << "the part along the wall is kept";
  EXPECT_NEAR(p.y, GroundY(p.x), 1e-3) << "feet on the terrain";

  agent.Move({-30, 0, 0});  // off the terrain's edge
  p = agent.transform().position();
  // The mesh stops short of the terrain's edge by about the agent's radius, so the agent halts a
  // little inside x = 0.
  EXPECT_GE(p.x, 0.3f);
  EXPECT_LT(p.x, 1.0f);
}

TEST_F(NavigationComponents, NavMeshAgentWalksToItsDestination) {
  ASSERT_TRUE(graph->Scan());
  auto& agent = MakeAgent<NavMeshAgent>({3, GroundY(3), 3});
  agent.speed = 4;
  agent.stoppingDistance = 0.1f;
  agent.SetDestination({15, GroundY(15), 12});
  EXPECT_TRUE(PlayUntil([&] { return agent.reachedDestination(); }, 10));
  Vec3 p = agent.transform().position();
  EXPECT_NEAR(p.x, 15, 0.2f);
  EXPECT_NEAR(p.z, 12, 0.2f);
  EXPECT_NEAR(p.y, GroundY(p.x), 1e-3);
  // It turned toward where it walked (yaw measured from +z toward +x).
  float yaw = agent.transform().eulerAngles().y;
  // The walk goes 12 along x and 9 along z. With x as the first argument the angle is measured
  // from +z, which gives about 53 degrees.
  float expected = std::atan2(12.0f, 9.0f) * 57.29578f;
  EXPECT_NEAR(yaw, expected, 15);
}

TEST_F(NavigationComponents, PathAgentWalksAroundACutToItsDestination) {
  ASSERT_TRUE(graph->Scan());
  Cut({10, 0, 10}, 2, 12);
  graph->ApplyPendingCuts();
  auto& agent = MakeAgent<PathAgent>({2, GroundY(2), 10});
  agent.maxSpeed = 5;
  agent.SetDestination({18, GroundY(18), 10});
  bool enteredWall = false;
  bool arrived = PlayUntil(
      [&] {
        // Gathered over every frame, so even one frame inside the wall is remembered after the
        // agent has left it.
        enteredWall |= Rect{9, 11, 4, 16}.Contains(agent.transform().position());
        return agent.reachedDestination();
      },
      15);
  EXPECT_TRUE(arrived);
  EXPECT_FALSE(enteredWall);
  EXPECT_LT(agent.remainingDistance(), 0.25f);

  agent.Teleport({5, 0, 5});
  EXPECT_FALSE(agent.hasDestination());
  Vec3 p = agent.transform().position();
  EXPECT_NEAR(p.x, 5, 0.01f);
  EXPECT_NEAR(p.z, 5, 0.01f);
  // If the old path had survived the teleport, this frame would start pulling the agent back
  // toward x = 18.
  game.Frame(kStep);
  EXPECT_NEAR(agent.transform().position().x, 5, 0.01f) << "no path left to walk";
}

TEST_F(NavigationComponents, PathAgentFollowsAnObjectMovedByOtherCode) {
  ASSERT_TRUE(graph->Scan());
  auto& agent = MakeAgent<PathAgent>({3, GroundY(3), 3});
  agent.SetDestination({3, GroundY(3), 17});
  game.Frame(kStep);
  // The jump comes after the walk has begun from x = 3, so the remaining route no longer starts
  // where the agent is. It still has to reach the destination, now more than 18 m away.
  agent.transform().SetPosition({15, GroundY(15), 3});  // a portal jump
  EXPECT_TRUE(PlayUntil([&] { return agent.reachedDestination(); }, 15));
  EXPECT_NEAR(agent.transform().position().x, 3, 0.3f);
  EXPECT_NEAR(agent.transform().position().z, 17, 0.3f);
}

TEST_F(NavigationComponents, NearestNodeQueryHonoursFiltersAndMeasuresInTheXZPlane) {
  ASSERT_TRUE(graph->Scan());
  auto& agent = MakeAgent<PathAgent>({3, 0, 3});
  NearestNodeConstraint xz;
  xz.distanceXZ = true;
  auto node = agent.GetNearest({21, 8, 10}, xz);  // off the edge and far above
  ASSERT_TRUE(node.has_value());
  EXPECT_NEAR(node->position.x, 19.5f, 0.35f);
  EXPECT_NEAR(node->position.z, 10, 0.35f);
  // The nearest point lies straight across in z, so the flat distance is the difference in x,
  // about 1.5. Counting the height as well would give more than 7.
  EXPECT_NEAR(node->distance, 21 - node->position.x, 1e-3);

  NearestNodeConstraint noTags;
  // An empty tag mask accepts no node at all, and the graph mask below has only its second bit
  // set, which does not select this graph.
  noTags.tagMask = 0;
  EXPECT_FALSE(agent.GetNearest({10, 0, 10}, noTags).has_value());
  NearestNodeConstraint otherGraph;
  otherGraph.graphMask = 2;
  EXPECT_FALSE(agent.GetNearest({10, 0, 10}, otherGraph).has_value());

  Vec3 w{4, 2, -7};
  // The movement plane stores world z as its y. Height is dropped, so ToWorld must be given it
  // again; 2 restores the original point exactly.
  Vec2 plane = PathAgent::ToMovementPlane(w);
  EXPECT_EQ(plane.x, 4);
  EXPECT_EQ(plane.y, -7);
  Vec3 back = PathAgent::ToWorld(plane, 2);
  EXPECT_EQ(back.x, w.x);
  EXPECT_EQ(back.y, w.y);
  EXPECT_EQ(back.z, w.z);
}

TEST_F(NavigationComponents, CollisionNormalTakesBackMovementIntoTheWall) {
  ASSERT_TRUE(graph->Scan());
  auto& agent = MakeAgent<PathAgent>({5, GroundY(5), 10});
  // A very high limit lets the agent reach walking speed within a few frames.
  agent.maxAcceleration = 1000;
  agent.SetDestination({15, GroundY(15), 10});
  PlayUntil([&] { return agent.velocity().x > 2; }, 2);
  float before = agent.transform().position().x;
  // The normal is in the movement plane and points back along -x, against the walk. All the
  // movement is along x, so removing that part leaves the agent standing for one frame.
  agent.SetCollisionNormal({-1, 0});  // a wall ahead along +x
  game.Frame(kStep);
  EXPECT_NEAR(agent.transform().position().x, before, 1e-3);
  EXPECT_EQ(agent.collisionNormal().x, 0) << "kept for one update only";
  game.Frame(kStep);
  // With the normal used up, one frame at 2 m/s covers about 0.03 m, which clears the 0.01
  // threshold.
  EXPECT_GT(agent.transform().position().x, before + 0.01f);
}

}  // namespace
}  // namespace isle
