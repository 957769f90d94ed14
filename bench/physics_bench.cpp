// Cost of the collision world in a scene the size of the island: 2,000 static colliders, a
// 20,000-triangle terrain, 300 triggers and 300 moving bodies with rigid bodies. Each result
// reports `frame_share_pct`, its share of a 16.7 ms frame on this machine.
#include <benchmark/benchmark.h>

#include "FrameShare.h"

#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace isle {
namespace {

constexpr float kIslandHalf = 100;  // metres
constexpr int kStatics = 2000, kTriggers = 300, kMovers = 300;
constexpr int kTerrainCells = 100;  // per side, two triangles each


float Ground(float x, float z) { return 0.8f * std::sin(x * 0.11f) * std::cos(z * 0.07f); }

BodyDesc Terrain(uint64_t key) {
  std::vector<Vec3> vertices;
  std::vector<uint32_t> indices;
  const float cell = 2 * kIslandHalf / kTerrainCells;
  for (int z = 0; z <= kTerrainCells; ++z)
    for (int x = 0; x <= kTerrainCells; ++x) {
      float wx = -kIslandHalf + x * cell, wz = -kIslandHalf + z * cell;
      vertices.push_back({wx, Ground(wx, wz), wz});
    }
  for (int z = 0; z < kTerrainCells; ++z)
    for (int x = 0; x < kTerrainCells; ++x) {
      uint32_t i = z * (kTerrainCells + 1) + x, row = kTerrainCells + 1;
      indices.insert(indices.end(), {i, i + row, i + 1, i + 1, i + row, i + row + 1});
    }
  BodyDesc terrain;
  terrain.shape = ShapeDesc::TriangleMesh(std::move(vertices), std::move(indices));
  terrain.layer = 8;
  terrain.isStatic = true;
  terrain.userKey = key;
  return terrain;
}

struct Island {
  Log log;
  PhysicsWorld world{log};
  std::vector<BodyId> movers;
  std::vector<Vec3> moverHomes;
  std::mt19937 rng{1234};

  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }

  Island() {
    log.SetQuiet(true);
    uint64_t key = 1;

    world.AddBody(Terrain(key++));

    for (int i = 0; i < kStatics; ++i) {  // trees, rocks, fences, buildings
      BodyDesc d;
      int pick = i % 4;
      if (pick == 0) d.shape = ShapeDesc::Capsule(0.4f, 3);
      else if (pick == 1) d.shape = ShapeDesc::Sphere(Uniform(0.4f, 1.2f));
      else d.shape = ShapeDesc::Box({Uniform(0.3f, 2), Uniform(0.5f, 2), Uniform(0.3f, 2)});
      float x = Uniform(-kIslandHalf, kIslandHalf), z = Uniform(-kIslandHalf, kIslandHalf);
      d.position = {x, Ground(x, z) + 0.5f, z};
      d.rotation = Quat::Euler(0, Uniform(0, 360), 0);
      d.layer = pick == 3 ? 8 : 9;
      d.isStatic = true;
      d.userKey = key++;
      world.AddBody(d);
    }
    for (int i = 0; i < kTriggers; ++i) {  // pickups, building zones, quest areas
      BodyDesc d;
      d.shape = i % 2 ? ShapeDesc::Sphere(Uniform(1, 3)) : ShapeDesc::Box({2, 1, 2});
      float x = Uniform(-kIslandHalf, kIslandHalf), z = Uniform(-kIslandHalf, kIslandHalf);
      d.position = {x, Ground(x, z) + 1, z};
      d.layer = 7;
      d.isTrigger = true;
      d.isStatic = true;
      d.userKey = key++;
      world.AddBody(d);
    }
    for (int i = 0; i < kMovers; ++i) {  // player, units, monsters: resting on the ground
      BodyDesc d;
      d.shape = ShapeDesc::Capsule(0.4f, 1.8f);
      d.centre = {0, 0.9f, 0};
      float x = Uniform(-kIslandHalf, kIslandHalf), z = Uniform(-kIslandHalf, kIslandHalf);
      d.position = {x, Ground(x, z) - 0.05f, z};
      d.hasRigidBody = true;
      d.userKey = key++;
      movers.push_back(world.AddBody(d));
      moverHomes.push_back(d.position);
    }
  }

  // Walks every mover a little along its own circle, one fixed step of 1/60 s.
  void MoveAll(int frame) {
    for (std::size_t i = 0; i < movers.size(); ++i) {
      float angle = (frame + static_cast<float>(i) * 7) * 0.02f;
      Vec3 home = moverHomes[i];
      float x = home.x + 6 * std::cos(angle), z = home.z + 6 * std::sin(angle);
      world.SetPose(movers[i], {x, Ground(x, z) - 0.05f, z}, Quat::Euler(0, angle * 57.3f, 0));
    }
  }
};

