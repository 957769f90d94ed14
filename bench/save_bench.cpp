// The level save at the size of the main level (40 buildings, 10 scripted characters, 20
// chests and 10 pickable buffs, a player with 12 resources and 10 skills): one save (collect,
// JSON, store write and the commit on a real file), one load (read, parse, apply), and the
// JSON alone, each with its share of a 16.7 ms frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "FrameShare.h"
#include "platform/core/Game.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/JsonRecord.h"
#include "save/level/GameLevelSave.h"
#include "frame/base/TagManager.h"
#include "save/GameStatistics.h"

namespace isle {
namespace {

namespace fs = std::filesystem;

// Simple components hold save records in memory and stand in for the game's buildings, characters,
// pickables and player. MainLevel fills them, registers each kind with GameLevelSave by component
// type and tag, and runs a few frames. The benchmarks then call Save or Load on that level, or
// take its collected data through JSON text and back. Each one puts its store in a scratch folder
// declared before the level, so the level is destroyed before the folder is deleted.
template <class R>
class Keeps : public Component {
 public:
  R data{};
  R GetSaveData() const { return data; }
  void SetSaveData(const R& d) { data = d; }
};
using BenchBuilding = Keeps<BuildingSaveData>;
using BenchCharacter = Keeps<NPSSaveData>;

// Its whole saved state is one bool, so it is registered through OfFlag, where the record-holding
// components use Of.
class BenchPickable : public Component {
 public:
  bool shown = true;
  bool GetSaveData() const { return shown; }
  void SetSaveData(bool s) { shown = s; }
};

class BenchPlayer : public Component {
 public:
  PlayerSaveData data;
  static BenchPlayer* Instanse(Game& game) { return game.Instance<BenchPlayer>(); }
  // Registers this component with the game, which is where Instanse looks it up.
  void Awake() override { game().RegisterInstance(*this); }
  PlayerSaveData GetSaveData() const { return data; }
  void SetSaveData(const PlayerSaveData& d) { data = d; }
};

// Owns a temporary directory for one benchmark. The process id in the name keeps runs going on at
// the same time apart, and the constructor clears leftovers so that the store starts empty.
struct ScratchFolder {
  explicit ScratchFolder(const std::string& name)
      : dir(fs::temp_directory_path() / ("isle_bench_" + name + "_" + std::to_string(::getpid()))) {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~ScratchFolder() { fs::remove_all(dir); }
  fs::path dir;
};

// The main level's worth of saveable objects, with non-trivial values everywhere.
struct MainLevel {
  Game game;
  // Both pointers refer to components created through game and are not freed here.
  GameLevelSave* save = nullptr;
  GameStatistics* statistics = nullptr;

