/*
 * Runs collider and rigid body components through whole game frames and checks which events reach
 * which objects, then checks the Physics queries directly. The fixture's helpers build the
 * objects, and recorders attached to them append to one shared journal in the order of delivery.
 * An event test calls Frame and then TakeJournal, which also empties the journal, so an
 * expectation covers just the events since the last take. The query tests run no frame at all:
 * they change a transform or collider and ask again at once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Camera.h"
#include "platform/core/Game.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"

namespace isle {
namespace {

constexpr double kStep = 1.0 / 60.0;

// Writes "<label>.<event>(<other object>)" for every physics event it hears.
class EventRecorder : public Component {
 public:
  // Not owned. While it is null the recorder writes nothing, though onTriggerEnter still runs.
  std::vector<std::string>* journal = nullptr;
  std::string label;
  // Optional hook that lets a test change the world in the middle of event delivery.
  std::function<void(Collider&)> onTriggerEnter;

  void Add(const char* what, const Collider& other) {
    if (journal) journal->push_back(label + "." + what + "(" + other.gameObject().name() + ")");
  }
  void OnTriggerEnter(Collider& other) override {
    // Written before the hook runs, because the hook may destroy or deactivate the object whose
    // name is read here.
    Add("TriggerEnter", other);
    if (onTriggerEnter) onTriggerEnter(other);
  }
  void OnTriggerStay(Collider& other) override { Add("TriggerStay", other); }
  void OnTriggerExit(Collider& other) override { Add("TriggerExit", other); }
  void OnCollisionEnter(const Collision& c) override { Add("CollisionEnter", *c.collider); }
  void OnCollisionExit(const Collision& c) override { Add("CollisionExit", *c.collider); }
};

class PhysicsComponents : public ::testing::Test {
 protected:
  Game game;
  std::vector<std::string> journal;

  // Frame length and fixed step are the same, so the tests can count on one physics step per
  // Frame(kStep): Enter in one frame, Stay in the next.
  PhysicsComponents() { game.SetFixedDeltaTime(static_cast<float>(kStep)); }

  // Several recorders may sit on one object; the label tells their lines apart in the shared
  // journal. The returned reference is for setting the hook.
  EventRecorder& Record(GameObject& o, std::string label) {
    auto& r = o.AddComponent<EventRecorder>();
    r.journal = &journal;
    r.label = std::move(label);
    return r;
  }
  GameObject& Object(const std::string& name, Vec3 at, int layer = 0, Transform* parent = nullptr) {
    GameObject& o = game.CreateObject(name, parent);
    o.SetLayer(layer);
    o.transform().SetLocalPosition(at);  // relative to the parent, if any
    return o;
  }
  SphereCollider& Sphere(GameObject& o, float radius, bool trigger = false) {
    auto& s = o.AddComponent<SphereCollider>();
    s.SetRadius(radius);
    s.SetTrigger(trigger);
    return s;
  }
  BoxCollider& Box(GameObject& o, Vec3 size, bool trigger = false) {
    auto& b = o.AddComponent<BoxCollider>();
    b.SetSize(size);
    b.SetTrigger(trigger);
    return b;
  }
  // Keeps the order of the query result, so that comparing the names also checks the order.
  std::vector<std::string> Names(const std::vector<Collider*>& cs) {
    std::vector<std::string> out;
    for (Collider* c : cs) out.push_back(c->gameObject().name());
    return out;
  }
  std::vector<std::string> TakeJournal() {
    std::vector<std::string> out;
    // Swapping with an empty vector hands over the lines and clears the journal in one go.
    out.swap(journal);
    return out;
  }
};

using Strings = std::vector<std::string>;

// The box has full size 2 and reaches from -1 to 1, while the sphere covers x from 0 to 1, so they
// overlap from the first step. Two recorders on the body show that an event goes to all listeners
// of an object, in the order they were added.
TEST_F(PhysicsComponents, TriggerEnterStayExitReachEveryComponentOfBothObjectsInOrder) {
  GameObject& zone = Object("zone", {0, 0, 0});
  Box(zone, {2, 2, 2}, /*trigger=*/true);
  Record(zone, "zone");
  GameObject& body = Object("body", {0.5f, 0, 0});
  body.AddComponent<Rigidbody>();
  Sphere(body, 0.5f);
  Record(body, "first");
  Record(body, "second");

  game.Frame(kStep);
  // Events sorted by kind, then by the hearing collider's creation order (zone first).
  EXPECT_EQ(TakeJournal(), (Strings{"zone.TriggerEnter(body)", "first.TriggerEnter(zone)",
                                    "second.TriggerEnter(zone)"}));
  game.Frame(kStep);
  EXPECT_EQ(TakeJournal(), (Strings{"zone.TriggerStay(body)", "first.TriggerStay(zone)",
                                    "second.TriggerStay(zone)"}));
  // The sphere now covers x from 9.5 to 10.5, well outside the zone.
  body.transform().SetPosition({10, 0, 0});
  game.Frame(kStep);
  EXPECT_EQ(TakeJournal(), (Strings{"zone.TriggerExit(body)", "first.TriggerExit(zone)",
                                    "second.TriggerExit(zone)"}));
  // Exit is delivered once; a separated pair stays silent afterwards.
  game.Frame(kStep);
  EXPECT_TRUE(journal.empty());
}

