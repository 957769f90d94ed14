/*
 * Tests the navigation mesh world on its own, without game objects, on a flat 40 m plane and on
 * the same plane with a wall. Geometry goes in first, then a scan builds the mesh tile by tile;
 * paths, surface moves and agents depend on that finished mesh. Box cuts are queued and change the
 * mesh only when applied, or during a scan if they were added earlier. Paths are judged by
 * geometry helpers written independently of the mesh, and agents are advanced in fixed steps so
 * that results can be repeated.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "platform/core/Log.h"
#include "platform/navigation/NavMeshWorld.h"

namespace isle {
namespace {

// Small tiles (16 cells = 4.8 m) so a 40 m plane has 9 x 9 tiles: scans take many steps and
// a 20 m cut spans far more tiles than one tile-cache obstacle may touch.
NavSettings TestSettings() {
  NavSettings s;
  s.cellSize = 0.3f;
  s.cellHeight = 0.2f;
  // The mesh keeps this distance from plane edges, walls and cuts, so many expected positions
  // below are half a metre off the real surface.
  s.agentRadius = 0.5f;
  s.tileSize = 16;
  return s;
}

NavGeometry FlatPlane() {
  NavGeometry g;
  g.AddFloor(0, 0, 40, 40, 0);
  return g;
}

// A 3 m high, 0.6 m thick wall along z from 5 to 35 at x = 20.
constexpr float kWallMinX = 19.7f, kWallMaxX = 20.3f, kWallMinZ = 5, kWallMaxZ = 35;
// The box is given as a centre and half extents: 20 ± 0.3 in x, 0..3 in height and 20 ± 15 in z,
// which matches the constants above. Five metres stay open at each end for a way round.
NavGeometry PlaneWithWall() {
  NavGeometry g = FlatPlane();
  g.AddBox({20, 1.5f, 20}, {0.3f, 1.5f, 15}, 0);
  return g;
}

struct World {
  Log log;
  NavMeshWorld nav;
  // The log is declared before the world, so it is already constructed when Quiet sets it up, and
  // it outlives the world that refers to it. Capture is therefore on before the world's
  // constructor runs.
  explicit World(NavGeometry g, NavSettings s = TestSettings()) : nav(Quiet(log), s) {
    nav.SetGeometry(std::move(g));
  }
  // Captured lines can be searched by the tests, while quiet mode keeps expected warnings out of
  // the test output.
  static Log& Quiet(Log& l) {
    l.SetCapture(true);
    l.SetQuiet(true);
    return l;
  }
};

// The search box is narrow in x and z, so a point beside the mesh does not count as on it, but
// tall enough to allow for small errors in the mesh height.
bool OnMesh(const NavMeshWorld& nav, Vec3 p) {
  return nav.NearestPoint(p, {0.2f, 1.0f, 0.2f}).has_value();
}

// A turned rectangle on the ground, used as a check that does not rely on the mesh. It holds the
// real box, without the agent radius that the mesh adds around it.
struct Box2 {
  Vec3 centre;
  Vec3 half;
  float yawDegrees;
  // World point into the box frame (a right-handed turn about +y, as the cuts use).
  void ToLocal(Vec3 p, float& lx, float& lz) const {
    // Turns the offset from the centre back by the yaw. With a yaw of 90, a point 5 m along +x
    // from the centre comes out as lx 0, lz 5.
    const float yaw = yawDegrees * 3.14159265f / 180.0f, c = std::cos(yaw), s = std::sin(yaw);
    const float dx = p.x - centre.x, dz = p.z - centre.z;
    lx = c * dx - s * dz;
    lz = s * dx + c * dz;
  }
  Vec3 FromLocal(float lx, float lz) const {
    // The reverse of ToLocal: turning a point there and back gives the same x and z. The height is
    // the centre's.
    const float yaw = yawDegrees * 3.14159265f / 180.0f, c = std::cos(yaw), s = std::sin(yaw);
    return {centre.x + c * lx + s * lz, centre.y, centre.z - s * lx + c * lz};
  }
  // True when segment a-b passes through the box's footprint.
  bool SegmentHits(Vec3 a, Vec3 b) const {
    float ax, az, bx, bz;
    ToLocal(a, ax, az);
    ToLocal(b, bx, bz);
    // In the box frame the sides are parallel to the axes, so the segment is clipped against one
    // pair of sides after the other, and t0..t1 is the part still inside. From x = 4 to x = 36
    // past a box with half width 2 at x = 20, the local range is -16..16 and the part left is
    // 14/32 to 18/32.
    float t0 = 0, t1 = 1;
    const float d[2] = {bx - ax, bz - az}, p[2] = {ax, az}, h[2] = {half.x, half.z};
    for (int k = 0; k < 2; ++k) {
      // A segment parallel to these sides never crosses them, and dividing by its tiny length must
      // be avoided. It is either between them all the way or a miss.
      if (std::fabs(d[k]) < 1e-6f) {
        if (p[k] < -h[k] || p[k] > h[k]) return false;
        continue;
      }
      float e0 = (-h[k] - p[k]) / d[k], e1 = (h[k] - p[k]) / d[k];
      // A segment running the negative way meets the far side first, so the two are put in order.
      if (e0 > e1) std::swap(e0, e1);
      t0 = std::max(t0, e0);
      t1 = std::min(t1, e1);
      // Equal limits still count as a hit, so touching a side or corner is enough.
      if (t0 > t1) return false;
    }
    return true;
  }
};

// A path with fewer than two corners hits nothing, which is why the tests require a found path
// before relying on a false result.
bool PathHits(const PathResult& path, const Box2& box) {
  for (std::size_t i = 0; i + 1 < path.corners.size(); ++i)
    if (box.SegmentHits(path.corners[i], path.corners[i + 1])) return true;
  return false;
}

// Adds up the segments in three dimensions; an empty path or a single corner has length 0.
float PathLength(const PathResult& path) {
  float l = 0;
  for (std::size_t i = 0; i + 1 < path.corners.size(); ++i) l += Vec3::Distance(path.corners[i], path.corners[i + 1]);
  return l;
}

// ---- Scan ----

TEST(NavScan, RisesThroughSeveralStepsToExactlyOne) {
  World w(FlatPlane());
  NavScan scan = w.nav.BeginScan();
  ASSERT_TRUE(scan.started);
  // A tile is 16 * 0.3 = 4.8 m wide and 40 / 4.8 is about 8.3, so nine tiles are needed per side,
  // 81 in all.
  EXPECT_EQ(scan.tileCount, 81);
  EXPECT_TRUE(w.nav.IsScanning());

  std::vector<NavScanStep> steps;
  // Far above the expected number of steps; it only keeps a scan that never ends from hanging the
  // test.
  for (int i = 0; i < 1000; ++i) {
    steps.push_back(w.nav.Step());
    if (steps.back().done) break;
    EXPECT_FALSE(w.nav.IsReady()) << "mesh usable before the last step";
  }
  ASSERT_TRUE(steps.back().done);
  // The announced count includes the last step, the one that reports done, so a progress display
  // can rely on it.
  EXPECT_EQ(static_cast<int>(steps.size()), scan.stepCount);
  EXPECT_GT(steps.size(), 3u);
  for (std::size_t i = 1; i < steps.size(); ++i) EXPECT_GT(steps[i].fraction, steps[i - 1].fraction) << i;
  EXPECT_LT(steps[steps.size() - 2].fraction, 1.0f);
  EXPECT_EQ(steps.back().fraction, 1.0f);
  EXPECT_EQ(steps.front().description, "Building tile 1/81");
  EXPECT_TRUE(w.nav.IsReady());
  EXPECT_FALSE(w.nav.IsScanning());
  EXPECT_TRUE(OnMesh(w.nav, {20, 0, 20}));

  // Stepping after the end starts nothing new and keeps reporting a finished scan.
  NavScanStep after = w.nav.Step();
  EXPECT_TRUE(after.done);
  EXPECT_EQ(after.fraction, 1.0f);
}

TEST(NavScan, QueriesBeforeTheMeshIsBuiltReturnSafeValues) {
  World w(FlatPlane());
  EXPECT_FALSE(w.nav.NearestPoint({20, 0, 20}).has_value());
  EXPECT_EQ(w.nav.FindPath({5, 0, 5}, {35, 0, 35}).status, PathStatus::None);
  EXPECT_FALSE(w.nav.AddAgent({20, 0, 20}, {}));
  NavSurfaceCursor cursor;
  // With no mesh to move on, the position comes back exactly as given, without the offset.
  EXPECT_EQ(w.nav.MoveAlongSurface(cursor, {20, 0, 20}, {1, 0, 0}), (Vec3{20, 0, 20}));
  // Without BeginScan a step reports 0 and not done, unlike a step after a finished scan, which
  // reports 1 and done.
  NavScanStep idle = w.nav.Step();
  EXPECT_FALSE(idle.done);
  EXPECT_EQ(idle.fraction, 0.0f);
}

TEST(NavScan, WithoutGeometryDoesNotStart) {
  World w(NavGeometry{});
  EXPECT_FALSE(w.nav.BeginScan().started);
  EXPECT_FALSE(w.nav.BuildAll());
  // Both ways of starting a scan refuse, and the log gives the reason.
  EXPECT_TRUE(w.log.Contains("nothing to scan"));
}

TEST(NavScan, EdgesOfThePlaneAreErodedByTheAgentRadius) {
  World w(FlatPlane());
  ASSERT_TRUE(w.nav.BuildAll());
  EXPECT_TRUE(OnMesh(w.nav, {1.0f, 0, 20}));
  // Even with the 0.2 m search reach, a point at x = 0.1 gets only to 0.3, short of the mesh edge
  // at about 0.5.
  EXPECT_FALSE(OnMesh(w.nav, {0.1f, 0, 20}));
  EXPECT_FALSE(OnMesh(w.nav, {20, 0, 45}));
}

// ---- Paths and cuts ----

TEST(NavPath, OnAnOpenPlaneIsOneStraightSegment) {
  World w(FlatPlane());
  ASSERT_TRUE(w.nav.BuildAll());
  PathResult p = w.nav.FindPath({4, 0, 20}, {36, 0, 20});
  ASSERT_EQ(p.status, PathStatus::Found);
  // Two corners are just the start and the end. The line crosses several tiles, and their borders
  // must not leave extra corners behind.
  ASSERT_EQ(p.corners.size(), 2u);
  EXPECT_NEAR(p.corners.back().x, 36, 0.05f);
  EXPECT_NEAR(p.corners.back().z, 20, 0.05f);
}

TEST(NavPath, GoesAroundTheEndOfAWall) {
  World w(PlaneWithWall());
  ASSERT_TRUE(w.nav.BuildAll());
  PathResult p = w.nav.FindPath({15, 0, 20}, {25, 0, 20});
  ASSERT_EQ(p.status, PathStatus::Found);
  // Compared with the wall itself, without the radius, so a path may pass close to the wall but
  // not through it.
  EXPECT_FALSE(PathHits(p, {{20, 0, 20}, {0.3f, 0, 15}, 0}));
  // Avoiding the wall is not enough, as a path could also stop short; at least one corner must lie
  // beyond z = 5 or z = 35.
  bool roundAnEnd = std::any_of(p.corners.begin(), p.corners.end(),
                                [](Vec3 c) { return c.z < kWallMinZ || c.z > kWallMaxZ; });
  EXPECT_TRUE(roundAnEnd);
}

TEST(NavPath, AnUnreachableTargetGivesAPartialPath) {
  // An island floor 10 m away from the main plane.
  NavGeometry g = FlatPlane();
  // Spans x 50..60, leaving a gap from the main plane's edge at x = 40 that nothing bridges.
  g.AddFloor(50, 10, 60, 20, 0);
  World w(std::move(g));
  ASSERT_TRUE(w.nav.BuildAll());
  PathResult p = w.nav.FindPath({20, 0, 20}, {55, 0, 15});
  EXPECT_EQ(p.status, PathStatus::Partial);
  ASSERT_FALSE(p.corners.empty());
  // A partial path must end on the plane it started from, so its last corner cannot be past x = 40
  // by more than a small margin.
  EXPECT_LT(p.corners.back().x, 40.5f);
}

struct CutCase {
  const char* name;
  float yaw;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name where it would
// otherwise dump the raw bytes of the struct.
void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

class NavCut : public ::testing::TestWithParam<CutCase> {};

// Takes one cut through its whole life under a single id: added, applied, disabled, enabled again
// with a new size, and removed. Each change is followed by an apply before paths are asked for, as
// the mesh stays as it was until then.
TEST_P(NavCut, PathAvoidsTheCutStraightensWhenDisabledAndFollowsAResize) {
  World w(FlatPlane());
  ASSERT_TRUE(w.nav.BuildAll());
  const Vec3 from{4, 0, 20}, to{36, 0, 20};
  const float yaw = GetParam().yaw;
  // Half extents: the cut is 4 m by 12 m and sits in the middle of the straight line from start to
  // end, so it blocks that line at any yaw.
  Box2 box{{20, 0, 20}, {2, 2, 6}, yaw};

  ObstacleId cut = w.nav.AddBoxCut(box.centre, box.half, yaw);
  EXPECT_TRUE(OnMesh(w.nav, box.centre)) << "a cut waits for ApplyPendingCuts";
  EXPECT_TRUE(w.nav.HasPendingCuts());
  EXPECT_GT(w.nav.ApplyPendingCuts(), 0);
  EXPECT_FALSE(w.nav.HasPendingCuts());
  EXPECT_FALSE(OnMesh(w.nav, box.centre));

  PathResult around = w.nav.FindPath(from, to);
  ASSERT_EQ(around.status, PathStatus::Found);
  EXPECT_GT(around.corners.size(), 2u);
  EXPECT_FALSE(PathHits(around, box));
  for (Vec3 c : around.corners) {
    float lx, lz;
    box.ToLocal(c, lx, lz);
    // Checks the corners separately from the segments, with strict comparisons, so a corner
    // exactly on the box's edge is accepted.
    EXPECT_FALSE(std::fabs(lx) < box.half.x && std::fabs(lz) < box.half.z) << "corner inside the cut";
  }

  ASSERT_TRUE(w.nav.SetCutEnabled(cut, false));
  w.nav.ApplyPendingCuts();
  EXPECT_TRUE(OnMesh(w.nav, box.centre));
  PathResult straight = w.nav.FindPath(from, to);
  ASSERT_EQ(straight.status, PathStatus::Found);
  EXPECT_EQ(straight.corners.size(), 2u);

  // Doubles the length to 24 m. Enabling and resizing are queued together and take effect in one
  // apply.
  Box2 bigger{box.centre, {2, 2, 12}, yaw};
  ASSERT_TRUE(w.nav.SetCutEnabled(cut, true));
  ASSERT_TRUE(w.nav.SetCutBox(cut, bigger.centre, bigger.half, yaw));
  w.nav.ApplyPendingCuts();
  PathResult wider = w.nav.FindPath(from, to);
  ASSERT_EQ(wider.status, PathStatus::Found);
  EXPECT_FALSE(PathHits(wider, bigger));
  // The margin of one metre makes sure that the longer way comes from the new size and not from a
  // slightly different route.
  EXPECT_GT(PathLength(wider), PathLength(around) + 1.0f);

  ASSERT_TRUE(w.nav.RemoveCut(cut));
  w.nav.ApplyPendingCuts();
  EXPECT_EQ(w.nav.FindPath(from, to).corners.size(), 2u);
  EXPECT_FALSE(w.nav.SetCutEnabled(cut, true)) << "a removed cut is gone";
}

// Covers the aligned box, the one with its axes swapped, a slanted turn and a negative angle,
// where a wrong turning direction would show. The names become part of the test names, so they may
// not hold signs or spaces.
INSTANTIATE_TEST_SUITE_P(Yaws, NavCut,
                         ::testing::Values(CutCase{"Aligned", 0}, CutCase{"Turned30", 30},
                                           CutCase{"Turned90", 90}, CutCase{"TurnedMinus120", -120}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BigCutCase {
  const char* name;
  Vec3 half;
  float yaw;
};

void PrintTo(const BigCutCase& c, std::ostream* os) { *os << c.name; }

class NavBigCut : public ::testing::TestWithParam<BigCutCase> {};

// Looks at the blocked area near all four corners of the box, since a cut that misses some of its
// tiles can still block its centre.
TEST_P(NavBigCut, BlocksItsWholeBoxAcrossManyTiles) {
  World w(FlatPlane());
  ASSERT_TRUE(w.nav.BuildAll());
  const BigCutCase& c = GetParam();
  Box2 box{{20, 0, 20}, c.half, c.yaw};
  w.nav.AddBoxCut(box.centre, box.half, c.yaw);
  w.nav.ApplyPendingCuts();

  EXPECT_FALSE(OnMesh(w.nav, box.centre));
  // Points 0.3 m in from both sides must be blocked, and points 1.5 m beyond them must be free,
  // which leaves room for the half metre the radius adds. For the 30 m cut the outer points lie at
  // x = 3.5 and 36.5, still on the plane.
  const float in = 0.3f;
  for (float sx : {-1.0f, 1.0f})
    for (float sz : {-1.0f, 1.0f}) {
      Vec3 corner = box.FromLocal(sx * (box.half.x - in), sz * (box.half.z - in));
      EXPECT_FALSE(OnMesh(w.nav, corner)) << "corner " << sx << "," << sz << " still walkable";
      Vec3 outside = box.FromLocal(sx * (box.half.x + 1.5f), sz * (box.half.z + 1.5f));
      EXPECT_TRUE(OnMesh(w.nav, outside)) << "outside " << sx << "," << sz;
    }
  // The target is inside the cut, so either a partial path or none is accepted.
  EXPECT_NE(w.nav.FindPath({2, 0, 2}, box.centre).status, PathStatus::Found);
  // The world must not have had to warn that part of the box was left out.
  EXPECT_FALSE(w.log.Contains("may stay walkable"));
}

INSTANTIATE_TEST_SUITE_P(Shapes, NavBigCut,
                         ::testing::Values(BigCutCase{"Square20m", {10, 2, 10}, 0},
                                           BigCutCase{"Turned24x12m", {12, 2, 6}, 30},
                                           BigCutCase{"Long30x4m", {15, 2, 2}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NavCuts, ManyCutsAtOnceAreAllApplied) {
  // 100 cuts over every tile: more requests and more touched tiles than one update takes.
  World w(FlatPlane());
  ASSERT_TRUE(w.nav.BuildAll());
  std::vector<ObstacleId> ids;
  std::vector<Vec3> centres;
  for (int i = 0; i < 10; ++i)
    for (int j = 0; j < 10; ++j) {
      // Centres run from 3 to 37.2 m in steps of 3.8 m. Cuts 0.8 m wide leave open ground between
      // them, and the outermost still lie on the mesh.
      Vec3 c{3.0f + i * 3.8f, 0, 3.0f + j * 3.8f};
      centres.push_back(c);
      ids.push_back(w.nav.AddBoxCut(c, {0.4f, 2, 0.4f}, 0));
    }
  w.nav.ApplyPendingCuts();
  for (Vec3 c : centres) EXPECT_FALSE(OnMesh(w.nav, c)) << c.x << "," << c.z;
  // Switching all of them off again puts just as large a batch through a single apply.
  for (ObstacleId id : ids) w.nav.SetCutEnabled(id, false);
  w.nav.ApplyPendingCuts();
  for (Vec3 c : centres) EXPECT_TRUE(OnMesh(w.nav, c)) << c.x << "," << c.z;
  EXPECT_FALSE(w.log.Contains("could not"));
}

TEST(NavCuts, CutsAddedBeforeTheScanAreAppliedByIt) {
  World w(FlatPlane());
  w.nav.AddBoxCut({20, 0, 20}, {3, 2, 3}, 0);
  // There is no mesh to change yet, so nothing is applied; the cut stays queued for the scan that
  // follows.
  EXPECT_EQ(w.nav.ApplyPendingCuts(), 0);
  ASSERT_TRUE(w.nav.BuildAll());
  EXPECT_FALSE(OnMesh(w.nav, {20, 0, 20}));
  EXPECT_TRUE(OnMesh(w.nav, {10, 0, 10}));
  EXPECT_FALSE(w.nav.HasPendingCuts());
}

TEST(NavCuts, UnknownIdsAreReportedAndRefused) {
  World w(FlatPlane());
  ASSERT_TRUE(w.nav.BuildAll());
  const ObstacleId bogus{42};
  // Tries each of the three calls with an id that was never given out, and one of them again with
  // a default id.
  const std::function<bool()> calls[] = {
      [&] { return w.nav.SetCutEnabled(bogus, false); },
      [&] { return w.nav.SetCutBox(bogus, {}, {1, 1, 1}, 0); },
      [&] { return w.nav.RemoveCut(bogus); },
      [&] { return w.nav.SetCutEnabled(ObstacleId{}, true); },
  };
  for (const auto& call : calls) {
    // Cleared before every call, so each one has to log its own message and cannot pass on an
    // earlier one.
    w.log.ClearLines();
    EXPECT_FALSE(call());
    EXPECT_TRUE(w.log.Contains("no cut"));
  }
}

// ---- Moving along the surface ----

TEST(NavSurface, WalkingIntoAWallStopsAtItAndSlidesAlongIt) {
  World w(PlaneWithWall());
  ASSERT_TRUE(w.nav.BuildAll());
  NavSurfaceCursor cursor;
  Vec3 p{17, 0, 20};
  // Eight pushes of 1 m would reach x = 25 on open ground. The cursor is handed from call to call
  // and remembers where on the mesh the point is.
  for (int i = 0; i < 8; ++i) p = w.nav.MoveAlongSurface(cursor, p, {1, 0, 0});
  EXPECT_LT(p.x, kWallMinX);
  EXPECT_GT(p.x, kWallMinX - 1.0f) << "should get close to the wall";
  EXPECT_TRUE(OnMesh(w.nav, p));

  const float zBefore = p.z;
  // Each push asks for 1 m along x and 1 m along z. The wall takes the x part, and more than 3 of
  // the 4 m along z must remain.
  for (int i = 0; i < 4; ++i) p = w.nav.MoveAlongSurface(cursor, p, {1, 0, 1});
  EXPECT_LT(p.x, kWallMinX);
  EXPECT_GT(p.z, zBefore + 3.0f) << "a diagonal push slides along the wall";
  EXPECT_TRUE(OnMesh(w.nav, p));
}

TEST(NavSurface, KeepsWorkingAfterItsTileIsRebuilt) {
  World w(FlatPlane());
  ASSERT_TRUE(w.nav.BuildAll());
  NavSurfaceCursor cursor;
  Vec3 p = w.nav.MoveAlongSurface(cursor, {10, 0, 10}, {0.5f, 0, 0});
  EXPECT_NEAR(p.x, 10.5f, 1e-3f);
  // A cut in the same tile rebuilds it and invalidates the cursor's polygon.
  w.nav.AddBoxCut({12, 0, 12}, {0.3f, 2, 0.3f}, 0);
  // The cut's blocked area begins at about x = 11.2, so the point at 10.5 is still on open ground
  // and the next move must go its full length.
  w.nav.ApplyPendingCuts();
  p = w.nav.MoveAlongSurface(cursor, p, {0, 0, 0.5f});
  EXPECT_NEAR(p.x, 10.5f, 1e-3f);
  EXPECT_NEAR(p.z, 10.5f, 1e-3f);
}

TEST(NavSurface, OffTheMeshStaysPut) {
  World w(FlatPlane());
  ASSERT_TRUE(w.nav.BuildAll());
  NavSurfaceCursor cursor;
  // Nothing lies within reach of x = 80, so the point comes back unchanged, again compared
  // exactly.
  EXPECT_EQ(w.nav.MoveAlongSurface(cursor, {80, 0, 80}, {1, 0, 0}), (Vec3{80, 0, 80}));
}

TEST(NavSurface, GroundHookSetsTheHeightWhenItHits) {
  World w(FlatPlane());
  ASSERT_TRUE(w.nav.BuildAll());
  bool hit = true;
  // The hook captures `hit` by reference, so the test can turn the ground off later without
  // setting another function. The height varies with x, which shows that the hook was asked about
  // the final position.
  w.nav.SetGroundHeightFunction([&](float x, float z) -> std::optional<float> {
    if (!hit) return std::nullopt;
    return 0.75f + x * 0.001f;
  });
  NavSurfaceCursor cursor;
  Vec3 p = w.nav.MoveAlongSurface(cursor, {10, 0, 10}, {1, 0, 0});
  EXPECT_FLOAT_EQ(p.y, 0.75f + p.x * 0.001f);
  AgentId a = w.nav.AddAgent({20, 0, 20}, {});
  EXPECT_FLOAT_EQ(w.nav.AgentPosition(a).y, 0.75f + w.nav.AgentPosition(a).x * 0.001f);
  hit = false;
  // No update runs between the switch and this read, so the height is looked up when the position
  // is asked for and not stored with the agent.
  EXPECT_NEAR(w.nav.AgentPosition(a).y, 0, 0.25f);
  p = w.nav.MoveAlongSurface(cursor, p, {1, 0, 0});
  EXPECT_NEAR(p.y, 0, 0.25f) << "falls back to the mesh height";
}

// ---- Crowd agents ----

void Simulate(NavMeshWorld& nav, int frames) {
  // Thirty updates make one simulated second, which is how the frame counts in the tests below are
  // meant.
  for (int i = 0; i < frames; ++i) nav.Update(1.0f / 30.0f);
}

TEST(NavAgents, AgentReachesItsDestination) {
  World w(PlaneWithWall());
  ASSERT_TRUE(w.nav.BuildAll());
  AgentId a = w.nav.AddAgent({15, 0, 20}, {});
  ASSERT_TRUE(a);
  ASSERT_TRUE(w.nav.SetDestination(a, {25, 0, 20}));
  EXPECT_TRUE(w.nav.HasDestination(a));
  EXPECT_FALSE(w.nav.HasArrived(a, 0.5f));
  int frames = 0;
  // Gives up after 40 simulated seconds, so an agent that gets stuck fails the check below and
  // does not hang the test.
  while (!w.nav.HasArrived(a, 0.5f) && frames < 30 * 40) {
    w.nav.Update(1.0f / 30.0f);
    ++frames;
  }
  EXPECT_TRUE(w.nav.HasArrived(a, 0.5f));
  // Passing either end of the wall takes more than 30 m against 10 m straight through, so arriving
  // within 5 seconds would mean that the agent crossed the wall.
  EXPECT_GT(frames, 30 * 5) << "the way round the wall takes time";
  EXPECT_FALSE(w.nav.IsPathPartial(a));
  Vec3 p = w.nav.AgentPosition(a);
  EXPECT_NEAR(p.x, 25, 0.5f);
  EXPECT_NEAR(p.z, 20, 0.5f);
}

TEST(NavAgents, TeleportClearsThePath) {
  World w(FlatPlane());
  ASSERT_TRUE(w.nav.BuildAll());
  AgentId a = w.nav.AddAgent({5, 0, 5}, {});
  ASSERT_TRUE(w.nav.SetDestination(a, {35, 0, 35}));
  // The agent has to be moving first, or the zero velocity after the teleport would prove nothing.
  Simulate(w.nav, 30);
  EXPECT_GT(w.nav.AgentVelocity(a).Length(), 1.0f);

  ASSERT_TRUE(w.nav.Teleport(a, {30, 0, 10}));
  EXPECT_FALSE(w.nav.HasDestination(a));
  // Arrival needs a destination: with none set it is false, however generous the distance.
  EXPECT_FALSE(w.nav.HasArrived(a, 100));
  EXPECT_NEAR(w.nav.AgentVelocity(a).Length(), 0, 1e-4f);
  // Three more seconds show that no leftover path or speed carries the agent away.
  Simulate(w.nav, 90);
  Vec3 p = w.nav.AgentPosition(a);
  EXPECT_NEAR(p.x, 30, 0.1f);
  EXPECT_NEAR(p.z, 10, 0.1f);
  EXPECT_EQ(w.nav.AgentCount(), 1);
}

TEST(NavAgents, ClearDestinationBrakesToAStop) {
  World w(FlatPlane());
  ASSERT_TRUE(w.nav.BuildAll());
  AgentId a = w.nav.AddAgent({5, 0, 20}, {});
  ASSERT_TRUE(w.nav.SetDestination(a, {35, 0, 20}));
  Simulate(w.nav, 30);
  ASSERT_TRUE(w.nav.ClearDestination(a));
  // Two seconds are allowed for braking. The position is read only then, and the further second
  // below must not change it.
  Simulate(w.nav, 60);
  const Vec3 stopped = w.nav.AgentPosition(a);
  // Shows that the agent really stopped on the way and did not walk on to x = 35.
  EXPECT_LT(stopped.x, 30);
  EXPECT_NEAR(w.nav.AgentVelocity(a).Length(), 0, 1e-3f);
  Simulate(w.nav, 30);
  EXPECT_NEAR(Vec3::Distance(w.nav.AgentPosition(a), stopped), 0, 1e-3f);
}

TEST(NavAgents, MaxSpeedLimitsHowFarAnAgentGets) {
  World w(FlatPlane());
  ASSERT_TRUE(w.nav.BuildAll());
  AgentId fast = w.nav.AddAgent({5, 0, 10}, {});
  // The lanes are 20 m apart, so the two agents do not get in each other's way and only the speed
  // limit differs.
  AgentId slow = w.nav.AddAgent({5, 0, 30}, {});
  ASSERT_TRUE(w.nav.SetMaxSpeed(slow, 1.0f));
  w.nav.SetDestination(fast, {35, 0, 10});
  w.nav.SetDestination(slow, {35, 0, 30});
  Simulate(w.nav, 60);
  EXPECT_LT(w.nav.AgentVelocity(slow).Length(), 1.01f);
  // At 1 m/s the slow agent covers at most 2 m in these 60 frames, from x = 5 to 7, plus a small
  // tolerance.
  EXPECT_LT(w.nav.AgentPosition(slow).x, 7.1f);
  EXPECT_GT(w.nav.AgentPosition(fast).x, 9.0f);
}

TEST(NavAgents, AgentMovedByAnOffsetStaysOnTheMesh) {
  World w(PlaneWithWall());
  ASSERT_TRUE(w.nav.BuildAll());
  AgentId a = w.nav.AddAgent({18, 0, 20}, {});
  Vec3 p;
  // Six moves of 1 m from x = 18 would end at 24, beyond the wall. This overload takes the agent's
  // id in place of a cursor and a position.
  for (int i = 0; i < 6; ++i) p = w.nav.MoveAlongSurface(a, {1, 0, 0});
  EXPECT_LT(p.x, kWallMinX);
  EXPECT_TRUE(OnMesh(w.nav, p));
  // The move also updates the agent itself, so both must agree exactly.
  EXPECT_EQ(w.nav.AgentPosition(a), p);
}

// A cut that appears over an agent, deeper in than the crowd looks for ground around it, puts
// the agent on the nearest walkable point outside, from where it moves again and walks to a
// destination. One standing clear of the cut stays where it was.
TEST(NavAgents, AnAgentACutAppearsOverIsPutOnTheNearestGroundOutside) {
  World w(FlatPlane());
  ASSERT_TRUE(w.nav.BuildAll());
  AgentId covered = w.nav.AddAgent({18, 0, 20}, {});
  AgentId clear = w.nav.AddAgent({30, 0, 30}, {});
  ASSERT_TRUE(covered && clear);
  // Read back from the world, since the spot where an agent is placed on the mesh can differ
  // slightly from the one asked for.
  const Vec3 clearAt = w.nav.AgentPosition(clear);
  // 8 x 8 m around (20, 20), grown by the radius to x 15.5..24.5: the agent stands 2.5 m in,
  // farther than the crowd looks.
  w.nav.AddBoxCut({20, 0, 20}, {4, 2, 4}, 0);
  ASSERT_GT(w.nav.ApplyPendingCuts(), 0);
  // A few updates are enough for the crowd to notice that the ground has gone and to move the
  // agent.
  Simulate(w.nav, 5);
  Vec3 p = w.nav.AgentPosition(covered);
  // From x = 18 the side at 15.5 is 2.5 m away, against 6.5 m to the opposite side and 4.5 m to
  // the ones along z.
  EXPECT_NEAR(p.x, 15.5f, 0.4f) << "the nearest side of the cut";
  EXPECT_NEAR(p.z, 20, 0.4f);
  EXPECT_TRUE(OnMesh(w.nav, p));
  EXPECT_NEAR(Vec3::Distance(w.nav.AgentPosition(clear), clearAt), 0, 1e-4f);

  Vec3 moved = w.nav.MoveAlongSurface(covered, {-1, 0, 0});
  EXPECT_NEAR(moved.x, p.x - 1, 0.05f) << "moves again";
  ASSERT_TRUE(w.nav.SetDestination(covered, {5, 0, 5}));
  // Ten seconds to walk the rest, which shows that the agent is fully usable again and not merely
  // shifted.
  Simulate(w.nav, 30 * 10);
  EXPECT_TRUE(w.nav.HasArrived(covered, 0.5f));
}

TEST(NavAgents, AgentsSurviveARescanWithTheirDestination) {
  World w(FlatPlane());
  ASSERT_TRUE(w.nav.BuildAll());
  AgentId a = w.nav.AddAgent({5, 0, 20}, {});
  w.nav.SetDestination(a, {35, 0, 20});
  Simulate(w.nav, 30);
  const Vec3 before = w.nav.AgentPosition(a);
  // A second full build replaces the mesh while the agent is under way, so its place and its
  // destination have to be carried over to the new one.
  ASSERT_TRUE(w.nav.BuildAll());
  EXPECT_NEAR(Vec3::Distance(w.nav.AgentPosition(a), before), 0, 0.05f);
  EXPECT_TRUE(w.nav.HasDestination(a));
  // The walk goes on without the destination being set again.
  Simulate(w.nav, 30 * 15);
  EXPECT_TRUE(w.nav.HasArrived(a, 0.5f));
}

TEST(NavAgents, UnknownOrRemovedAgentsAreRefused) {
  World w(FlatPlane());
  ASSERT_TRUE(w.nav.BuildAll());
  AgentId a = w.nav.AddAgent({5, 0, 5}, {});
  ASSERT_TRUE(w.nav.RemoveAgent(a));
  EXPECT_EQ(w.nav.AgentCount(), 0);
  // One id was valid and then removed, one is a default id and one was never given out; all three
  // have to be treated the same.
  for (AgentId id : {a, AgentId{}, AgentId{99}}) {
    EXPECT_FALSE(w.nav.SetDestination(id, {10, 0, 10}));
    EXPECT_FALSE(w.nav.Teleport(id, {10, 0, 10}));
    EXPECT_FALSE(w.nav.RemoveAgent(id));
    // Within 100 m any spot on the plane would count as arrived, so false can only mean that the
    // agent is unknown.
    EXPECT_FALSE(w.nav.HasArrived(id, 100));
    EXPECT_EQ(w.nav.AgentPosition(id), Vec3{});
  }
  // The returned id converts to false when the agent could not be placed.
  EXPECT_FALSE(w.nav.AddAgent({80, 0, 80}, {})) << "off the mesh";
}

TEST(NavAgents, SameInputsGiveIdenticalRuns) {
  // Each run builds its own world from nothing, so no state can pass from the first to the second.
  auto run = [] {
    World w(PlaneWithWall());
    EXPECT_TRUE(w.nav.BuildAll());
    w.nav.AddBoxCut({10, 0, 10}, {2, 2, 2}, 20);
    w.nav.ApplyPendingCuts();
    std::vector<AgentId> ids;
    for (int i = 0; i < 6; ++i) {
      ids.push_back(w.nav.AddAgent({5.0f + i, 0, 5}, {}));
      // Starts run up from x = 5 while targets run down from x = 30, so the agents' routes cross
      // and they have to avoid one another, where a dependence on order or on uninitialised data
      // would show.
      w.nav.SetDestination(ids.back(), {30.0f - i, 0, 30});
    }
    Simulate(w.nav, 200);
    std::vector<Vec3> out;
    for (AgentId id : ids) out.push_back(w.nav.AgentPosition(id));
    return out;
  };
  std::vector<Vec3> first = run(), second = run();
  ASSERT_EQ(first.size(), second.size());
  // Compared exactly on purpose: a tolerance would hide small differences that grow over a longer
  // run.
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << i;
}

}  // namespace
}  // namespace isle
