// The game-event hub: one raise of a kill heard at all six ranks. The `allocs` counter is the
// number of heap allocations per raise, which must stay 0.
#include <benchmark/benchmark.h>

#include "CountingAllocator.h"


#include "frame/base/GameEvents.h"
#include "platform/core/Game.h"
#include "platform/core/GameObject.h"

namespace isle {
namespace {

class Counter : public Component {
 public:
  int heard = 0;
  void OnUnitKilled(const UnitKilled& e) { heard += e.mobTier; }
};

void BM_RaiseKillToSixListeners(benchmark::State& state) {
  Game game;
  GameEvents& events = GameEvents::Of(game);
  constexpr GameEventRank ranks[] = {GameEventRank::Statistics, GameEventRank::Ads,   GameEventRank::Analytics,
                                     GameEventRank::Quests,     GameEventRank::Cards, GameEventRank::CameraShake};
  Counter* last = nullptr;
  for (GameEventRank rank : ranks) {
    last = &game.CreateObject("Listener").AddComponent<Counter>();
    events.Subscribe<&Counter::OnUnitKilled>(rank, *last);
  }
  const UnitKilled kill{.raiser = "Orc", .position = {1, 0, 2}, .mobTier = 1, .hardTier = false};
  const long before = g_allocations.load();
  for (auto _ : state) {
    events.Raise(game.log(), kill);
    benchmark::DoNotOptimize(last->heard);
  }
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(g_allocations.load() - before) /
                                                static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RaiseKillToSixListeners);

}  // namespace
}  // namespace isle

BENCHMARK_MAIN();