// The collider sits on the child and the rigid body on its parent. Both objects hear the one
// overlap, the collider's own object first.
TEST_F(PhysicsComponents, ChildColliderEventsAlsoReachTheRigidBodysObject) {
  GameObject& zone = Object("zone", {0, 0, 0});
  Box(zone, {2, 2, 2}, true);
  GameObject& root = Object("root", {0, 0, 0});
  root.AddComponent<Rigidbody>();
  root.tag();
  Record(root, "root");
  GameObject& child = Object("child", {0, 0, 0}, 0, &root.transform());
  Sphere(child, 0.5f);
  Record(child, "child");

  game.Frame(kStep);
  EXPECT_EQ(TakeJournal(), (Strings{"child.TriggerEnter(zone)", "root.TriggerEnter(zone)"}));
  // Looking up the base class finds the sphere, whose rigid body comes from an ancestor because
  // the child has none.
  Collider* childCollider = child.GetComponent<Collider>();
  EXPECT_EQ(childCollider->attachedRigidbody(), root.GetComponent<Rigidbody>());
}

// One row of the pair table: how objects a and b are set up, and what a should hear.
struct RuleCase {
  const char* name;
  bool aTrigger, aBody;
  bool bTrigger, bBody;
  bool bActive;
  int bLayer;
  const char* expected;  // what A hears in the first frame, "" for nothing
};

class RigidBodyRule : public PhysicsComponents, public ::testing::WithParamInterface<RuleCase> {};

// Two spheres of radius 1 with centres 0.5 apart overlap in all rows, so only the flags, the layer
// and the active state decide the result.
TEST_P(RigidBodyRule, DecidesWhichPairsGiveEvents) {
  const RuleCase& c = GetParam();
  GameObject& a = Object("a", {0, 0, 0});
  if (c.aBody) a.AddComponent<Rigidbody>();
  Sphere(a, 1, c.aTrigger);
  Record(a, "a");
  GameObject& b = Object("b", {0.5f, 0, 0}, c.bLayer);
  if (c.bBody) b.AddComponent<Rigidbody>();
  Sphere(b, 1, c.bTrigger);
  // Set before the first frame, so an inactive b never takes part in a step.
  b.SetActive(c.bActive);

  game.Frame(kStep);
  Strings expected;
  if (*c.expected) expected.push_back(std::string("a.") + c.expected + "(b)");
  // Compares the whole journal, so an unexpected extra event fails the case as well.
  EXPECT_EQ(TakeJournal(), expected);
}

