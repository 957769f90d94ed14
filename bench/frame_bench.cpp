// The frame loop's own cost: one frame over many objects with one per-frame component each,
// and resuming many waiting timed sequences. Reported per object (ns). Also component lookup
// by type on an object with several components.
#include <benchmark/benchmark.h>

#include "platform/core/Game.h"

namespace isle {
namespace {

struct Spin : Component {
  float angle = 0;
  void Update() override { angle += game().time().deltaTime; }
};

void BM_FrameWithPerFrameComponents(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Game game;
  for (int i = 0; i < n; ++i) game.CreateObject("O").AddComponent<Spin>();
  game.Frame(1.0 / 60);  // start-of-play steps
  for (auto _ : state) game.Frame(1.0 / 60);
  state.counters["ns_per_object"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithPerFrameComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

struct Waiter : Component {
  int resumed = 0;
  Sequence Loop() {
    for (;;) {
      co_await WaitFrames(1);
      ++resumed;
    }
  }
};

void BM_ResumeWaitingSequences(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Game game;
  std::vector<Waiter*> waiters;
  for (int i = 0; i < n; ++i) {
    Waiter& w = game.CreateObject("W").AddComponent<Waiter>();
    waiters.push_back(&w);
  }
  game.Frame(1.0 / 60);
  for (Waiter* w : waiters) w->StartSequence(w->Loop());
  for (auto _ : state) game.Frame(1.0 / 60);
  state.counters["ns_per_sequence"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ResumeWaitingSequences)->Arg(10000)->Unit(benchmark::kMicrosecond);

struct PartA : Component {};
struct PartB : Component {};
struct PartC : Component {};
struct Face : Component {};
struct FaceImpl : Face {};
struct Missing : Component {};

GameObject& SeveralParts(Game& game) {
  GameObject& o = game.CreateObject("Parts");
  o.AddComponent<PartA>();
  o.AddComponent<PartB>();
  o.AddComponent<PartC>();
  o.AddComponent<Spin>();
  o.AddComponent<FaceImpl>();
  return o;
}

// The last component found through its base type, and a miss over every component.
void BM_GetComponentOfBaseType(benchmark::State& state) {
  Game game;
  GameObject& o = SeveralParts(game);
  for (auto _ : state) benchmark::DoNotOptimize(o.GetComponent<Face>());
}
BENCHMARK(BM_GetComponentOfBaseType);

// The same search as a plain cast over the components (the lookup before type ids), for scale.
void BM_GetComponentOfBaseTypeByCast(benchmark::State& state) {
  Game game;
  GameObject& o = SeveralParts(game);
  for (auto _ : state) {
    Face* found = nullptr;
    for (const auto& c : o.components())
      if ((found = dynamic_cast<Face*>(c.get()))) break;
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_GetComponentOfBaseTypeByCast);

void BM_GetComponentMissing(benchmark::State& state) {
  Game game;
  GameObject& o = SeveralParts(game);
  for (auto _ : state) benchmark::DoNotOptimize(o.GetComponent<Missing>());
}
BENCHMARK(BM_GetComponentMissing);

void BM_GetComponentsIntoBuffer(benchmark::State& state) {
  Game game;
  GameObject& o = SeveralParts(game);
  std::vector<Component*> out;
  for (auto _ : state) {
    o.GetComponents(out);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_GetComponentsIntoBuffer);

}  // namespace
}  // namespace isle

BENCHMARK_MAIN();
