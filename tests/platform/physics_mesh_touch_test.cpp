// Trigger pairs against a triangle mesh keep their last narrowphase answer while neither body
// changes. These tests step a world that reuses answers next to one that tests every step,
// through the same script, and require the same events step by step.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace isle {
namespace {

using Kind = PhysicsEventKind;
using Events = std::vector<PhysicsEvent>;

constexpr int kTerrainLayer = 0;
constexpr int kTriggerLayer = 7;
constexpr int kOtherTriggerLayer = 9;
constexpr uint64_t kTerrain = 1, kZone = 2, kBall = 3, kPole = 4, kCloud = 5;

// A bumpy 10 m square: the box trigger meets slopes, ridges and vertices, not a flat plane.
BodyDesc BumpyTerrain() {
  constexpr int kN = 7;
  std::vector<Vec3> vertices;
  std::vector<uint32_t> indices;
  for (int z = 0; z < kN; ++z)
    for (int x = 0; x < kN; ++x) {
      float fx = -5.0f + 10.0f * x / (kN - 1), fz = -5.0f + 10.0f * z / (kN - 1);
      vertices.push_back({fx, 0.3f * std::sin(fx) + 0.2f * std::cos(1.3f * fz), fz});
    }
  for (int z = 0; z + 1 < kN; ++z)
    for (int x = 0; x + 1 < kN; ++x) {
      uint32_t i = static_cast<uint32_t>(z * kN + x);
      indices.insert(indices.end(), {i, i + kN, i + 1, i + 1, i + kN, i + kN + 1});
    }
  BodyDesc d;
  d.shape = ShapeDesc::TriangleMesh(vertices, indices);
  d.isStatic = true;
  d.layer = kTerrainLayer;
  d.userKey = kTerrain;
  return d;
}

// A trigger zone with a kinematic rigid body, the way building and cloud templates carry them.
BodyDesc BoxZone(uint64_t key, Vec3 position, Vec3 half) {
  BodyDesc d;
  d.shape = ShapeDesc::Box(half);
  d.position = position;
  d.isTrigger = true;
  d.hasRigidBody = true;
  d.layer = kTriggerLayer;
  d.userKey = key;
  return d;
}

BodyDesc MoverDesc(uint64_t key, ShapeDesc shape, Vec3 position) {
  BodyDesc d;
  d.shape = std::move(shape);
  d.position = position;
  d.hasRigidBody = true;
  d.userKey = key;
  return d;
}

struct Bodies {
  BodyId terrain, zone, ball, pole, cloud;
};

struct Rig {
  Log log;
  PhysicsWorld world{log};
  Bodies ids;

