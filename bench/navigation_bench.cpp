// Navigation costs against a 60 Hz frame (16.7 ms): the full scan of a 256 x 256 m hilly
// terrain (and its slowest single Step, which is what a loading frame pays), and one crowd
// update with 50 and with 300 agents walking across it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>

#include "platform/core/Log.h"
#include "platform/navigation/NavMeshWorld.h"

namespace isle {
namespace {

// Both benchmarks build the same sine-wave terrain, hand it to a NavMeshWorld and time its calls
// with their own steady_clock, because the library's time column also takes in work around those
// calls. The scan benchmark makes a new world per iteration and steps it until the scan is done.
// The crowd benchmark builds the mesh once, places its agents, and then times one update per
// iteration. The frame shares are fractions, so 1.0 means a whole 60 Hz frame.
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr float kSize = 256;

NavGeometry HillyTerrain() {
  // 257 samples enclose 256 cells, so the ground spans 0 to 256 m and matches kSize; change the
  // two together.
  const int n = 257;  // 1 m spacing
  std::vector<float> heights(static_cast<std::size_t>(n) * n);
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) {
      const float x = static_cast<float>(c), z = static_cast<float>(r);
      heights[static_cast<std::size_t>(r) * n + c] =
          3.0f * std::sin(x / 23.0f) * std::cos(z / 31.0f) + 1.5f * std::sin(x / 11.0f + z / 17.0f);
    }
  NavGeometry g;
  g.AddHeightfield({0, 0, 0}, 1.0f, n, n, heights);
  return g;
}

/// Deterministic pseudo-random numbers in [0, 1).
struct Lcg {
  // The state wraps modulo 2^32. Next drops its low 8 bits, and the 24 left fit a float exactly,
  // so the largest result is 16777215 / 16777216, still below 1.
  std::uint32_t state;
  float Next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / 16777216.0f;
  }
};

void BM_FullScan(benchmark::State& state) {
  const NavGeometry terrain = HillyTerrain();
  Log log;
  log.SetQuiet(true);
  double worstStep = 0, total = 0;
  int tiles = 0, steps = 0;
  for (auto _ : state) {
    // A new world each time makes every iteration scan from nothing; the setup stays outside the
    // span that begins below.
    NavMeshWorld nav(log);
    nav.SetGeometry(terrain);
    const auto begin = std::chrono::steady_clock::now();
    NavScan scan = nav.BeginScan();
    tiles = scan.tileCount;
    steps = 0;
    for (;;) {
      const auto t0 = std::chrono::steady_clock::now();
      NavScanStep step = nav.Step();
      const double dt = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      worstStep = std::max(worstStep, dt);
      ++steps;
      // The check follows the step, so a scan that never started still ends the loop, after one
      // step.
      if (step.done || !scan.started) break;
    }
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    benchmark::DoNotOptimize(nav.IsReady());
  }
  const double perScan = total / static_cast<double>(state.iterations());
  state.counters["tiles"] = tiles;
  state.counters["steps"] = steps;
  state.counters["ms_per_tile"] = perScan * 1000.0 / std::max(1, tiles);
  state.counters["scan_frame_share"] = perScan / kFrameSeconds;
  state.counters["worst_step_ms"] = worstStep * 1000.0;
  state.counters["worst_step_frame_share"] = worstStep / kFrameSeconds;
}
BENCHMARK(BM_FullScan)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CrowdUpdate(benchmark::State& state) {
  const int agentCount = static_cast<int>(state.range(0));
  Log log;
  log.SetQuiet(true);
  NavMeshWorld nav(log);
  nav.SetGeometry(HillyTerrain());
  if (!nav.BuildAll()) {
    state.SkipWithError("scan failed");
    return;
  }
  Lcg rng{12345};
  // Keeps points 16 m inside the border, from 16 up to 240. Braces evaluate left to right, so x
  // takes the first draw and z the second, and each run repeats the same points.
  auto randomPoint = [&] { return Vec3{16 + rng.Next() * (kSize - 32), 0, 16 + rng.Next() * (kSize - 32)}; };
  std::vector<AgentId> agents;
  // A point that yields no agent is dropped and the next draw tried, so the crowd reaches exactly
  // agentCount.
  while (static_cast<int>(agents.size()) < agentCount)
    if (AgentId id = nav.AddAgent(randomPoint(), {})) agents.push_back(id);
  auto retarget = [&] {
    for (AgentId id : agents) nav.SetDestination(id, randomPoint());
  };
  retarget();
  nav.Update(1.0f / 60.0f);  // first path requests out of the way

  std::int64_t frame = 0;
  double total = 0;
  for (auto _ : state) {
    // New destinations every 5 s of game time, so agents keep walking and replanning.
    if (++frame % 300 == 0) retarget();
    // The clock starts after any retargeting, so frame_share leaves out the SetDestination calls
    // but includes the update that follows them.
    const auto t0 = std::chrono::steady_clock::now();
    nav.Update(1.0f / 60.0f);
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  const double perUpdate = total / static_cast<double>(state.iterations());
  state.counters["agents"] = agentCount;
  state.counters["frame_share"] = perUpdate / kFrameSeconds;
}
BENCHMARK(BM_CrowdUpdate)->Arg(50)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace isle

BENCHMARK_MAIN();
