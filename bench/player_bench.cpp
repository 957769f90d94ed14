// The player's per-frame and per-choice costs: one stats composition (items and buffs as
// sources), one frame of buff count-down over many active buffs, and one gathering search among
// many resource objects around the character.
#include <benchmark/benchmark.h>

#include <memory>

#include "FrameShare.h"
#include "game_registration.h"
#include "items/PlayerItemModule.h"
#include "platform/core/Game.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "player/PlayerExperienceModule.h"
#include "player/PlayerGatherModule.h"
#include "player/PlayerStatsModule.h"
#include "resources/ResourceObjectBase.h"
#include "units/UnitBase.h"
#include "units/UnitBuff.h"

namespace isle {
namespace {

// Each benchmark builds its own small Game, adds the components it needs and creates FrameShare
// just before the loop, so the setup stays out of the measurement. The first two fill a buff
// module with the buffs made here, whose default and remaining times start out equal. They pass
// 1e9 seconds, about 31 years, so no buff runs out and the load stays constant. The third measures
// a search over a grid of objects.
std::shared_ptr<UnitBuff> Buff(float seconds) {
  auto b = std::make_shared<UnitBuff>();
  b->stackType = UnitBuffStackType::Stackable;
  b->timeDefault = b->timeLeft = seconds;
  b->bonusStats.attackDamage = 1;
  return b;
}

void BM_StatsComposition(benchmark::State& state) {
  Game game;
  game.log().SetQuiet(true);
  GameObject& p = game.CreateObject("Player");
  // The player stays inactive until its components are all added, so it becomes active with the
  // full set in place.
  p.SetActive(false);
  UnitBase& unit = p.AddComponent<UnitBase>();
  // Gives this source a non-zero bonus, as the next line does for the items, so that the
  // composition has real values to work on.
  p.AddComponent<PlayerExperienceModule>().bonusStatsFinal.health = 100;
  p.AddComponent<PlayerItemModule>().bonusStatsMultipliers.attackDamage = 0.2f;
  UnitBuffModule& buffs = p.AddComponent<UnitBuffModule>();
  PlayerStatsModule& stats = p.AddComponent<PlayerStatsModule>();
  p.SetActive(true);
  for (int i = 0; i < 8; ++i) buffs.AddBuff(Buff(1e9f));
  FrameShare share(state);
  for (auto _ : state) {
    stats.UpdateStats();
    benchmark::DoNotOptimize(unit.unitStatsCurrent);
  }
}
BENCHMARK(BM_StatsComposition);

void BM_BuffCountDownFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Game game;
  UnitBuffModule& buffs = game.CreateObject("Player").AddComponent<UnitBuffModule>();
  for (int i = 0; i < n; ++i) buffs.AddBuff(Buff(1e9f));
  // Runs one frame untimed, so that work done only on the first frame does not count.
  game.Frame(1.0 / 60);
  FrameShare share(state);
  // The time covers the whole Game::Frame, not the buff module alone.
  for (auto _ : state) game.Frame(1.0 / 60);
}
BENCHMARK(BM_BuffCountDownFrame)->Arg(64)->Unit(benchmark::kMicrosecond);

void BM_GatherSearch(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Game game;
  game.log().SetQuiet(true);
  RegisterGameTypes(game.types());
  GameObject& p = game.CreateObject("Player");
  p.SetActive(false);
  UnitBase& unit = p.AddComponent<UnitBase>();
  unit.unitStatsGatherDefault = {5, 2, 1, 5, 2, 1};
  PlayerGatherModule& gather = p.AddComponent<PlayerGatherModule>();
  p.SetActive(true);
  // Resource objects on a grid 1.5 m apart around the character.
  for (int i = 0; i < n; ++i) {
    GameObject& o = game.CreateObject("Tree");
    o.SetActive(false);
    // With 400 objects both indices run from -10 to 9, which gives -15 to 13.5 m on each axis;
    // object 210 lands on the origin. A larger count adds rows along z only.
    o.transform().SetPosition({(i % 20 - 10) * 1.5f, 0, (i / 20 - 10) * 1.5f});
    o.AddComponent<ResourceObjectBase>();
    o.AddComponent<Rigidbody>();
    // The layer, tag and trigger collider sit on a child, while the resource component and rigid
    // body are on its parent.
    GameObject& trigger = game.CreateObject("Trigger", &o.transform());
    trigger.SetLayer(7);
    trigger.SetTag("ResourceObject");
    trigger.AddComponent<SphereCollider>().SetTrigger(true);
    o.SetActive(true);
  }
  game.Frame(1.0 / 60);
  // Worked out once, outside the loop, so only the search and the distance check on its result are
  // timed.
  const float r = gather.CalculateMaxGatherRange();
  FrameShare share(state);
  for (auto _ : state) benchmark::DoNotOptimize(gather.CheckTargetsDistance(gather.FindTargets({0, r / 2, r / 2}, r)));
}
BENCHMARK(BM_GatherSearch)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace isle

BENCHMARK_MAIN();
