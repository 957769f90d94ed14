// Preference store costs: one save of 50 changed keys on a real file (WAL, synchronous=FULL),
// and the kill loop (child commits, SIGKILL, reopen, check) as a longer stress run.
// ISLE_STORE_KILLS sets the number of kills of the stress run (default 1000).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../tests/platform/store_kill_loop.h"
#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

// A scratch folder for one benchmark, removed when it ends.
struct ScratchFolder {
  explicit ScratchFolder(const std::string& name)
      : dir(fs::temp_directory_path() / ("isle_bench_" + name + "_" + std::to_string(::getpid()))) {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~ScratchFolder() { fs::remove_all(dir); }
  std::string File(const std::string& name) const { return (dir / name).string(); }
  fs::path dir;
};

void BM_SaveFiftyDirtyKeys(benchmark::State& state) {
  ScratchFolder folder("save50");
  isle::Log log;
  auto store = isle::PreferenceStore::OpenFile(folder.File("prefs.db"), log);
  int round = 0;
  for (auto _ : state) {
    ++round;
    for (int k = 0; k < 50; ++k) {
      if (k % 2 == 0)
        store->SetInt("int" + std::to_string(k), round + k);
      else
        store->SetString("text" + std::to_string(k), "value " + std::to_string(round + k));
    }
    if (isle::StoreStatus status = store->Save(); !status) {
      state.SkipWithError(status.message.c_str());
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_SaveFiftyDirtyKeys)->Unit(benchmark::kMillisecond);

void BM_KillLoop(benchmark::State& state) {
  int kills = 1000;
  if (const char* env = std::getenv("ISLE_STORE_KILLS")) kills = std::max(1, std::atoi(env));
  uint32_t seed = 1;
  for (auto _ : state) {
    ScratchFolder folder("kill");
    isle::store_kill::KillLoopOptions options;
    options.path = folder.File("prefs.db");
    options.kills = kills;
    options.seed = seed++;
    isle::store_kill::KillLoopResult result = isle::store_kill::RunKillLoop(options);
    if (!result.violations.empty()) {
      state.SkipWithError(result.violations.front().c_str());
      break;
    }
    state.counters["kills"] = result.kills;
    state.counters["commits"] = result.finalCounter;
    state.counters["committed_unreported"] = result.committedUnreported;
  }
}
BENCHMARK(BM_KillLoop)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
