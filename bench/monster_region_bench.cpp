// The monster region of Map_1 in a fight: the wood behind the last cloud switched on, the
// character standing in the middle of it and every monster of the region woken to chase it
// (those too far from their posts give up and walk home, as in play). The character is
// immortal and its automatic attack fights back, so monsters die, sink and revive on the way.
// Argument: copies of each placed monster (1 as the level has them, 3 for a crowd). Reports the
// game tick's median and 99th percentile as a share of a 16.7 ms frame, and how many monsters
// were alive and awake at the end.
//
//   build/bench/bench_monster_region_bench
#include <benchmark/benchmark.h>

#include "FrameShare.h"

#include <chrono>
#include <vector>

#include "game_registration.h"
#include "platform/core/Game.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "units/UnitAIModule.h"
#include "units/UnitBase.h"

namespace isle {
namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr int kLoadFrames = 60;       // the level's start-up
constexpr int kWarmUpFrames = 120;    // the monsters run in from their posts
constexpr int kMeasuredFrames = 1200;  // 20 game seconds of fighting
// The middle of the wood, between the goblins' patrol and their camp.
constexpr Vec3 kFightSpot{29.0f, 0.0f, 21.0f};

void Tick(Game& game) {
  Input::Of(game).BeginFrame();
  game.Frame(kStep);
}

void BM_MonsterRegionFight(benchmark::State& state) {
  const int copies = static_cast<int>(state.range(0));
  std::vector<double> frameSeconds;
  int alive = 0, awake = 0, monsters = 0;
  for (auto _ : state) {
    Game game;
    game.log().SetQuiet(true);
    RegisterGameTypes(game.types());
    game.random().Reseed(1);
    if (!game.scenes().LoadNow("Map_1")) {
      state.SkipWithError("Map_1 does not load");
      return;
    }
    for (int i = 0; i < kLoadFrames; ++i) Tick(game);
    GameObject* level = game.Find("Level");
    Transform* region = level ? level->transform().Find("Beyond") : nullptr;
    GameObject* player = game.Find("Player");
    UnitBase* hero = player ? player->GetComponent<UnitBase>() : nullptr;
    if (!region || !hero) {
      state.SkipWithError("Map_1 has no monster region or no player");
      return;
    }
    std::vector<UnitAIModule*> placed;
    placed = region->gameObject().GetComponentsInChildren<UnitAIModule>(true);
    for (UnitAIModule* ai : placed)
      for (int c = 1; c < copies; ++c) {
        Transform& t = ai->transform();
        game.Instantiate(ai->gameObject(), t.position() + Vec3{0.8f * c, 0, 0.5f * c}, t.rotation(), region);
      }
    region->gameObject().SetActive(true);
    Vec3 spot = kFightSpot;
    spot.y = placed.empty() ? player->transform().position().y : placed.front()->transform().position().y + 0.5f;
    player->transform().SetPosition(spot);
    Tick(game);
    std::vector<UnitAIModule*> all;
    all = region->gameObject().GetComponentsInChildren<UnitAIModule>();
    for (UnitAIModule* ai : all) ai->Chase(hero);
    for (int i = 0; i < kWarmUpFrames; ++i) Tick(game);

    frameSeconds.clear();
    frameSeconds.reserve(kMeasuredFrames);
    double wall = 0;
    for (int i = 0; i < kMeasuredFrames; ++i) {
      auto t0 = std::chrono::steady_clock::now();
      Tick(game);
      double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      frameSeconds.push_back(s);
      wall += s;
    }
    state.SetIterationTime(wall);
    all.clear();
    all = region->gameObject().GetComponentsInChildren<UnitAIModule>();
    monsters = static_cast<int>(all.size());
    alive = awake = 0;
    for (UnitAIModule* ai : all) {
      const UnitBase* u = ai->unitBase.get();
      alive += u && u->IsAlive();
      awake += ai->aiState == UnitAIState::Chase || ai->aiState == UnitAIState::Attack;
    }
  }
  state.counters["monsters"] = monsters;
  state.counters["alive_at_end"] = alive;
  state.counters["fighting_at_end"] = awake;
  ReportFrameTimes(state, frameSeconds, "tick");
}
BENCHMARK(BM_MonsterRegionFight)->ArgName("copies")->Arg(1)->Arg(3)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace isle

BENCHMARK_MAIN();