// The rows show that a rigid body on either side is enough, and that without one even a trigger
// stays silent. With a trigger in the pair the event is TriggerEnter, with none it is
// CollisionEnter. The names become test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RigidBodyRule,
    ::testing::Values(RuleCase{"TriggerVsBody", true, false, false, true, true, 0, "TriggerEnter"},
                      RuleCase{"BodyVsTrigger", false, true, true, false, true, 0, "TriggerEnter"},
                      RuleCase{"TwoPlainColliders", false, false, false, false, true, 0, ""},
                      RuleCase{"TriggerVsPlainCollider", true, false, false, false, true, 0, ""},
                      RuleCase{"TwoBodies", false, true, false, true, true, 0, "CollisionEnter"},
                      RuleCase{"InactiveObject", true, false, false, true, false, 0, ""},
                      RuleCase{"NoCollisionLayer", true, false, false, true, true, kLayerNoCollision, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsComponents, DisabledColliderAndDeactivatedObjectGiveExitToThePartner) {
  GameObject& zone = Object("zone", {0, 0, 0});
  Box(zone, {2, 2, 2}, true);
  Record(zone, "zone");
  GameObject& body = Object("body", {0, 0, 0});
  body.AddComponent<Rigidbody>();
  SphereCollider& sphere = Sphere(body, 0.5f);
  game.Frame(kStep);
  // Drops the first Enter, which is not under test here.
  TakeJournal();

  sphere.SetEnabled(false);
  game.Frame(kStep);
  EXPECT_EQ(TakeJournal(), (Strings{"zone.TriggerExit(body)"}));
  // Enabling again starts a new contact: the zone hears Enter, not Stay.
  sphere.SetEnabled(true);
  game.Frame(kStep);
  EXPECT_EQ(TakeJournal(), (Strings{"zone.TriggerEnter(body)"}));
  body.SetActive(false);
  game.Frame(kStep);
  EXPECT_EQ(TakeJournal(), (Strings{"zone.TriggerExit(body)"}));
}

// zoneA was created first, so its Enter is delivered first and its hook destroys the body. The
// Enter still due to zoneB and the body's own events must then be dropped.
TEST_F(PhysicsComponents, DestroyingInsideATriggerEventSkipsLaterEventsOfTheDestroyed) {
  GameObject& zoneA = Object("zoneA", {0, 0, 0});
  Box(zoneA, {2, 2, 2}, true);
  EventRecorder& a = Record(zoneA, "zoneA");
  GameObject& zoneB = Object("zoneB", {0, 0, 0});
  Box(zoneB, {2, 2, 2}, true);
  Record(zoneB, "zoneB");
  GameObject& body = Object("body", {0, 0, 0});
  body.AddComponent<Rigidbody>();
  Sphere(body, 0.5f);
  Record(body, "body");
  GameObject& far = Object("far", {20, 0, 0});
  a.onTriggerEnter = [&](Collider& other) {
    game.Destroy(other.gameObject());
    far.transform().SetPosition({0, 0, 0});  // moved inside the event: seen by the next query
  };

  game.Frame(kStep);
  EXPECT_EQ(TakeJournal(), (Strings{"zoneA.TriggerEnter(body)"}));
  // Two more frames show that a destroyed partner gives no late Exit either, unlike a deactivated
  // one.
  game.Frame(kStep);
  game.Frame(kStep);
  EXPECT_TRUE(journal.empty());
  // Both zones are triggers and are still listed, so the query's default arguments include
  // triggers.
  EXPECT_EQ(Names(Physics::OverlapSphere(game, {0, 0, 0}, 1)), (Strings{"zoneA", "zoneB"}));
}

TEST_F(PhysicsComponents, DeactivatingAPartnerInsideAnEventIsSafe) {
  GameObject& zone = Object("zone", {0, 0, 0});
  Box(zone, {2, 2, 2}, true);
  EventRecorder& z = Record(zone, "zone");
  GameObject& body = Object("body", {0, 0, 0});
  body.AddComponent<Rigidbody>();
  Sphere(body, 0.5f);
  Record(body, "body");
  // The hook runs during delivery, between the zone's Enter and the one meant for the body.
  z.onTriggerEnter = [&](Collider& other) { other.gameObject().SetActive(false); };

  game.Frame(kStep);
  // The body went inactive before its own Enter was delivered: it hears nothing.
  EXPECT_EQ(TakeJournal(), (Strings{"zone.TriggerEnter(body)"}));
  // The body still exists, so the zone that heard Enter gets its matching Exit in the next step.
  game.Frame(kStep);
  EXPECT_EQ(TakeJournal(), (Strings{"zone.TriggerExit(body)"}));
}

struct OverlapCase {
  const char* name;
  // One bit per layer: 128 is 1 << 7, and 768 is (1 << 8) | (1 << 9).
  uint32_t mask;
  QueryTriggers triggers;
  Strings expected;
};

class OverlapQuery : public PhysicsComponents, public ::testing::WithParamInterface<OverlapCase> {};

// The query reaches 2 from the origin. Four spheres lie at most 1 away; faraway shares layer 8
// with ground but starts 29.5 away, so distance alone excludes it. Ground comes before target in
// the results although target is nearer, since the order is that of creation.
TEST_P(OverlapQuery, FiltersByMaskAndTriggersInCreationOrder) {
  Sphere(Object("ground", {1, 0, 0}, 8), 0.5f);
  Sphere(Object("target", {0, 0, 0}, 7), 0.5f, /*trigger=*/true);
  Sphere(Object("wall", {-1, 0, 0}, 9), 0.5f);
  Sphere(Object("plain", {0, 0, 1}, 0), 0.5f);
  Sphere(Object("faraway", {0, 0, 30}, 8), 0.5f);
  const OverlapCase& c = GetParam();
  EXPECT_EQ(Names(Physics::OverlapSphere(game, {0, 0, 0}, 2, c.mask, c.triggers)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OverlapQuery,
    ::testing::Values(OverlapCase{"TargetsWithTriggers", 128, QueryTriggers::Collide, {"target"}},
                      OverlapCase{"TargetsWithoutTriggers", 128, QueryTriggers::Ignore, {}},
                      OverlapCase{"TapLayers", 768, QueryTriggers::Collide, {"ground", "wall"}},
                      OverlapCase{"AllLayersWithTriggers", kAllLayers, QueryTriggers::Collide,
                                  {"ground", "target", "wall", "plain"}},
                      OverlapCase{"AllLayersWithoutTriggers", kAllLayers, QueryTriggers::Ignore,
                                  {"ground", "wall", "plain"}}),
    [](const auto& info) { return std::string(info.param.name); });

// No frame runs in this test, so each change must reach the query on its own: an ancestor's move,
// the active state, the layer and the radius.
TEST_F(PhysicsComponents, AMovedObjectIsFoundByTheNextQueryWithoutAStep) {
  GameObject& parent = Object("parent", {50, 0, 0});
  GameObject& child = Object("child", {0, 0, 0}, 0, &parent.transform());
  Sphere(child, 0.5f);
  EXPECT_TRUE(Physics::OverlapSphere(game, {0, 0, 0}, 1).empty());
  parent.transform().SetPosition({0, 0, 0});  // moving an ancestor moves the collider
  EXPECT_EQ(Names(Physics::OverlapSphere(game, {0, 0, 0}, 1)), (Strings{"child"}));
  child.SetActive(false);
  EXPECT_TRUE(Physics::OverlapSphere(game, {0, 0, 0}, 1).empty());
  child.SetActive(true);
  child.SetLayer(9);
  // The mask holds just the old layer 0, so a stale layer would be found here.
  EXPECT_TRUE(Physics::OverlapSphere(game, {0, 0, 0}, 1, 1u << 0).empty());
  EXPECT_EQ(Names(Physics::OverlapSphere(game, {0, 0, 0}, 1, 1u << 9)), (Strings{"child"}));
  child.GetComponent<SphereCollider>()->SetRadius(5);
  // The query centre is 5 away. The old radius reached only 0.5 + 1 = 1.5; the new one reaches 5 +
  // 1 = 6.
  EXPECT_EQ(Names(Physics::OverlapSphere(game, {0, 0, 5}, 1, 1u << 9)), (Strings{"child"}));
}

// At x = 1.5 box b spans 0.5 to 2.5 and overlaps a, which ends at 1. At x = 3 it spans 2 to 4 and
// leaves a gap of 1.
TEST_F(PhysicsComponents, BoundsIntersectionFollowsTheColliders) {
  BoxCollider& a = Box(Object("a", {0, 0, 0}), {2, 2, 2});
  BoxCollider& b = Box(Object("b", {1.5f, 0, 0}), {2, 2, 2});
  EXPECT_TRUE(Physics::BoundsIntersect(a, b));
  b.transform().SetPosition({3, 0, 0});
  EXPECT_FALSE(Physics::BoundsIntersect(a, b));
  Aabb box = b.bounds();
  EXPECT_NEAR(box.min.x, 2, 1e-3);
  EXPECT_NEAR(box.max.x, 4, 1e-3);
}

// A 5 x 5 m terrain sloping up along +x: height = 0.5 * x.
MeshCollider& Terrain(GameObject& o) {
  auto& mesh = o.AddComponent<MeshCollider>();
  std::vector<float> heights;
  // Six samples a side at spacing 1 make five cells, hence 5 m. Samples are stored row by row, and
  // the height grows with the column, which runs along x.
  for (int row = 0; row < 6; ++row)
    for (int col = 0; col < 6; ++col) heights.push_back(0.5f * col);
  mesh.SetHeightfield({0, 0, 0}, 1, 6, 6, heights);
  return mesh;
}

TEST_F(PhysicsComponents, RayCastHitsTheTerrainAtItsHeight) {
  GameObject& ground = Object("ground", {0, 1, 0}, 8);
  Terrain(ground);
  auto hit = Physics::Raycast(game, {3, 20, 2}, {0, -1, 0}, 100, 1u << 8);
  ASSERT_TRUE(hit.has_value());
  // The slope is 0.5 * 3 = 1.5 high at x = 3 and the object stands at y = 1, so the ray meets it
  // at 2.5 after travelling 17.5.
  EXPECT_NEAR(hit->point.y, 1 + 1.5f, 1e-3);
  EXPECT_NEAR(hit->distance, 20 - 2.5f, 1e-3);
  EXPECT_EQ(hit->collider, ground.GetComponent<MeshCollider>());
  // A slope of 0.5 has a unit normal with y = 1 / sqrt(1.25), about 0.894; the check also makes
  // sure that it points up.
  EXPECT_GT(hit->normal.y, 0.8f);
  EXPECT_FALSE(Physics::Raycast(game, {3, 20, 2}, {0, -1, 0}, 100, 1u << 9).has_value());
  // A ray of length 10 ends at y = 10, still above the ground.
  EXPECT_FALSE(Physics::Raycast(game, {3, 20, 2}, {0, -1, 0}, 10, 1u << 8).has_value());
}

TEST_F(PhysicsComponents, ScreenPointRayMatchesTheCameraProjectionAndHitsTheTerrain) {
  Terrain(Object("ground", {0, 0, 0}, 8));
  GameObject& eye = Object("camera", {2.5f, 10, 2.5f});
  eye.transform().SetEulerAngles({90, 0, 0});  // looking straight down
  auto& camera = eye.AddComponent<Camera>();
  Vec2 screen{800, 600};

  // The middle of an 800 x 600 screen looks along the camera's axis, so the ray falls straight
  // onto x = 2.5, where the slope is 0.5 * 2.5 = 1.25 high.
  Ray centre = camera.ScreenPointToRay({400, 300}, screen);
  EXPECT_NEAR(centre.direction.y, -1, 1e-4);
  auto hit = Physics::Raycast(game, centre.origin, centre.direction, 100, 768);
  ASSERT_TRUE(hit.has_value());
  EXPECT_NEAR(hit->point.x, 2.5f, 1e-3);
  EXPECT_NEAR(hit->point.y, 1.25f, 1e-3);

  // Points along a ray through any pixel project back onto that pixel.
  Mat4 viewProjection = camera.ProjectionMatrix(screen.x / screen.y) * camera.ViewMatrix();
  // Two opposite corners and two off-centre points, so a swapped axis or a wrong aspect ratio
  // would show.
  for (Vec2 pixel : {Vec2{0, 0}, Vec2{800, 600}, Vec2{100, 500}, Vec2{650, 120}}) {
    Ray ray = camera.ScreenPointToRay(pixel, screen);
    float w = 1;
    // Also writes w, which the next lines divide by to get coordinates from -1 to 1 before scaling
    // them to pixels. Pixel y is not flipped: it grows in the same direction as clip y.
    Vec3 clip = viewProjection.MultiplyPointW(ray.GetPoint(7), w);
    EXPECT_NEAR((clip.x / w + 1) * 0.5f * screen.x, pixel.x, 0.05f);
    EXPECT_NEAR((clip.y / w + 1) * 0.5f * screen.y, pixel.y, 0.05f);
  }
}

}  // namespace
}  // namespace isle
