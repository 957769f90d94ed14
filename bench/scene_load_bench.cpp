// Loading scene files: the parse alone and the whole load (parse, build, fields) of generated
// scenes at N and 4N objects, a scene of chains of objects at depth 4 and depth 32, one object
// of many members, and the shipped main level. A load whose cost is linear in its file shows
// the same time and the same bytes per object at every size and depth; each result carries
//   per_object    time per object,
//   peak_B/obj    the most memory the load held at once, per object (counted here),
//   allocs/obj    allocations per object.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "game_registration.h"
#include "platform/core/Game.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"
#include "platform/data/Json.h"

// A global allocator that keeps the bytes in use and their peak (malloc_usable_size gives the
// size of each block back on free), and the count of allocations.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<long> g_allocations{0};
std::atomic<long> g_inUse{0};
std::atomic<long> g_peak{0};

void* Allocate(std::size_t size) {
  void* p = std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  long now = g_inUse.fetch_add(static_cast<long>(malloc_usable_size(p)), std::memory_order_relaxed) +
             static_cast<long>(malloc_usable_size(p));
  long peak = g_peak.load(std::memory_order_relaxed);
  while (now > peak && !g_peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
  }
  return p;
}

void Release(void* p) {
  if (!p) return;
  g_inUse.fetch_sub(static_cast<long>(malloc_usable_size(p)), std::memory_order_relaxed);
  std::free(p);
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }

namespace isle {
namespace {

struct Mover : Component {
  float speed = 1;
  int steps = 0;
  Vec3 offset;
  static void Describe(FieldList<Mover>& f) {
    f.Add("speed", &Mover::speed).Add("steps", &Mover::steps).Add("offset", &Mover::offset);
  }
};

std::string ObjectText(int i, const std::string& children = {}) {
  std::string o = R"({"name": "O)" + std::to_string(i) +
                  R"(", "position": {"x": 1.5, "y": 0, "z": -2}, "components": [{"type": "Mover", "fields": )"
                  R"({"speed": 2.5, "steps": 3, "offset": {"x": 0, "y": 1, "z": 0}}}])";
  if (!children.empty()) o += R"(, "children": [)" + children + "]";
  return o + "}";
}

// `count` root objects, each with one component and its fields.
std::string WideScene(int count) {
  std::string text = R"({"objects": [)";
  for (int i = 0; i < count; ++i) text += (i ? "," : "") + ObjectText(i);
  return text + "]}";
}

// Chains of `depth` objects, each the only child of the one before, about `objects` in all.
std::string ChainScene(int objects, int depth) {
  std::string text = R"({"objects": [)";
  for (int c = 0; c < objects / depth; ++c) {
    std::string chain;
    for (int d = depth - 1; d >= 0; --d) chain = ObjectText(c * depth + d, chain);
    text += (c ? "," : "") + chain;
  }
  return text + "]}";
}

// Runs `body` once per iteration with the allocation counters reset, and reports per object.
template <class Body>
void Measure(benchmark::State& state, double objects, Body body) {
  long allocations = 0, peakBytes = 0;
  for (auto _ : state) {
    long start = g_inUse.load();
    g_peak.store(start);
    long allocStart = g_allocations.load();
    body();
    peakBytes = g_peak.load() - start;
    allocations = g_allocations.load() - allocStart;
  }
  state.counters["per_object"] = benchmark::Counter(objects, benchmark::Counter::kIsIterationInvariantRate |
                                                                 benchmark::Counter::kInvert);
  state.counters["peak_B/obj"] = static_cast<double>(peakBytes) / objects;
  state.counters["allocs/obj"] = static_cast<double>(allocations) / objects;
}

void ParseWide(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string text = WideScene(n);
  Measure(state, n, [&] {
    JsonReadContext ctx(ReadMode::Strict, "Wide.json");
    auto doc = ParseJson(text, ctx);
    if (!doc) state.SkipWithError("the scene does not parse");
    benchmark::DoNotOptimize(doc);
  });
}
BENCHMARK(ParseWide)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond);

// One object of N members: a member's name is checked against the ones before it.
void ParseManyMembers(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::string text = "{";
  for (int i = 0; i < n; ++i) text += (i ? ",\"member" : "\"member") + std::to_string(i) + "\": " + std::to_string(i);
  text += "}";
  const ReadMode mode = state.range(1) ? ReadMode::Strict : ReadMode::Lenient;
  Measure(state, n, [&] {
    JsonReadContext ctx(mode, "Members.json");
    auto doc = ParseJson(text, ctx);
    if (!doc) state.SkipWithError("the text does not parse");
    benchmark::DoNotOptimize(doc);
  });
}
BENCHMARK(ParseManyMembers)->Args({20000, 1})->Args({80000, 1})->Args({20000, 0})->Args({80000, 0})
    ->Unit(benchmark::kMillisecond);

void LoadText(benchmark::State& state, const std::string& text, double objects) {
  Game game;
  game.log().SetQuiet(true);
  game.types().Register<Mover>("Mover");
  Measure(state, objects, [&] {
    if (!game.scenes().LoadFromText("Bench", text, "Bench.json")) state.SkipWithError(game.scenes().errors().front().c_str());
  });
}

void LoadWide(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  LoadText(state, WideScene(n), n);
}
BENCHMARK(LoadWide)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

// The same count of objects, in chains of depth 4 and of depth 32 (the deepest a file may nest).
void LoadChains(benchmark::State& state) {
  const int n = 20000;
  const int depth = static_cast<int>(state.range(0));
  LoadText(state, ChainScene(n, depth), n / depth * depth);
}
BENCHMARK(LoadChains)->Arg(4)->Arg(32)->Unit(benchmark::kMillisecond);

// The shipped main level with its templates, as the game loads it first (templates cached after
// the first iteration, as they are after the first load of a run).
void LoadMap1(benchmark::State& state) {
  Game game;
  game.log().SetQuiet(true);
  RegisterGameTypes(game.types());
  for (auto _ : state)
    if (!game.scenes().LoadNow("Map_1")) state.SkipWithError("Map_1 does not load");
}
BENCHMARK(LoadMap1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace isle

BENCHMARK_MAIN();