void BM_StepWithMovingBodies(benchmark::State& state) {
  Island island;
  int frame = 0;
  island.MoveAll(frame);
  island.world.Step();  // the first step creates every pair; measure steady frames
  std::size_t events = 0;
  FrameShare share(state);  // sets frame_share_pct when the function returns
  for (auto _ : state) {
    island.MoveAll(++frame);
    island.world.Step();
    events += island.world.Events().size();
  }
  state.counters["events_per_step"] =
      benchmark::Counter(static_cast<double>(events), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StepWithMovingBodies)->Unit(benchmark::kMillisecond);

void BM_OverlapSphereQueries(benchmark::State& state) {
  Island island;
  island.world.Step();
  std::vector<Vec3> centres;
  for (int i = 0; i < 1000; ++i) {
    float x = island.Uniform(-kIslandHalf, kIslandHalf), z = island.Uniform(-kIslandHalf, kIslandHalf);
    centres.push_back({x, Ground(x, z) + 1, z});
  }
  std::vector<uint64_t> keys;
  keys.reserve(64);
  std::size_t found = 0;
  FrameShare share(state);  // sets frame_share_pct when the function returns
  for (auto _ : state) {
    for (std::size_t i = 0; i < centres.size(); ++i) {
      // Half look for nearby triggers, half for surfaces and obstacles, as the game does.
      bool triggers = i % 2 == 0;
      island.world.OverlapSphere(centres[i], 3, triggers ? 128u : 768u, triggers, keys);
      found += keys.size();
    }
    benchmark::DoNotOptimize(keys.data());
  }
  state.counters["found_per_query"] =
      benchmark::Counter(static_cast<double>(found) / 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OverlapSphereQueries)->Unit(benchmark::kMillisecond);

void BM_CameraRaycasts(benchmark::State& state) {
  Island island;
  std::vector<Vec3> targets;
  for (int i = 0; i < 1000; ++i)
    targets.push_back({island.Uniform(-kIslandHalf, kIslandHalf), 0,
                       island.Uniform(-kIslandHalf, kIslandHalf)});
  std::size_t hits = 0;
  FrameShare share(state);  // sets frame_share_pct when the function returns
  for (auto _ : state) {
    for (Vec3 t : targets) {
      Vec3 eye = t + Vec3{0, 25, -20};
      hits += island.world.Raycast(eye, t - eye, 60, 768u, false).has_value();
    }
  }
  state.counters["hit_share"] =
      benchmark::Counter(static_cast<double>(hits) / 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CameraRaycasts)->Unit(benchmark::kMillisecond);

// Box trigger zones with a kinematic rigid body sunk into the terrain, as buildings and clouds
// carry them, with movers walking through them. Argument 1 reuses the zone-terrain answers
// while the zones stand still (the world's default), 0 runs the narrowphase every step.
void BM_BoxTriggersOverTerrain(benchmark::State& state) {
  Log log;
  log.SetQuiet(true);
  PhysicsWorld world(log);
  world.SetMeshTouchReuse(state.range(0) != 0);
  std::mt19937 rng{99};
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  uint64_t key = 1;
  world.AddBody(Terrain(key++));
  for (int i = 0; i < 20; ++i) {
    BodyDesc d;
    d.shape = ShapeDesc::Box({uniform(2, 6), uniform(1, 3), uniform(2, 6)});
    float x = uniform(-kIslandHalf, kIslandHalf), z = uniform(-kIslandHalf, kIslandHalf);
    d.position = {x, Ground(x, z) + 0.5f, z};
    d.rotation = Quat::Euler(0, uniform(0, 360), 0);
    d.layer = 7;
    d.isTrigger = true;
    d.hasRigidBody = true;
    d.userKey = key++;
    world.AddBody(d);
  }
  std::vector<BodyId> movers;
  std::vector<Vec3> homes;
  for (int i = 0; i < 30; ++i) {
    BodyDesc d;
    d.shape = ShapeDesc::Capsule(0.4f, 1.8f);
    d.centre = {0, 0.9f, 0};
    float x = uniform(-kIslandHalf, kIslandHalf), z = uniform(-kIslandHalf, kIslandHalf);
    d.position = {x, Ground(x, z) - 0.05f, z};
    d.hasRigidBody = true;
    d.userKey = key++;
    movers.push_back(world.AddBody(d));
    homes.push_back(d.position);
  }
  int frame = 0;
  std::size_t events = 0;
  world.Step();
  FrameShare share(state);  // sets frame_share_pct when the function returns
  for (auto _ : state) {
    ++frame;
    for (std::size_t i = 0; i < movers.size(); ++i) {
      float angle = (frame + static_cast<float>(i) * 7) * 0.02f;
      float x = homes[i].x + 6 * std::cos(angle), z = homes[i].z + 6 * std::sin(angle);
      world.SetPose(movers[i], {x, Ground(x, z) - 0.05f, z}, {});
    }
    world.Step();
    events += world.Events().size();
  }
  state.counters["events_per_step"] =
      benchmark::Counter(static_cast<double>(events), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BoxTriggersOverTerrain)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace isle

BENCHMARK_MAIN();
