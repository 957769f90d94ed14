// A steady frame allocates nothing: Map_1 loaded, warmed up for ten game seconds with nobody at
// the controls, then a further stretch of frames must not touch the heap at all; the same for a
// small field of monsters going about their states. This program
// replaces the global allocation functions to count (and, for the report, to remember where)
// every allocation made while the count is armed; it is built only without the sanitizers,
// which bring their own allocator.
#include <gtest/gtest.h>

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <map>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "game_registration.h"
#include "platform/core/Game.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/services/LocalAds.h"
#include "../units/unit_ai_fixture.h"

namespace {

// Where the armed allocations came from: raw return addresses, filled by the allocation
// functions themselves, so nothing here may allocate.
constexpr int kKeptTraces = 4096;
constexpr int kTraceDepth = 10;
struct Trace {
  void* frames[kTraceDepth];
  int depth;
};
Trace g_traces[kKeptTraces];
std::atomic<int> g_traceCount{0};
std::atomic<long> g_allocations{0};
std::atomic<bool> g_armed{false};
thread_local bool t_inTrace = false;

void Note() {
  if (!g_armed.load(std::memory_order_relaxed)) return;
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (t_inTrace) return;
  int slot = g_traceCount.fetch_add(1);
  if (slot >= kKeptTraces) return;
  t_inTrace = true;
  g_traces[slot].depth = backtrace(g_traces[slot].frames, kTraceDepth);
  t_inTrace = false;
}

void* Allocate(std::size_t size) {
  Note();
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
  Note();
  std::size_t a = static_cast<std::size_t>(align);
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}

std::string Describe(void* address) {
  Dl_info info{};
  if (!dladdr(address, &info) || !info.dli_sname) {
    std::ostringstream out;
    out << address;
    return out.str();
  }
  int status = 0;
  char* readable = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
  std::string name = status == 0 && readable ? readable : info.dli_sname;
  std::free(readable);
  if (name.size() > 160) name = name.substr(0, 160) + "…";
  return name;
}

// The allocating call sites, grouped by their innermost callers, most frequent first.
std::string Report() {
  constexpr int kKey = 5;  // frames that tell two sites apart
  int kept = std::min(g_traceCount.load(), kKeptTraces);
  std::map<std::vector<void*>, int> sites;
  for (int i = 0; i < kept; ++i) {
    const Trace& t = g_traces[i];
    std::vector<void*> key(t.frames + 1, t.frames + std::min(t.depth, kKey + 1));
    ++sites[key];
  }
  std::vector<std::pair<int, std::vector<void*>>> ranked;
  for (auto& [key, count] : sites) ranked.emplace_back(count, key);
  std::sort(ranked.begin(), ranked.end(), [](auto& a, auto& b) { return a.first > b.first; });
  std::ostringstream out;
  for (auto& [count, key] : ranked) {
    out << count << " x\n";
    for (void* frame : key) out << "    " << Describe(frame) << "\n";
  }
  return out.str();
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  Note();
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  Note();
  return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace isle {
namespace {

constexpr double kStep = 1.0 / 60.0;

TEST(SteadyFrame, AnIdleFrameOfMap1AllocatesNothing) {
  Game game;
  game.log().SetQuiet(true);
  RegisterGameTypes(game.types());
  game.random().Reseed(1);
  ASSERT_TRUE(game.scenes().LoadNow("Map_1"));
  // Ten game seconds: the opening sequences have run, every list has grown to the level's size.
  for (int i = 0; i < 600; ++i) {
    Input::Of(game).BeginFrame();
    game.Frame(kStep);
  }
  g_allocations = 0;
  g_traceCount = 0;
  g_armed = true;
  for (int i = 0; i < 300; ++i) {
    Input::Of(game).BeginFrame();
    game.Frame(kStep);
  }
  g_armed = false;
  EXPECT_EQ(g_allocations.load(), 0) << "over 300 idle frames; where the first ones came from:\n" << Report();
}

TEST(SteadyFrame, AnIdleFrameOfMap1WithLoadedAdsAndABannerAllocatesNothing) {
  Game game;
  game.log().SetQuiet(true);
  RegisterGameTypes(game.types());
  game.random().Reseed(1);
  game.prefs().SetInt("activateBanner", 1);
  AdsSystem::Of(game).SetService(std::make_unique<LocalAds>(game));
  ASSERT_TRUE(game.scenes().LoadNow("Map_1"));
  for (int i = 0; i < 600; ++i) {
    Input::Of(game).BeginFrame();
    game.Frame(kStep);
  }
  auto& ads = static_cast<LocalAds&>(AdsSystem::Of(game).service());
  ASSERT_TRUE(ads.BannerVisible());
  g_allocations = 0;
  g_traceCount = 0;
  g_armed = true;
  for (int i = 0; i < 300; ++i) {
    Input::Of(game).BeginFrame();
    game.Frame(kStep);
  }
  g_armed = false;
  EXPECT_EQ(g_allocations.load(), 0) << "over 300 idle frames; where the first ones came from:\n" << Report();
}

// The character walking up and down the beach on the grass, inside one ambience zone: its
// foot detector stays on the terrain and every step of the walk plays a footstep.
TEST(SteadyFrame, WalkingOnTheGrassOfMap1AllocatesNothing) {
  Game game;
  game.log().SetQuiet(true);
  RegisterGameTypes(game.types());
  game.random().Reseed(1);
  game.prefs().SetInt("playerWasChosen", 1);
  ASSERT_TRUE(game.scenes().LoadNow("Map_1"));
  int frame = 0;
  int framesWithAStep = 0;
  // Forty frames north, forty south, the keys swapped in one frame so the character never stands.
  auto walk = [&](int frames) {
    for (int i = 0; i < frames; ++i, ++frame) {
      Input& input = Input::Of(game);
      input.BeginFrame();
      if (frame % 80 == 0) {
        input.KeyUp(Key::S);
        input.KeyDown(Key::W);
      } else if (frame % 80 == 40) {
        input.KeyUp(Key::W);
        input.KeyDown(Key::S);
      }
      game.Frame(kStep);
      if (const AudioManager* audio = AudioManager::instance(game))
        if (const AudioSource* step = audio->Source("steps_grass"); step && step->isPlaying()) ++framesWithAStep;
    }
  };
  for (int i = 0; i < 600; ++i) {
    Input::Of(game).BeginFrame();
    game.Frame(kStep);
  }
  walk(240);  // the footstep's clip is made at its first play
  g_allocations = 0;
  g_traceCount = 0;
  g_armed = true;
  framesWithAStep = 0;
  walk(320);
  g_armed = false;
  EXPECT_GT(framesWithAStep, 40) << "the walk's animation events play the grass footsteps";
  EXPECT_EQ(g_allocations.load(), 0) << "over 320 walking frames; where the first ones came from:\n" << Report();
}

// Monsters at their daily work: one asleep beside a friend (its searches find and drop him),
// one on a patrol, one standing by the object it follows, one striking an enemy again and again.
class MonsterFrame : public unit_test::UnitWorld {};

TEST_F(MonsterFrame, SleepingPatrollingFollowingAndFightingMonstersAllocateNothing) {
  Monster({-10, 0, -10}, [](UnitAIModule& ai, UnitBase&) { ai.aiBaseState = UnitAIBaseState::Sleep; }, {}, "Sleeper");
  Hero({-10, 0, -9}, UnitTeam::Enemy, "Friend");
  GameObject& a = Point({8, 0, -10}, "A");
  GameObject& b = Point({12, 0, -10}, "B");
  Monster({10, 0, -10}, [&](UnitAIModule& ai, UnitBase&) {
    ai.aiBaseState = UnitAIBaseState::Patrol;
    ai.patrolPoints->assign({&a, &b});
  }, {}, "Patroller");
  GameObject& leader = Point({-10, 0, 12}, "Leader");
  Monster({-10, 0, 10}, [&](UnitAIModule& ai, UnitBase&) {
    ai.aiBaseState = UnitAIBaseState::Follow;
    ai.followTarget = &leader;
  }, {}, "Follower");
  UnitAIModule& fighter = Monster({10, 0, 10}, {}, {}, "Fighter");
  Hero({12, 0, 10});
  Seconds(10);
  ASSERT_TRUE(fighter.aiState == UnitAIState::Attack || fighter.aiState == UnitAIState::Chase);

  g_allocations = 0;
  g_traceCount = 0;
  g_armed = true;
  Frames(300);
  g_armed = false;
  EXPECT_EQ(g_allocations.load(), 0) << "over 300 frames; where the first ones came from:\n" << Report();
}

}  // namespace
}  // namespace isle