  explicit Rig(bool reuse) {
    log.SetCapture(true);
    log.SetQuiet(true);
    world.SetMeshTouchReuse(reuse);
    ids.terrain = world.AddBody(BumpyTerrain());
    ids.zone = world.AddBody(BoxZone(kZone, {0.3f, 0.9f, -0.4f}, {1.0f, 0.5f, 0.8f}));
    ids.ball = world.AddBody(MoverDesc(kBall, ShapeDesc::Sphere(0.4f), {-6, 0.8f, 0}));
    ids.pole = world.AddBody(MoverDesc(kPole, ShapeDesc::Capsule(0.3f, 1.8f), {0.3f, 4, -0.4f}));
    ids.cloud = world.AddBody(BoxZone(kCloud, {-2.5f, 0.45f, 2.5f}, {1.5f, 0.3f, 1.5f}));
  }
};

using Action = std::function<void(PhysicsWorld&, const Bodies&, int step)>;

// The script: what happens before each step. Movers cross the zones all along; the zone is
// swept through the surface in steps around the margin and slop, held still (with its pose
// set again unchanged), turned, resized, disabled, re-layered and masked, and the terrain moved.
std::vector<Action> Script() {
  std::vector<Action> script;
  auto add = [&](int times, Action a) {
    for (int i = 0; i < times; ++i) script.push_back(a);
  };
  auto zoneAt = [](float y) {
    return [y](PhysicsWorld& w, const Bodies& b, int) { w.SetPose(b.zone, {0.3f, y, -0.4f}, {}); };
  };
  Action still = [](PhysicsWorld&, const Bodies&, int) {};
  add(3, still);
  // Down through the surface and back up, a few millimetres at a time near the contact.
  for (float y = 1.05f; y > 0.80f; y -= 0.0125f) add(1, zoneAt(y));
  add(4, zoneAt(0.8f));  // same pose again and again
  for (float y = 0.80f; y < 1.05f; y += 0.003f) add(1, zoneAt(y));
  add(2, zoneAt(0.9f));
  add(1, [](PhysicsWorld& w, const Bodies& b, int) {
    w.SetPose(b.zone, {0.3f, 0.9f, -0.4f}, Quat::AngleAxis(23.0f, {0, 0, 1}));
  });
  add(3, still);
  add(1, [](PhysicsWorld& w, const Bodies& b, int) { w.SetScale(b.zone, {1, 0.5f, 1}); });
  add(2, still);
  add(1, [](PhysicsWorld& w, const Bodies& b, int) { w.SetScale(b.zone, {1, 1, 1}); });
  add(2, still);
  add(1, [](PhysicsWorld& w, const Bodies& b, int) { w.SetEnabled(b.zone, false); });
  add(2, still);
  add(1, [](PhysicsWorld& w, const Bodies& b, int) { w.SetEnabled(b.zone, true); });
  add(2, still);
  add(1, [](PhysicsWorld& w, const Bodies& b, int) { w.SetLayer(b.zone, kOtherTriggerLayer); });
  add(2, still);
  add(1, [](PhysicsWorld& w, const Bodies& b, int) { w.SetLayer(b.zone, kTriggerLayer); });
  add(2, still);
  add(1, [](PhysicsWorld& w, const Bodies&, int) {
    w.SetLayerCollision(kTriggerLayer, kTerrainLayer, false);
  });
  add(2, still);
  add(1, [](PhysicsWorld& w, const Bodies&, int) {
    w.SetLayerCollision(kTriggerLayer, kTerrainLayer, true);
  });
  add(2, still);
  add(1, [](PhysicsWorld& w, const Bodies& b, int) { w.SetPose(b.terrain, {0, 0.6f, 0}, {}); });
  add(2, still);
  add(1, [](PhysicsWorld& w, const Bodies& b, int) { w.SetPose(b.terrain, {0, -0.6f, 0}, {}); });
  add(2, still);
  add(1, [](PhysicsWorld& w, const Bodies& b, int) { w.SetPose(b.terrain, {}, {}); });
  add(2, still);
  add(1, [](PhysicsWorld& w, const Bodies& b, int) { w.SetRigidBody(b.zone, false); });
  add(2, still);
  add(1, [](PhysicsWorld& w, const Bodies& b, int) { w.SetRigidBody(b.zone, true); });
  add(2, still);
  add(1, [](PhysicsWorld& w, const Bodies& b, int) { w.SetTrigger(b.zone, false); });
  add(2, still);
  add(1, [](PhysicsWorld& w, const Bodies& b, int) { w.SetTrigger(b.zone, true); });
  // The cloud drifts down onto the terrain and back up.
  for (int i = 0; i < 20; ++i)
    add(1, [i](PhysicsWorld& w, const Bodies& b, int) {
      w.SetPose(b.cloud, {-2.5f, 0.45f - 0.02f * (i < 10 ? i : 20 - i), 2.5f}, {});
    });
  add(3, still);
  return script;
}

std::string Describe(const Events& events) {
  std::string s;
  for (const PhysicsEvent& e : events)
    s += "(" + std::to_string(static_cast<int>(e.kind)) + " " + std::to_string(e.self) + "->" +
         std::to_string(e.other) + ") ";
  return s.empty() ? "none" : s;
}

int Count(const std::vector<Events>& steps, Kind kind, uint64_t self, uint64_t other) {
  int n = 0;
  for (const Events& events : steps)
    for (const PhysicsEvent& e : events) n += e.kind == kind && e.self == self && e.other == other;
  return n;
}

TEST(PhysicsMeshTouchReuse, GivesTheSameEventsAsTestingEveryStep) {
  Rig reusing(true), testing(false);
  std::vector<Action> script = Script();
  std::vector<Events> record;
  for (int step = 0; step < static_cast<int>(script.size()); ++step) {
    // Movers cross the scene: a ball along the ground, a pole bobbing through the zone.
    auto move = [step](PhysicsWorld& w, const Bodies& b) {
      w.SetPose(b.ball, {-6 + 0.12f * (step % 100), 0.8f, 0.2f}, {});
      w.SetPose(b.pole, {0.3f, 1.5f + 2.5f * std::sin(0.2f * step), -0.4f}, {});
    };
    for (Rig* rig : {&reusing, &testing}) {
      move(rig->world, rig->ids);
      script[step](rig->world, rig->ids, step);
      rig->world.Step();
    }
    ASSERT_EQ(reusing.world.Events(), testing.world.Events())
        << "step " << step << ": reusing " << Describe(reusing.world.Events()) << " testing "
        << Describe(testing.world.Events());
    record.push_back(testing.world.Events());
  }
  // The script really makes the zone and the cloud touch and leave the terrain many times,
  // and the movers cross the zone.
  EXPECT_GE(Count(record, Kind::TriggerEnter, kZone, kTerrain), 6);
  EXPECT_GE(Count(record, Kind::TriggerExit, kZone, kTerrain), 6);
  EXPECT_GE(Count(record, Kind::TriggerStay, kZone, kTerrain), 20);
  EXPECT_GE(Count(record, Kind::TriggerEnter, kCloud, kTerrain), 1);
  EXPECT_GE(Count(record, Kind::TriggerExit, kCloud, kTerrain), 1);
  EXPECT_GE(Count(record, Kind::TriggerEnter, kZone, kBall), 1);
  EXPECT_GE(Count(record, Kind::TriggerEnter, kZone, kPole), 2);
  EXPECT_GE(Count(record, Kind::ContactEnter, kZone, kTerrain), 1);
}

}  // namespace
}  // namespace isle
