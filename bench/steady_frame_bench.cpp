// A steady idle frame of Map_1 without the bot: after a warm-up, how many heap allocations a
// frame makes (the contract is none) and the game-only tick's median and 99th percentile —
// as a windowed run plays it (the UI draw list rebuilt every frame; argument 1) and as a
// headless one (built only on demand; argument 0).
//
//   build/bench/bench_steady_frame_bench
#include <benchmark/benchmark.h>

#include "CountingAllocator.h"
#include "FrameShare.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "game_registration.h"
#include "platform/core/Game.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/ui/UISystem.h"

namespace isle {
namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr int kWarmUpFrames = 600;   // 10 game seconds: the level's start-up sequences are done
constexpr int kMeasuredFrames = 600;

void BM_IdleMap1Frame(benchmark::State& state) {
  std::vector<double> frameSeconds;
  long allocations = 0;
  for (auto _ : state) {
    Game game;
    game.log().SetQuiet(true);
    RegisterGameTypes(game.types());
    game.random().Reseed(1);
    if (!game.scenes().LoadNow("Map_1")) {
      state.SkipWithError("Map_1 does not load");
      return;
    }
    if (UISystem* ui = game.GetSystem<UISystem>()) ui->SetDrawListEachFrame(state.range(0) != 0);
    for (int i = 0; i < kWarmUpFrames; ++i) {
      Input::Of(game).BeginFrame();
      game.Frame(kStep);
    }
    frameSeconds.clear();
    frameSeconds.reserve(kMeasuredFrames);
    const long before = g_allocations.load();
    double wall = 0;
    for (int i = 0; i < kMeasuredFrames; ++i) {
      auto t0 = std::chrono::steady_clock::now();
      Input::Of(game).BeginFrame();
      game.Frame(kStep);
      double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      frameSeconds.push_back(s);
      wall += s;
    }
    // The push_back above never allocates (reserved), so the count is the game's own.
    allocations = g_allocations.load() - before;
    state.SetIterationTime(wall);
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / kMeasuredFrames;
  ReportFrameTimes(state, frameSeconds, "tick");
}
BENCHMARK(BM_IdleMap1Frame)->ArgName("windowed")->Arg(1)->Arg(0)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace isle

BENCHMARK_MAIN();
