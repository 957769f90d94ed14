// The game's own load: the autoplay bot playing Map_1 headless, as the end-to-end test does.
// Reports how many game seconds pass per wall second, and the median and 99th percentile of
// the per-frame simulation time with the share of a 16.7 ms frame the slow frames take.
//
//   build/bench/bench_autoplay_bench [--benchmark_filter=...]
// The game seconds played per run come from ISLE_AUTOPLAY_SECONDS (default 600).
#include <benchmark/benchmark.h>

#include "FrameShare.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "app/AutoplayBot.h"
#include "game_registration.h"
#include "platform/core/Game.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/services/Random.h"

namespace isle {
namespace {

double PlaySeconds() {
  const char* v = std::getenv("ISLE_AUTOPLAY_SECONDS");
  double s = v ? std::atof(v) : 0;
  return s > 0 ? s : 600;
}

void BM_AutoplayMap1(benchmark::State& state) {
  constexpr double kStep = 1.0 / 60.0;
  const int frames = static_cast<int>(PlaySeconds() / kStep);
  std::vector<double> frameSeconds;
  double wall = 0;
  size_t milestones = 0;
  for (auto _ : state) {
    Game game;
    game.log().SetQuiet(true);
    RegisterGameTypes(game.types());
    game.random().Reseed(1);
    if (!game.scenes().LoadNow("Map_1")) {
      state.SkipWithError("Map_1 does not load");
      return;
    }
    AutoplayBot bot(game, nullptr);
    frameSeconds.clear();
    frameSeconds.reserve(frames);
    auto runStart = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
      auto t0 = std::chrono::steady_clock::now();
      Input::Of(game).BeginFrame();
      bot.BeforeFrame(static_cast<float>(kStep));
      game.Frame(kStep);
      frameSeconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - runStart).count();
    milestones = bot.milestones().size();
    state.SetIterationTime(wall);
  }
  state.counters["game_s_per_wall_s"] = wall > 0 ? frames * kStep / wall : 0;
  ReportFrameTimes(state, frameSeconds, "frame");
  state.counters["milestones"] = static_cast<double>(milestones);
}
BENCHMARK(BM_AutoplayMap1)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace isle

BENCHMARK_MAIN();
