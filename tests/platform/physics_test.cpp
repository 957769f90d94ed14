/*
 * Drives a PhysicsWorld through small scenes and checks the events a step yields and the answers
 * to overlap, ray and bounds queries. Small helpers wrap body descriptions; a test adds the
 * bodies, changes pose, flags or layers, calls Step and compares the whole event list, order
 * included. Events describe the change since the previous step, so the sequence of steps matters
 * as much as the poses, while queries need no step to see a change. The fixtures share one world
 * and its log within a test, and the table tests build a new world for each case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace isle {
namespace {

using Kind = PhysicsEventKind;
using Events = std::vector<PhysicsEvent>;

constexpr int kNoCollisionLayer = 6;
constexpr int kTriggerLayer = 7;
constexpr int kSurfaceLayer = 8;
constexpr int kObstacleLayer = 9;
// Masks hold one bit per layer: 128 is 1 << 7, and 768 is (1 << 8) + (1 << 9). They must change
// together with the layer numbers above.
constexpr uint32_t kTriggerMask = 128;
constexpr uint32_t kSurfaceAndObstacleMask = 768;

// Half extents run from the centre, so the default box spans -1 to 1 about its position. Without a
// wrapper the body is a plain collider with no rigid body, on layer 0.
BodyDesc Box(uint64_t key, Vec3 position, Vec3 half = {1, 1, 1}) {
  BodyDesc d;
  d.shape = ShapeDesc::Box(half);
  d.position = position;
  d.userKey = key;
  return d;
}

BodyDesc Sphere(uint64_t key, Vec3 position, float radius = 0.5f) {
  BodyDesc d;
  d.shape = ShapeDesc::Sphere(radius);
  d.position = position;
  d.userKey = key;
  return d;
}

BodyDesc StaticTrigger(BodyDesc d) {
  d.isTrigger = true;
  d.isStatic = true;
  d.layer = kTriggerLayer;
  return d;
}

BodyDesc Mover(BodyDesc d) {
  d.hasRigidBody = true;
  return d;
}

// Both sides of one pair, in the order the world lists them.
Events BothSides(Kind kind, uint64_t a, uint64_t b) {
  // One touching pair gives two events, one seen from each body. Sorting by self alone is enough
  // because both share the kind and the keys differ: 20 and 10 come out as 10->20, then 20->10.
  Events e{{kind, a, b}, {kind, b, a}};
  std::sort(e.begin(), e.end(), [](const PhysicsEvent& x, const PhysicsEvent& y) {
    return x.self < y.self;
  });
  return e;
}

std::string Describe(const Events& events) {
  std::string s;
  for (const PhysicsEvent& e : events)
    s += "(" + std::to_string(static_cast<int>(e.kind)) + " " + std::to_string(e.self) + "->" +
         std::to_string(e.other) + ") ";
  return s.empty() ? "none" : s;
}

class PhysicsWorldTest : public ::testing::Test {
 protected:
  PhysicsWorldTest() {
    log.SetCapture(true);
    log.SetQuiet(true);
  }

  // Returns a copy, so a result survives the next step. Until that step the world's own list holds
  // the same events, which lets failure messages describe world.Events() afterwards.
  Events StepEvents() {
    world.Step();
    return world.Events();
  }

  std::vector<uint64_t> Overlap(Vec3 c, float r, uint32_t mask, bool triggers) {
    std::vector<uint64_t> keys;
    world.OverlapSphere(c, r, mask, triggers, keys);
    return keys;
  }

  // Must stay declared before world: members are built in declaration order, and world takes the
  // log in its initialiser.
  Log log;
  PhysicsWorld world{log};
};

// --- Trigger and contact events ---------------------------------------------------------------

TEST_F(PhysicsWorldTest, TriggerEntersStaysAndExitsAsABodyMovesThrough) {
  world.AddBody(StaticTrigger(Box(1, {0, 0, 0})));
  BodyId mover = world.AddBody(Mover(Sphere(2, {-5, 0, 0})));

  EXPECT_TRUE(StepEvents().empty());

  world.SetPose(mover, {-1.2f, 0, 0}, Quat::Identity());  // sphere reaches 0.3 m inside
  EXPECT_EQ(StepEvents(), BothSides(Kind::TriggerEnter, 1, 2));
  EXPECT_EQ(StepEvents(), BothSides(Kind::TriggerStay, 1, 2));
  world.SetPose(mover, {0.5f, 0, 0}, Quat::Identity());
  EXPECT_EQ(StepEvents(), BothSides(Kind::TriggerStay, 1, 2));

  // 1 cm clear of the box: near enough for the narrowphase to keep a contact point, but apart.
  world.SetPose(mover, {1.51f, 0, 0}, Quat::Identity());
  EXPECT_EQ(StepEvents(), BothSides(Kind::TriggerExit, 1, 2));
  world.SetPose(mover, {1.6f, 0, 0}, Quat::Identity());
  EXPECT_TRUE(StepEvents().empty());

  world.SetPose(mover, {0, 0, 0}, Quat::Identity());
  EXPECT_EQ(StepEvents(), BothSides(Kind::TriggerEnter, 1, 2));
}

TEST_F(PhysicsWorldTest, ContactsEnterOnceAndExitWhenApart) {
  world.AddBody(Box(10, {0, 0, 0}));
  BodyId mover = world.AddBody(Mover(Sphere(20, {0, 1.4f, 0})));  // 0.1 m into the box top

  EXPECT_EQ(StepEvents(), BothSides(Kind::ContactEnter, 10, 20));
  EXPECT_TRUE(StepEvents().empty()) << "contacts have no stay events";
  world.SetPose(mover, {0, 3, 0}, Quat::Identity());
  EXPECT_EQ(StepEvents(), BothSides(Kind::ContactExit, 10, 20));
  EXPECT_TRUE(StepEvents().empty());
}

struct RuleCase {
  const char* name;
  BodyDesc a;
  BodyDesc b;
  bool excludeLayersOfAAndB;
  Events expected;
};

TEST(PhysicsWorldRules, EventsNeedARigidBodyAnEnabledPairAndCollidingLayers) {
  const Vec3 origin{0, 0, 0}, inside{0.5f, 0, 0};
  auto withLayer = [](BodyDesc d, int layer) { d.layer = layer; return d; };
  auto disabled = [](BodyDesc d) { d.enabled = false; return d; };
  auto asStatic = [](BodyDesc d) { d.isStatic = true; return d; };
  auto trigger = [](BodyDesc d) { d.isTrigger = true; return d; };

  // The sphere sits 0.5 m from the box centre, well inside, so flags and layers decide each case,
  // not geometry. A pair needs a rigid body on at least one side, but two static bodies stay
  // silent even when both carry one. A trigger on either side makes it a trigger pair.
  const std::vector<RuleCase> cases = {
      {"trigger vs body with rigid body", StaticTrigger(Box(1, origin)),
       Mover(Sphere(2, inside)), false, BothSides(Kind::TriggerEnter, 1, 2)},
      {"trigger carrying the rigid body vs plain collider", Mover(trigger(Box(1, origin))),
       asStatic(Sphere(2, inside)), false, BothSides(Kind::TriggerEnter, 1, 2)},
      {"trigger vs plain collider, no rigid body on either side", StaticTrigger(Box(1, origin)),
       Sphere(2, inside), false, {}},
      {"two plain colliders, one with a rigid body", asStatic(Box(1, origin)),
       Mover(Sphere(2, inside)), false, BothSides(Kind::ContactEnter, 1, 2)},
      {"two plain colliders, no rigid body", Box(1, origin), Sphere(2, inside), false, {}},
      {"two static bodies with rigid bodies", Mover(asStatic(Box(1, origin))),
       Mover(asStatic(Sphere(2, inside))), false, {}},
      {"trigger vs trigger with a rigid body", StaticTrigger(Box(1, origin)),
       Mover(trigger(Sphere(2, inside))), false, BothSides(Kind::TriggerEnter, 1, 2)},
      {"disabled body with rigid body", StaticTrigger(Box(1, origin)),
       disabled(Mover(Sphere(2, inside))), false, {}},
      {"disabled trigger", disabled(StaticTrigger(Box(1, origin))), Mover(Sphere(2, inside)),
       false, {}},
      {"layers excluded by the matrix", StaticTrigger(Box(1, origin)),
       withLayer(Mover(Sphere(2, inside)), 3), true, {}},
      {"layers excluded, plain colliders", asStatic(withLayer(Box(1, origin), kSurfaceLayer)),
       withLayer(Mover(Sphere(2, inside)), 3), true, {}},
  };

  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.name);
    Log log;
    log.SetQuiet(true);
    PhysicsWorld world(log);
    if (c.excludeLayersOfAAndB) world.SetLayerCollision(c.a.layer, c.b.layer, false);
    world.AddBody(c.a);
    world.AddBody(c.b);
    world.Step();
    EXPECT_EQ(world.Events(), c.expected) << Describe(world.Events());
  }
}

// A 10 m square at height 0, made of two triangles that share the diagonal from vertex 1 to vertex
// 2. Both wind so that the cross product of their edges points up: for 0, 2, 1 it is (0, 0, 10) x
// (10, 0, 0) = (0, 100, 0).
BodyDesc FlatMesh(uint64_t key) {
  BodyDesc d;
  d.shape = ShapeDesc::TriangleMesh({{-5, 0, -5}, {5, 0, -5}, {-5, 0, 5}, {5, 0, 5}},
                                    {0, 2, 1, 1, 2, 3});
  d.isStatic = true;
  d.userKey = key;
  return d;
}

struct TouchCase {
  const char* name;
  BodyDesc fixed;    // key 1, static plain collider
  BodyDesc mover;    // key 2, carries the rigid body
  Vec3 apart;        // mover position where the shapes are apart (often 1 cm) and bounds meet
  Vec3 touching;     // mover position where the shapes overlap
};

TEST(PhysicsWorldTouch, TouchingIsDecidedByTheShapesNotTheirBounds) {
  auto fixed = [](BodyDesc d) { d.isStatic = true; return d; };
  auto turned = [](BodyDesc d, Quat r) { d.rotation = r; return d; };
  // Capsule height includes the caps: radius 0.5 and height 2 leave a core line from -0.5 to 0.5,
  // and the tall one below has a core from -1 to 1. These two touch when their core lines come
  // within the radius sum of 1.
  BodyDesc capsule2;
  capsule2.shape = ShapeDesc::Capsule(0.5f, 2);
  capsule2.userKey = 2;
  BodyDesc tallCapsule = capsule2;
  tallCapsule.shape.height = 3;
  tallCapsule.userKey = 1;
  BodyDesc thinCapsule = capsule2;  // ends 1.75 m from its centre
  // Centred at height 0 in the mesh, its core line crosses the plane while both ends are 1.75 m
  // away, far more than the radius, so a test of the ends alone would miss the touch.
  thinCapsule.shape = ShapeDesc::Capsule(0.25f, 4);
  const Quat lying = Quat::Euler(0, 0, 90);

  // For the turned box, 90 - 45 leaves 45 degrees, so a face looks along the diagonal at 0.5 m
  // from its centre. At (1.6, 1.6) the corner (1, 1) is 0.6 * 1.414 = 0.85 m away, apart although
  // the bounds overlap; at (1.2, 1.2) it is 0.28 m away and inside. Over the cap, the nearest core
  // ends are first 1.22 m apart and then 0.95 m, on either side of the radius sum 1.
  const std::vector<TouchCase> cases = {
      {"box against box", fixed(Box(1, {})), Box(2, {}, {0.5f, 0.5f, 0.5f}), {1.51f, 0, 0},
       {1.45f, 0, 0}},
      {"box against turned box, corners near", fixed(Box(1, {})),
       turned(Box(2, {}, {0.5f, 0.5f, 0.5f}), lying * Quat::Euler(0, 0, -45)), {1.6f, 1.6f, 0},
       {1.2f, 1.2f, 0}},
      {"capsule against box", fixed(Box(1, {})), capsule2, {1.51f, 0, 0}, {1.45f, 0, 0}},
      {"lying capsule against standing capsule", fixed(tallCapsule), turned(capsule2, lying),
       {1.51f, 0, 0}, {1.45f, 0, 0}},
      {"lying capsule over a capsule's cap", fixed(tallCapsule), turned(capsule2, lying),
       {1.2f, 2.0f, 0}, {0.8f, 1.9f, 0}},
      {"sphere against turned box corner", fixed(turned(Box(1, {}), Quat::Euler(0, 45, 0))),
       Sphere(2, {}), {1.93f, 0, 0}, {1.85f, 0, 0}},
      {"capsule standing on a mesh", FlatMesh(1), capsule2, {0, 1.01f, 0}, {0, 0.95f, 0}},
      {"lying capsule on a mesh", FlatMesh(1), turned(capsule2, lying), {2, 0.51f, 1},
       {2, 0.45f, 1}},
      {"long capsule standing through a mesh", FlatMesh(1), thinCapsule, {5.27f, 0, 0},
       {2, 0, 1}},
      {"long capsule beside a mesh's edge", FlatMesh(1), thinCapsule, {5.27f, 0, 0},
       {5.2f, 0, 0}},
      {"box on a mesh", FlatMesh(1), Box(2, {}, {0.5f, 0.5f, 0.5f}), {1, 0.51f, 1},
       {1, 0.45f, 1}},
      {"sphere against sphere", fixed(Sphere(1, {})), Sphere(2, {}), {1.01f, 0, 0},
       {0.95f, 0, 0}},
  };

  for (const TouchCase& c : cases) {
    SCOPED_TRACE(c.name);
    Log log;
    log.SetQuiet(true);
    PhysicsWorld world(log);
    world.AddBody(c.fixed);
    BodyDesc moverDesc = c.mover;
    moverDesc.hasRigidBody = true;
    moverDesc.position = c.apart;
    BodyId mover = world.AddBody(moverDesc);
    world.Step();
    EXPECT_TRUE(world.Events().empty()) << "apart: " << Describe(world.Events());
    // SetPose replaces the rotation along with the position, so the table's rotation has to be
    // passed again or a turned shape would straighten up.
    world.SetPose(mover, c.touching, moverDesc.rotation);
    world.Step();
    EXPECT_EQ(world.Events(), BothSides(Kind::ContactEnter, 1, 2)) << Describe(world.Events());
    world.SetPose(mover, c.apart, moverDesc.rotation);
    world.Step();
    EXPECT_EQ(world.Events(), BothSides(Kind::ContactExit, 1, 2)) << Describe(world.Events());
  }
}

TEST_F(PhysicsWorldTest, NoCollisionLayerTouchesNothingOnceTheMatrixSaysSo) {
  // The layer is excluded against itself as well. One call covers both orders: the loop sets (6,
  // 7) and the check below asks for (7, 6).
  for (int other = 0; other < PhysicsWorld::kLayerCount; ++other)
    world.SetLayerCollision(kNoCollisionLayer, other, false);
  EXPECT_FALSE(world.LayersCollide(kTriggerLayer, kNoCollisionLayer));
  EXPECT_TRUE(world.LayersCollide(kTriggerLayer, 0));

  world.AddBody(StaticTrigger(Box(1, {0, 0, 0})));
  BodyDesc ghost = Mover(Sphere(2, {0.5f, 0, 0}));
  ghost.layer = kNoCollisionLayer;
  world.AddBody(ghost);
  world.AddBody(Mover(Sphere(3, {-0.5f, 0, 0})));
  EXPECT_EQ(StepEvents(), BothSides(Kind::TriggerEnter, 1, 3));
}

TEST_F(PhysicsWorldTest, ExcludingLayersWhileInsideGivesExit) {
  world.AddBody(StaticTrigger(Box(1, {0, 0, 0})));
  world.AddBody(Mover(Sphere(2, {0, 0, 0})));
  EXPECT_EQ(StepEvents(), BothSides(Kind::TriggerEnter, 1, 2));
  // No body moves here. The matrix also applies to pairs that already overlap, so excluding the
  // layers ends a running pair and allowing them again starts it afresh.
  world.SetLayerCollision(kTriggerLayer, 0, false);
  EXPECT_EQ(StepEvents(), BothSides(Kind::TriggerExit, 1, 2));
  world.SetLayerCollision(kTriggerLayer, 0, true);
  EXPECT_EQ(StepEvents(), BothSides(Kind::TriggerEnter, 1, 2));
}

TEST_F(PhysicsWorldTest, EventsAreSortedByKindThenSelfThenOtherKey) {
  // The trigger reaches from -3 to 3 on x and holds the three spheres, which stand 2 m apart and
  // don't touch each other. The floor overlaps the trigger too, but neither has a rigid body, so
  // there is no 5-50 pair.
  world.AddBody(StaticTrigger(Box(50, {0, 0, 0}, {3, 1, 1})));
  // Added in an order unrelated to their keys.
  BodyId leaving = world.AddBody(Mover(Sphere(30, {2, 0, 0})));
  world.AddBody(Mover(Sphere(70, {-2, 0, 0})));
  world.AddBody(Mover(Sphere(10, {0, 0, 0})));
  world.AddBody(Box(5, {0, -1.4f, 0}, {5, 1, 5}));  // plain floor, 0.1 m into the movers

  Events expected = {
      {Kind::TriggerEnter, 10, 50}, {Kind::TriggerEnter, 30, 50}, {Kind::TriggerEnter, 50, 10},
      {Kind::TriggerEnter, 50, 30}, {Kind::TriggerEnter, 50, 70}, {Kind::TriggerEnter, 70, 50},
      {Kind::ContactEnter, 5, 10},  {Kind::ContactEnter, 5, 30},  {Kind::ContactEnter, 5, 70},
      {Kind::ContactEnter, 10, 5},  {Kind::ContactEnter, 30, 5},  {Kind::ContactEnter, 70, 5},
  };
  EXPECT_EQ(StepEvents(), expected) << Describe(world.Events());

  // x = 10 lies beyond the trigger's 3 and the floor's 5, so this one move ends two pairs. The
  // pairs 5-10 and 5-70 go on touching but are absent below, because lasting contacts are silent.
  world.SetPose(leaving, {10, 0, 0}, Quat::Identity());
  expected = {
      {Kind::TriggerStay, 10, 50}, {Kind::TriggerStay, 50, 10}, {Kind::TriggerStay, 50, 70},
      {Kind::TriggerStay, 70, 50}, {Kind::TriggerExit, 30, 50}, {Kind::TriggerExit, 50, 30},
      {Kind::ContactExit, 5, 30},  {Kind::ContactExit, 30, 5},
  };
  EXPECT_EQ(StepEvents(), expected) << Describe(world.Events());
}

TEST_F(PhysicsWorldTest, DisablingInsideAnOverlapGivesExitAndEnablingGivesEnter) {
  world.AddBody(StaticTrigger(Box(1, {0, 0, 0})));
  BodyId mover = world.AddBody(Mover(Sphere(2, {0, 0, 0})));
  EXPECT_EQ(StepEvents(), BothSides(Kind::TriggerEnter, 1, 2));

  world.SetEnabled(mover, false);
  // Disabling counts as leaving although the sphere stays in place, and unlike a removed body it
  // still gets its own side of the exit.
  EXPECT_EQ(StepEvents(), BothSides(Kind::TriggerExit, 1, 2));
  EXPECT_TRUE(StepEvents().empty());
  EXPECT_TRUE(Overlap({0, 0, 0}, 0.1f, ~0u, false).empty()) << "disabled bodies are not queried";

  world.SetEnabled(mover, true);
  EXPECT_EQ(StepEvents(), BothSides(Kind::TriggerEnter, 1, 2));
}

TEST_F(PhysicsWorldTest, RemovingABodyMidOverlapGivesExitToItsPartnersOnly) {
  world.AddBody(StaticTrigger(Box(1, {0, 0, 0})));
  BodyId mover = world.AddBody(Mover(Sphere(2, {0, 0, 0})));
  world.AddBody(Mover(Sphere(3, {0.5f, 0, 0})));
  world.Step();
  ASSERT_EQ(world.Events().size(), 6u) << Describe(world.Events());  // 1-2, 1-3, 2-3 contact

  world.RemoveBody(mover);
  EXPECT_FALSE(world.IsValid(mover));
  // The removed body gets no event of its own, so 2->1 and 2->3 are missing, while its partners
  // are still told its key. That key has to outlive the handle, which is already invalid here.
  Events expected = {{Kind::TriggerStay, 1, 3},
                     {Kind::TriggerStay, 3, 1},
                     {Kind::TriggerExit, 1, 2},
                     {Kind::ContactExit, 3, 2}};
  EXPECT_EQ(StepEvents(), expected) << Describe(world.Events());
  EXPECT_EQ(StepEvents(), BothSides(Kind::TriggerStay, 1, 3));
}

TEST_F(PhysicsWorldTest, ChangingBodiesWhileWalkingEventsIsSafe) {
  std::vector<BodyId> ids;
  ids.push_back(world.AddBody(StaticTrigger(Box(1, {0, 0, 0}))));
  // Keys 2 to 5 sit at x = 0.2 to 0.5 and overlap the trigger and each other: 4 trigger pairs and
  // 6 contacts give 20 events to walk.
  for (uint64_t key = 2; key < 6; ++key)
    ids.push_back(world.AddBody(Mover(Sphere(key, {0.1f * key, 0, 0}))));
  world.Step();
  // A reference and not a copy: the loop walks the world's own list while bodies come and go, so
  // an AddBody or RemoveBody that edited that list would break the iteration or the comparison
  // with before.
  const Events& events = world.Events();
  const Events before = events;
  ASSERT_FALSE(events.empty());
  std::size_t walked = 0;
  for (const PhysicsEvent& e : events) {
    for (BodyId id : ids)
      if (world.IsValid(id) && world.Key(id) == e.other) world.RemoveBody(id);
    world.AddBody(Mover(Sphere(100 + walked, {0, 0, 0})));
    ++walked;
  }
  EXPECT_EQ(walked, events.size());
  EXPECT_EQ(events, before) << "events are plain data until the next step";
  // Each pair names both sides, so each of the five first bodies turns up as other and is removed.
  // What remains is one added body per event.
  EXPECT_EQ(world.BodyCount(), walked);
}

TEST_F(PhysicsWorldTest, SwitchingATriggerToAColliderTurnsTriggerEventsIntoContacts) {
  BodyId zone = world.AddBody(StaticTrigger(Box(1, {0, 0, 0})));
  world.AddBody(Mover(Sphere(2, {0, 0, 0})));
  EXPECT_EQ(StepEvents(), BothSides(Kind::TriggerEnter, 1, 2));
  world.SetTrigger(zone, false);
  Events expected = BothSides(Kind::TriggerExit, 1, 2);
  for (const PhysicsEvent& e : BothSides(Kind::ContactEnter, 1, 2)) expected.push_back(e);
  EXPECT_EQ(StepEvents(), expected) << Describe(world.Events());
}

TEST_F(PhysicsWorldTest, TakingAwayTheOnlyRigidBodyEndsThePair) {
  world.AddBody(StaticTrigger(Box(1, {0, 0, 0})));
  BodyId mover = world.AddBody(Mover(Sphere(2, {0, 0, 0})));
  world.Step();
  // The trigger has no rigid body, so this leaves the pair without one, and overlap alone doesn't
  // keep it going.
  world.SetRigidBody(mover, false);
  EXPECT_EQ(StepEvents(), BothSides(Kind::TriggerExit, 1, 2));
  world.SetRigidBody(mover, true);
  EXPECT_EQ(StepEvents(), BothSides(Kind::TriggerEnter, 1, 2));
}

TEST_F(PhysicsWorldTest, ScalingABodyIntoATriggerEntersIt) {
  world.AddBody(StaticTrigger(Box(1, {0, 0, 0})));
  // The near surface is at 2 - 0.5 = 1.5, half a metre short of the box. Scaled, it is at 2 - 1.5
  // = 0.5, inside, though the centre never moved.
  BodyId mover = world.AddBody(Mover(Sphere(2, {2, 0, 0}, 0.5f)));
  EXPECT_TRUE(StepEvents().empty());
  world.SetScale(mover, {3, 1, 1});  // a sphere takes its largest axis: radius 1.5
  EXPECT_EQ(StepEvents(), BothSides(Kind::TriggerEnter, 1, 2));
}

// --- Queries --------------------------------------------------------------------------------

class PhysicsQueryTest : public PhysicsWorldTest {
 protected:
  // On x the mover covers -2.5 to -1.5, the trigger -1 to 1 and the rock 1.5 to 2.5; the ground's
  // top is at y = -1. The keys fall in the order of adding while the tests expect rising keys, so
  // answers in adding order would fail.
  PhysicsQueryTest() {
    world.AddBody(StaticTrigger(Box(kTrigger, {0, 0, 0})));
    BodyDesc ground = Box(kGround, {0, -1.5f, 0}, {10, 0.5f, 10});
    ground.layer = kSurfaceLayer;
    ground.isStatic = true;
    world.AddBody(ground);
    BodyDesc rock = Box(kRock, {2, 0, 0}, {0.5f, 0.5f, 0.5f});
    rock.layer = kObstacleLayer;
    rock.isStatic = true;
    world.AddBody(rock);
    mover = world.AddBody(Mover(Sphere(kMover, {-2, 0, 0})));
  }

  static constexpr uint64_t kTrigger = 40, kGround = 30, kRock = 20, kMover = 10;
  BodyId mover;
};

TEST_F(PhysicsQueryTest, OverlapSphereFiltersByMaskAndTriggers) {
  struct Case {
    uint32_t mask;
    bool triggers;
    std::vector<uint64_t> expected;
  };
  // A radius of 3 about the origin reaches all four bodies, so mask and trigger flag alone decide.
  // Both must agree: the trigger's own mask finds nothing when triggers are left out.
  const Case cases[] = {
      {~0u, true, {kMover, kRock, kGround, kTrigger}},
      {~0u, false, {kMover, kRock, kGround}},
      {kTriggerMask, true, {kTrigger}},
      {kTriggerMask, false, {}},
      {kSurfaceAndObstacleMask, true, {kRock, kGround}},
      {kSurfaceAndObstacleMask, false, {kRock, kGround}},
      {1u << kObstacleLayer, true, {kRock}},
      {1u, true, {kMover}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mask " + std::to_string(c.mask) + (c.triggers ? " with" : " without") +
                 " triggers");
    EXPECT_EQ(Overlap({0, 0, 0}, 3, c.mask, c.triggers), c.expected);
  }
}

TEST_F(PhysicsQueryTest, OverlapSphereTestsShapesExactlyNotTheirBounds) {
  // Near the rock's corner (2.5, 0.5, 0.5): inside its bounds grown by the radius, but 0.27 m
  // from the corner itself.
  Vec3 nearCorner{2.5f + 0.3f, 0.5f + 0.3f, 0.5f + 0.3f};
  // The centre is 0.3 m from the corner on each axis, so sqrt(3 * 0.09) = 0.52 m away: radius 0.5
  // falls short and 0.55 reaches.
  EXPECT_TRUE(Overlap(nearCorner, 0.5f, 1u << kObstacleLayer, false).empty());
  EXPECT_EQ(Overlap(nearCorner, 0.55f, 1u << kObstacleLayer, false),
            std::vector<uint64_t>{kRock});
  // Sphere against sphere: centres 1.0 apart, radii 0.5 + 0.45 fall short; 0.55 reaches.
  EXPECT_TRUE(Overlap({-1, 0, 0}, 0.45f, 1u, false).empty());
  EXPECT_EQ(Overlap({-1, 0, 0}, 0.55f, 1u, false), std::vector<uint64_t>{kMover});
}

TEST_F(PhysicsQueryTest, AMovedBodyIsFoundByTheNextQueryWithoutAStep) {
  EXPECT_TRUE(Overlap({20, 0, 20}, 1, 1u, false).empty());
  world.SetPose(mover, {20, 0, 20}, Quat::Identity());
  EXPECT_EQ(Overlap({20, 0, 20}, 1, 1u, false), std::vector<uint64_t>{kMover});
  EXPECT_TRUE(Overlap({-2, 0, 0}, 1, 1u, false).empty());

  auto hit = world.Raycast({20, 10, 20}, {0, -1, 0}, 20, 1u, false);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->key, kMover);
  EXPECT_NEAR(hit->point.y, 0.5f, 1e-3f);
}

TEST_F(PhysicsQueryTest, RaycastSkipsTriggersAndLayersOutsideTheMask) {
  // The direction has length 2, yet the distance comes back in metres: from y = 10 to the ground's
  // top at -1 is 11, not 5.5 direction lengths.
  auto hit = world.Raycast({0, 10, 0}, {0, -2, 0}, 100, ~0u, false);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->key, kGround);
  EXPECT_NEAR(hit->distance, 11, 1e-3f);

  hit = world.Raycast({0, 10, 0}, {0, -2, 0}, 100, ~0u, true);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->key, kTrigger);
  EXPECT_NEAR(hit->point.y, 1, 1e-3f);

  EXPECT_FALSE(world.Raycast({0, 10, 0}, {0, -1, 0}, 100, 1u << kObstacleLayer, true));
  // The nearest surface below is the trigger's top at y = 1, which is 9 m away.
  EXPECT_FALSE(world.Raycast({0, 10, 0}, {0, -1, 0}, 5, ~0u, true)) << "beyond maxDistance";
}

TEST_F(PhysicsWorldTest, RaycastHitsATriangleMeshTerrainWithItsSlopeNormal) {
  // A 20 m x 20 m ramp rising 0.5 m per metre of x, two triangles per 1 m cell.
  std::vector<Vec3> vertices;
  std::vector<uint32_t> indices;
  const int n = 20;
  for (int z = 0; z <= n; ++z)
    for (int x = 0; x <= n; ++x)
      vertices.push_back({x - 10.0f, 0.5f * (x - 10.0f), z - 10.0f});
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      // i is the cell's corner with the lowest x and z, and i + n + 1 lies one row further in z.
      // Both triangles wind upwards: edges (0, 0, 1) and (1, 0.5, 0) have the cross product (-0.5,
      // 1, 0), the slope direction expected below.
      uint32_t i = z * (n + 1) + x;
      indices.insert(indices.end(), {i, i + n + 1, i + 1, i + 1, i + n + 1, i + n + 2});
    }
  BodyDesc terrain;
  terrain.shape = ShapeDesc::TriangleMesh(vertices, indices);
  terrain.layer = kSurfaceLayer;
  terrain.isStatic = true;
  terrain.userKey = 77;
  world.AddBody(terrain);

  // The fractions 0.3 and 0.7 add up to 1, so the ray lands, up to rounding, on the diagonal
  // shared by the cell's two triangles. Either may answer, since both lie in one plane, but the
  // ray must not slip between them. The height there is 0.5 * 2.3 = 1.15.
  auto hit = world.Raycast({2.3f, 50, 3.7f}, {0, -1, 0}, 100, kSurfaceAndObstacleMask, false);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->key, 77u);
  EXPECT_NEAR(hit->point.x, 2.3f, 1e-3f);
  EXPECT_NEAR(hit->point.y, 1.15f, 1e-3f);
  EXPECT_NEAR(hit->point.z, 3.7f, 1e-3f);
  EXPECT_NEAR(hit->distance, 50 - 1.15f, 1e-3f);
  Vec3 slope = Vec3{-0.5f, 1, 0}.Normalized();
  EXPECT_NEAR(hit->normal.x, slope.x, 1e-4f);
  EXPECT_NEAR(hit->normal.y, slope.y, 1e-4f);
  EXPECT_NEAR(hit->normal.z, slope.z, 1e-4f);

  EXPECT_FALSE(world.Raycast({15, 50, 0}, {0, -1, 0}, 100, ~0u, false)) << "off the terrain";
  EXPECT_FALSE(world.Raycast({2, 50, 3}, {0, -1, 0}, 100, kTriggerMask, true)) << "masked out";

  // The terrain counts for sphere queries too, and a resting mover touches it.
  EXPECT_EQ(Overlap({0, 0.4f, 0}, 0.5f, kSurfaceAndObstacleMask, false),
            std::vector<uint64_t>{77});
  // Distance is measured at right angles to the ramp, height / sqrt(1.25): a centre 0.4 m above is
  // 0.36 m away and within the radius, one 1.2 m above is 1.07 m away.
  EXPECT_TRUE(Overlap({0, 1.2f, 0}, 0.5f, kSurfaceAndObstacleMask, false).empty());
  world.AddBody(Mover(Sphere(5, {0, 0.4f, 0})));
  EXPECT_EQ(StepEvents(), BothSides(Kind::ContactEnter, 5, 77));
}

TEST_F(PhysicsWorldTest, BoundsFollowCentreScaleAndRotation) {
  BodyDesc d = Box(1, {10, 0, 0}, {1, 0.5f, 0.25f});
  d.centre = {0, 1, 0};
  d.scale = {2, 2, 2};
  BodyId box = world.AddBody(d);
  Aabb b = world.Bounds(box);
  EXPECT_NEAR(b.min.x, 8, 1e-4f);
  EXPECT_NEAR(b.max.x, 12, 1e-4f);
  EXPECT_NEAR(b.min.y, 1, 1e-4f);  // centre offset 1 scaled to 2, half height 1
  EXPECT_NEAR(b.max.y, 3, 1e-4f);
  EXPECT_NEAR(b.max.z, 0.5f, 1e-4f);

  world.SetPose(box, {10, 0, 0}, Quat::Euler(0, 90, 0));  // x and z extents swap
  b = world.Bounds(box);
  EXPECT_NEAR(b.max.x - b.min.x, 1, 1e-3f);
  EXPECT_NEAR(b.max.z - b.min.z, 4, 1e-3f);

  BodyDesc capsule;
  capsule.shape = ShapeDesc::Capsule(0.5f, 2);
  capsule.scale = {1, 2, 3};  // radius 0.5 * 3, height 2 * 2
  capsule.userKey = 2;
  BodyId cap = world.AddBody(capsule);
  b = world.Bounds(cap);
  // The radius takes the larger of the x and z scales, 3, so the capsule stays round and grows to
  // 1.5 even on x.
  EXPECT_NEAR(b.max.x, 1.5f, 1e-4f);
  EXPECT_NEAR(b.max.y, 2, 1e-4f);

  EXPECT_FALSE(world.BoundsIntersect(box, cap));
  world.SetPose(cap, {10, 2, 0}, Quat::Identity());
  EXPECT_TRUE(world.BoundsIntersect(box, cap));
}

// --- Handles and bad data -------------------------------------------------------------------

TEST_F(PhysicsWorldTest, StaleHandlesAreRefusedEvenAfterTheirSlotIsReused) {
  BodyId first = world.AddBody(Sphere(1, {0, 0, 0}));
  world.RemoveBody(first);
  BodyId second = world.AddBody(Sphere(2, {0, 0, 0}));
  EXPECT_EQ(first.index, second.index);
  EXPECT_FALSE(world.IsValid(first));
  EXPECT_TRUE(world.IsValid(second));
  EXPECT_EQ(world.Key(first), 0u);
  EXPECT_EQ(world.Key(second), 2u);

  // The stale handle names the slot that body 2 now uses. The overlap finds key 2 still at the
  // origin and the count stays 1 after the removal, so neither call may act on the slot's new
  // owner.
  world.SetPose(first, {5, 0, 0}, Quat::Identity());
  EXPECT_TRUE(log.Contains("unknown or removed body"));
  EXPECT_EQ(Overlap({0, 0, 0}, 0.1f, ~0u, true), std::vector<uint64_t>{2});
  world.RemoveBody(first);
  EXPECT_EQ(world.BodyCount(), 1u);
}

TEST_F(PhysicsWorldTest, BadBodyDataIsReportedAndRefusedOrCorrected) {
  BodyDesc mesh;
  mesh.shape = ShapeDesc::TriangleMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3});
  EXPECT_FALSE(world.AddBody(mesh).IsValid());
  EXPECT_TRUE(log.Contains("out of range"));

  BodyDesc nan = Sphere(2, {std::nanf(""), 0, 0});
  EXPECT_FALSE(world.AddBody(nan).IsValid());
  EXPECT_TRUE(log.Contains("non-finite"));

  BodyDesc farLayer = Sphere(3, {0, 0, 0});
  farLayer.layer = 40;
  BodyId id = world.AddBody(farLayer);
  EXPECT_TRUE(world.IsValid(id));
  EXPECT_TRUE(log.Contains("outside 0..31"));
  // Mask 1u is the bit of layer 0, so finding the body shows that layer 40 was replaced by 0.
  EXPECT_EQ(Overlap({0, 0, 0}, 0.1f, 1u, false), std::vector<uint64_t>{3});

  // With valid indices the same description is accepted; a mesh that isn't static is reported but
  // still added.
  mesh.shape.indices = {0, 1, 2};
  mesh.isStatic = false;
  EXPECT_TRUE(world.AddBody(mesh).IsValid());
  EXPECT_TRUE(log.Contains("must be static"));
  EXPECT_EQ(world.BodyCount(), 2u);
}

}  // namespace
}  // namespace isle
