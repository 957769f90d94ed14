// Cost of physics as game code sees it: colliders on scene objects mirrored into the collision
// world. 2,000 static boxes, 300 triggers and 300 moving bodies on a 200 x 200 m island; the
// movers move every frame. Each result reports `frame_share_pct`, its share of a 16.7 ms frame.
#include <benchmark/benchmark.h>

#include "FrameShare.h"

#include <chrono>
#include <random>
#include <vector>

#include "platform/core/Game.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"

namespace isle {
namespace {

constexpr double kStep = 1.0 / 60.0;


struct Scene {
  Game game;
  std::vector<Transform*> movers;
  std::mt19937 rng{99};
  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }

  Scene() {
    game.log().SetQuiet(true);
    game.SetFixedDeltaTime(static_cast<float>(kStep));
    for (int i = 0; i < 2000; ++i) {
      GameObject& o = game.CreateObject("static");
      o.SetLayer(9);
      o.transform().SetPosition({Uniform(-100, 100), 0, Uniform(-100, 100)});
      o.AddComponent<BoxCollider>().SetSize({1, 2, 1});
    }
    for (int i = 0; i < 300; ++i) {
      GameObject& o = game.CreateObject("trigger");
      o.SetLayer(7);
      o.transform().SetPosition({Uniform(-100, 100), 0, Uniform(-100, 100)});
      auto& s = o.AddComponent<SphereCollider>();
      s.SetRadius(1.5f);
      s.SetTrigger(true);
    }
    for (int i = 0; i < 300; ++i) {
      GameObject& o = game.CreateObject("mover");
      o.transform().SetPosition({Uniform(-100, 100), 0, Uniform(-100, 100)});
      o.AddComponent<Rigidbody>();
      o.AddComponent<CapsuleCollider>();
      movers.push_back(&o.transform());
    }
    game.Frame(kStep);
  }

  void MoveAll(int frame) {
    float dx = (frame % 2 ? 0.05f : -0.05f);
    for (Transform* t : movers) t->Translate({dx, 0, 0});
  }
};

void BM_FrameWithMovedBodies(benchmark::State& state) {
  Scene scene;
  int frame = 0;
  FrameShare share(state);
  for (auto _ : state) {
    scene.MoveAll(++frame);
    scene.game.Frame(kStep);
  }
}
BENCHMARK(BM_FrameWithMovedBodies)->Unit(benchmark::kMicrosecond);

void BM_ThousandOverlapsAfterAMove(benchmark::State& state) {
  Scene scene;
  PhysicsSystem& physics = PhysicsSystem::Of(scene.game);
  std::vector<Collider*> found;
  std::vector<Vec3> centres;
  for (int i = 0; i < 1000; ++i) centres.push_back({scene.Uniform(-100, 100), 0, scene.Uniform(-100, 100)});
  int frame = 0;
  size_t total = 0;
  FrameShare share(state);
  for (auto _ : state) {
    scene.MoveAll(++frame);  // the first query syncs the moved bodies
    for (Vec3 c : centres) {
      physics.OverlapSphere(c, 3, 1u << 7, QueryTriggers::Collide, found);
      total += found.size();
    }
  }
  benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_ThousandOverlapsAfterAMove)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace isle

BENCHMARK_MAIN();
