// A small level for the level save tests: a root holding GameLevelSave, a number of test
// buildings (a component keeping a BuildingSaveData), real ground packs with their "PackCore",
// the statistics and a test player, all wired through the level save's kinds.
#pragma once

#include <string>
#include <vector>

#include "frame/base/TagManager.h"
#include "platform/core/Component.h"
#include "platform/core/Game.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "rewards/ResourceGroundPack.h"
#include "save/level/GameLevelSave.h"
#include "save/GameStatistics.h"

namespace isle::level_save_test {

/// Stands in for a building: keeps the record it was given and counts how often.
class SavedBuilding : public Component {
 public:
  BuildingSaveData data;
  int applied = 0;
  BuildingSaveData GetSaveData() const { return data; }
  void SetSaveData(const BuildingSaveData& d) {
    data = d;
    ++applied;
  }
};

/// Stands in for the player root (single instance, record in and out).
class SavedPlayer : public Component {
 public:
  PlayerSaveData data;
  int applied = 0;
  static SavedPlayer* Instanse(Game& game) { return game.Instance<SavedPlayer>(); }
  void Awake() override { game().RegisterInstance(*this); }
  PlayerSaveData GetSaveData() const { return data; }
  void SetSaveData(const PlayerSaveData& d) {
    data = d;
    ++applied;
  }
};

struct LevelShape {
  int buildings = 3;
  int packs = 2;
  /// Pack i respawns after gathering when bit i is set.
  unsigned respawningPacks = 0;
};

/// One running level in `game`. Objects are created in depth-first order: the root, then
/// per building an object tagged "Building" (every second one under a "Group" parent, every
/// third one inactive), then the packs.
struct Level {
  Game& game;
  GameLevelSave* save = nullptr;
  std::vector<SavedBuilding*> buildings;
  std::vector<ResourceGroundPack*> packs;
  GameStatistics* statistics = nullptr;
  SavedPlayer* player = nullptr;

  Level(Game& g, LevelShape shape) : game(g) {
    statistics = &game.CreateObject("Statistics").AddComponent<GameStatistics>();
    player = &game.CreateObject("Player").AddComponent<SavedPlayer>();
    GameObject& root = game.CreateObject("Level");
    Transform* group = nullptr;
    for (int i = 0; i < shape.buildings; ++i) {
      Transform* parent = &root.transform();
      if (i % 2 == 1) {
        if (!group) group = &game.CreateObject("Group", &root.transform()).transform();
        parent = group;
      }
      GameObject& b = game.CreateObject("Building" + std::to_string(i), parent);
      b.SetTag(TagManager::TagBuilding);
      SavedBuilding& sb = b.AddComponent<SavedBuilding>();
      sb.data.startRequiredAmount = 100 + i;
      if (i % 3 == 2) b.SetActive(false);
      buildings.push_back(&sb);
    }
    for (int i = 0; i < shape.packs; ++i) {
      GameObject& p = game.CreateObject("Pack" + std::to_string(i), &root.transform());
      p.SetTag(TagManager::TagResourcePack);
      game.CreateObject("PackCore", &p.transform());
      ResourceGroundPack& pack = p.AddComponent<ResourceGroundPack>();
      pack.respawnAfterGather = (shape.respawningPacks >> i) & 1u;
      packs.push_back(&pack);
    }
    GameObject& untagged = game.CreateObject("Scenery", &root.transform());
    untagged.AddComponent<SavedBuilding>();
    save = &root.AddComponent<GameLevelSave>();
    save->kinds.buildings = SaveableKind<BuildingSaveData>::Of<SavedBuilding>(TagManager::TagBuilding);
    save->kinds.player = PlayerSaveHook::Of<SavedPlayer>();
  }

  void Play(int frames) {
    for (int i = 0; i < frames; ++i) game.Frame(1.0 / 60.0);
  }
  /// Start of play and the two frames after it: the stored record is applied.
  void Start() { Play(3); }
  /// The i-th building in collection order (depth-first), which is the order of the records.
  SavedBuilding* Collected(size_t i) const { return static_cast<SavedBuilding*>(save->buildings.at(i).owner.get()); }
  bool PackShown(int i) const {
    GameObject* core = packs[i]->packCore.get();
    return packs[i]->isActive && core && core->activeSelf();
  }
};

}  // namespace isle::level_save_test