  explicit MainLevel(const fs::path& store) {
    game.log().SetQuiet(true);
    // The store is set before any object is created, so the components start with the file-backed
    // preferences in place.
    game.SetPrefs(PreferenceStore::OpenFile(store.string(), game.log()));
    statistics = &game.CreateObject("Statistics").AddComponent<GameStatistics>();
    BenchPlayer& player = game.CreateObject("Player").AddComponent<BenchPlayer>();
    for (int i = 0; i < 12; ++i) player.data.resourcesStored.push_back({static_cast<ResourceType>(i), 100 * i + 7});
    // Ten skills share six type values, so types 0 to 3 appear twice; the values rise from 0.05 to
    // 0.5.
    for (int i = 0; i < 10; ++i)
      player.data.playerSkills.push_back({static_cast<PlayerSkillType>(i % 6), 0.05f * (i + 1),
                                          UnitStatsBonusType::Multiplier, PlayerSkillTooltipType::Percent});
    player.data.position = {12.345f, 0.678f, -9.1011f};
    player.data.playerExperience = 123.456f;

    GameObject& root = game.CreateObject("Level");
    // The explicit return type matters: without it the lambda would return a GameObject by value
    // instead of the object in the scene.
    auto child = [&](const std::string& name, const char* tag) -> GameObject& {
      GameObject& o = game.CreateObject(name, &root.transform());
      o.SetTag(tag);
      return o;
    };
    for (int i = 0; i < 40; ++i) {
      BenchBuilding& b = child("Building" + std::to_string(i), TagManager::TagBuilding).AddComponent<BenchBuilding>();
      b.data.gameObjectActive = true;
      b.data.position = {i * 1.37f, 0.25f, -i * 2.11f};
      b.data.rotation = {0, i * 9.5f, 0};
      b.data.scale = {1, 1, 1};
      b.data.startRequiredAmount = 300 + i;
      // The second entry varies by building: number 13 gets type 1 with amount 27.
      b.data.resourceRequirements = {{ResourceType::Oak, i}, {static_cast<ResourceType>(i % 12), 2 * i + 1},
                                     {ResourceType::GoldCoin, 50}};
      b.data.buildingState = static_cast<BuildingState>(i % 4);
      b.data.buildingTier = i % 3;
    }
    for (int i = 0; i < 10; ++i) {
      BenchCharacter& c = child("Master" + std::to_string(i), TagManager::TagNPS).AddComponent<BenchCharacter>();
      // The last four numbers are a quaternion for a 45 degree turn about y: 0.3826834 and
      // 0.9238795 are the sine and cosine of 22.5 degrees.
      c.data = {UnitAINPSState::Idle, {i * 3.3f, 0.1f, i * -1.7f}, {0, 0.3826834f, 0, 0.9238795f}};
    }
    // Chests and buffs use the same component, so only the tag tells the two kinds apart.
    for (int i = 0; i < 20; ++i) child("Chest" + std::to_string(i), TagManager::TagResourcePack).AddComponent<BenchPickable>();
    for (int i = 0; i < 10; ++i) child("Buff" + std::to_string(i), TagManager::TagPickableBuff).AddComponent<BenchPickable>();

    save = &root.AddComponent<GameLevelSave>();
    // The type and tag here must match those given to the objects above.
    save->kinds.buildings = SaveableKind<BuildingSaveData>::Of<BenchBuilding>(TagManager::TagBuilding);
    save->kinds.nps = SaveableKind<NPSSaveData>::Of<BenchCharacter>(TagManager::TagNPS);
    save->kinds.resourceGroundPacks = SaveableKind<PickableObjectSaveData>::OfFlag<BenchPickable>(TagManager::TagResourcePack);
    save->kinds.pickableBuffs = SaveableKind<PickableObjectSaveData>::OfFlag<BenchPickable>(TagManager::TagPickableBuff);
    save->kinds.player = PlayerSaveHook::Of<BenchPlayer>();
    // These frames run before the caller saves or loads, which keeps their work out of the
    // timings.
    for (int i = 0; i < 3; ++i) game.Frame(1.0 / 60.0);
  }
};

void BM_SaveMainLevelWithCommit(benchmark::State& state) {
  ScratchFolder folder("level_save");
  MainLevel level(folder.dir / "prefs.db");
  int round = 0;
  {
    // The inner block ends the share's lifetime before the record is read back for its size, so
    // that read is not counted.
    FrameShare share(state);
    for (auto _ : state) {
      level.statistics->statistics.enemiesKilled = ++round;  // every save changes the record
      if (!level.save->Save()) {
        state.SkipWithError("the commit failed");
        break;
      }
    }
  }
  state.counters["record_bytes"] = static_cast<double>(level.game.prefs().GetString(GameLevelSave::kSaveKey).size());
}
BENCHMARK(BM_SaveMainLevelWithCommit)->Unit(benchmark::kMillisecond);

void BM_LoadMainLevel(benchmark::State& state) {
  ScratchFolder folder("level_load");
  MainLevel level(folder.dir / "prefs.db");
  // Writes the record that each iteration loads; the store is new and would otherwise hold none.
  level.save->Save();
  FrameShare share(state);
  for (auto _ : state) {
    if (!level.save->Load()) {
      state.SkipWithError("the record did not load");
      break;
    }
  }
}
BENCHMARK(BM_LoadMainLevel)->Unit(benchmark::kMillisecond);

void BM_MainLevelRecordJsonRoundTrip(benchmark::State& state) {
  ScratchFolder folder("level_json");
  MainLevel level(folder.dir / "prefs.db");
  // Collected once before timing, so the loop measures only writing the text and parsing it.
  GameLevelSaveData data = level.save->CollectSaveData();
  FrameShare share(state);
  for (auto _ : state) {
    std::string text = ToJson(data, true);
    // A new context each round keeps the state of one parse from carrying over into the next.
    JsonReadContext ctx(ReadMode::Lenient, "bench");
    std::optional<GameLevelSaveData> back = FromJson<GameLevelSaveData>(text, ctx);
    benchmark::DoNotOptimize(back);
  }
}
BENCHMARK(BM_MainLevelRecordJsonRoundTrip)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace isle
BENCHMARK_MAIN();
