// A small level for the player's tests: a player laid out as the level has it (root modules,
// "UnitCore" with "Model", "Trigger" and "CollectPoint"), a sound manager with the player's
// sounds, statistics, analytics into memory, a camera shake, and helpers that place trees,
// stones and monsters as the gathering and attack searches find them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "camera/CameraShake.h"
#include "game_registration.h"
#include "items/ArtifactsModule.h"
#include "items/PlayerItemModule.h"
#include "items/PlayerModel.h"
#include "monetization/AllAds.h"
#include "monetization/AllAnalytics.h"
#include "platform/core/Game.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/services/Analytics.h"
#include "player/Player.h"
#include "player/PlayerAnimationModule.h"
#include "player/PlayerAttackModule.h"
#include "player/PlayerCore.h"
#include "player/PlayerExperienceModule.h"
#include "player/PlayerGatherModule.h"
#include "player/PlayerMovementModule.h"
#include "player/PlayerSkillsModule.h"
#include "player/PlayerStatsModule.h"
#include "player/PlayerTooltipModule.h"
#include "resources/InventoryModule.h"
#include "resources/ResourceObjectBase.h"
#include "save/GameStatistics.h"
#include "units/UnitBase.h"
#include "units/UnitBuff.h"

namespace isle::testing {

inline constexpr double kStep = 1.0 / 60.0;

/// A movement module that stands still and records whether it may move.
class StandingMovement : public PlayerMovementModule {
 public:
  bool moving = false;
  bool active = true;
  bool IsMoving() const override { return moving; }
  float CurrentAnimationMultiplier() const override { return 1.5f; }
  void Activate() override { active = true; }
  void Deactivate() override { active = false; }
};

struct PlayerLevel {
  PlayerLevel() {
    RegisterGameTypes(game.types());
    game.log().SetCapture(true);
    game.log().SetQuiet(true);
    auto memory = std::make_unique<MemoryAnalytics>();
    analyticsSink = memory.get();
    AnalyticsSystem::Of(game).SetService(std::move(memory));

    GameObject& managers = game.CreateObject("Managers");
    statistics = &managers.AddComponent<GameStatistics>();
    analytics = &managers.AddComponent<AllAnalytics>();
    ads = &managers.AddComponent<AllAds>();
    ads->interDelay = false;  // as if past the start cool-down: the reports are what is tested
    AudioManager& sounds = game.CreateTemplate("Audio").AddComponent<AudioManager>();
    for (const char* n : {"axe_woosh", "pick_woosh", "hit_tree", "hit_stone", "weapon_woosh", "hit_mob"})
      sounds.sounds.push_back(Sound{n, "hit_tree", 1, 1, false, {}});  // one clip the bank has for every sound
    audio = &game.Instantiate(sounds);
    shake = &game.CreateObject("Camera").AddComponent<CameraShake>();

    // Built inactive and switched on once complete, so that every creation step sees the whole
    // player, as in a loaded scene.
    GameObject& p = game.CreateObject("Player");
    p.SetActive(false);
    p.SetTag("Player");
    unit = &p.AddComponent<UnitBase>();
    unit->immortal = false;
    p.AddComponent<PlayerInventoryModule>();
    experience = &p.AddComponent<PlayerExperienceModule>();
    skills = &p.AddComponent<PlayerSkillsModule>();
    items = &p.AddComponent<PlayerItemModule>();
    buffs = &p.AddComponent<UnitBuffModule>();
    arts = &p.AddComponent<ArtifactsModule>();
    movement = &p.AddComponent<StandingMovement>();
    animation = &p.AddComponent<PlayerAnimationModule>();
    gather = &p.AddComponent<PlayerGatherModule>();
    attack = &p.AddComponent<PlayerAttackModule>();
    tooltips = &p.AddComponent<PlayerTooltipModule>();
    stats = &p.AddComponent<PlayerStatsModule>();
    player = &p.AddComponent<Player>();
    GameObject& core = game.CreateObject("UnitCore", &p.transform());
    core.AddComponent<PlayerCore>();
    GameObject& modelObject = game.CreateObject("Model", &core.transform());
    model = &modelObject.AddComponent<PlayerModel>();
    GameObject& handObject = game.CreateObject("RightHand", &modelObject.transform());
    hand = &handObject.AddComponent<PlayerHandParent>();
    for (auto [slot, label] : {std::pair{&hand->weaponMelee, "Sword"}, {&hand->treeTool, "Axe"}, {&hand->stoneTool, "Pick"}}) {
      *slot = &game.CreateObject(label, &handObject.transform()).AddComponent<PlayerItemModel>();
    }
    model->rightHandParent = hand;
    GameObject& trigger = game.CreateObject("Trigger", &core.transform());
    trigger.AddComponent<SphereCollider>().SetTrigger(true);
    game.CreateObject("CollectPoint", &core.transform());

    // Base values, as the level-based part of the stats carries them (level 0: the defaults).
    UnitStats& base = experience->bonusStatsDefault;
    base.health = 100;
    base.attackDamage = 10;
    base.attackRange = 2;
    base.attackSpeed = 1;
    base.critMultiplier = 2;
    UnitStatsGather& gatherBase = experience->bonusStatsGatherDefault;
    gatherBase = {5, 2, 1, 5, 2, 1};
    unit->unitStatsDefault = base;  // the unit core's own level data: alive from the first frame
    unit->unitStatsGatherDefault = gatherBase;
    p.SetActive(true);
    Frames(1);  // start of play and the first composition
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) game.Frame(kStep);
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

  /// A resource object on the target layer with its trigger volume (radius 0.5) and rigid body;
  /// with a `solidRadius`, also its solid body ("Collider"): an upright capsule for a tree, a
  /// sphere for a stone.
  ResourceObjectBase& Resource(Vec3 at, ResourceGatherType kind, int health = 10, std::string name = "Tree",
                               float solidRadius = 0) {
    GameObject& o = game.CreateObject(std::move(name));
    o.SetActive(false);
    o.transform().SetPosition(at);
    auto& r = o.AddComponent<ResourceObjectBase>();
    r.resourceGatherType = kind;
    r.healthDefault = r.healthCurrent = health;
    o.AddComponent<Rigidbody>();
    GameObject& core = game.CreateObject("ResourceCore", &o.transform());
    game.CreateObject("Model", &core.transform());
    GameObject& trigger = game.CreateObject("Trigger", &core.transform());
    trigger.SetLayer(7);
    trigger.SetTag("ResourceObject");
    auto& sphere = trigger.AddComponent<SphereCollider>();
    sphere.SetTrigger(true);
    sphere.SetRadius(0.5f);
    if (solidRadius > 0) {
      GameObject& solid = game.CreateObject("Collider", &core.transform());
      solid.SetLayer(9);
      if (kind == ResourceGatherType::Tree) {
        auto& trunk = solid.AddComponent<CapsuleCollider>();
        trunk.SetRadius(solidRadius);
        trunk.SetHeight(2.5f);
        trunk.SetCenter({0, 1.25f, 0});
      } else {
        solid.AddComponent<SphereCollider>().SetRadius(solidRadius);
      }
    }
    o.SetActive(true);
    return r;
  }

  /// A fighting unit on the target layer, of `team`, with `health`.
  UnitBase& Monster(Vec3 at, UnitTeam team = UnitTeam::Enemy, float health = 50) {
    GameObject& o = game.CreateObject("Goblin");
    o.SetActive(false);
    o.transform().SetPosition(at);
    auto& u = o.AddComponent<UnitBase>();
    u.unitTeam = team;
    u.unitStatsDefault.health = health;
    o.AddComponent<Rigidbody>();
    GameObject& trigger = game.CreateObject("Trigger", &o.transform());
    trigger.SetLayer(7);
    trigger.SetTag("Unit");
    auto& sphere = trigger.AddComponent<SphereCollider>();
    sphere.SetTrigger(true);
    sphere.SetRadius(0.5f);
    o.SetActive(true);
    return u;
  }

  /// Sets the base gathering stats and lets the composition take them in.
  void SetGatherStats(const UnitStatsGather& g) {
    experience->bonusStatsGatherDefault = g;
    experience->UpdateBonuses();
    Frames(1);
  }
  void SetStats(const UnitStats& s) {
    experience->bonusStatsDefault = s;
    experience->UpdateBonuses();
    Frames(1);
  }
  /// Plays frames until a new swing or attack has started (at most `limit` frames).
  bool UntilBusy(int limit = 30) {
    for (int i = 0; i < limit; ++i) {
      if (gather->IsGathering() || attack->IsAttacking()) return true;
      Frames(1);
    }
    return gather->IsGathering() || attack->IsAttacking();
  }
  /// Swing starts seen over `seconds` (a start is the time left jumping up).
  int CountSwings(double seconds) {
    int starts = 0;
    float last = gather->gatherTimeLeft;
    for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i) {
      Frames(1);
      if (gather->gatherTimeLeft > last) ++starts;
      last = gather->gatherTimeLeft;
    }
    return starts;
  }
  int LogCount(std::string_view fragment) {
    int n = 0;
    for (const LogLine& l : game.log().Lines()) n += l.text.find(fragment) != std::string::npos;
    return n;
  }

  bool Playing(const char* sound) const {
    const AudioSource* s = audio->Source(sound);
    return s && s->isPlaying();
  }

  Game game;
  MemoryAnalytics* analyticsSink = nullptr;
  GameStatistics* statistics = nullptr;
  AllAnalytics* analytics = nullptr;
  AllAds* ads = nullptr;
  AudioManager* audio = nullptr;
  CameraShake* shake = nullptr;
  UnitBase* unit = nullptr;
  PlayerExperienceModule* experience = nullptr;
  PlayerSkillsModule* skills = nullptr;
  PlayerItemModule* items = nullptr;
  UnitBuffModule* buffs = nullptr;
  ArtifactsModule* arts = nullptr;
  StandingMovement* movement = nullptr;
  PlayerAnimationModule* animation = nullptr;
  PlayerGatherModule* gather = nullptr;
  PlayerAttackModule* attack = nullptr;
  PlayerTooltipModule* tooltips = nullptr;
  PlayerStatsModule* stats = nullptr;
  Player* player = nullptr;
  PlayerModel* model = nullptr;
  PlayerHandParent* hand = nullptr;
};

/// The same level as a GoogleTest fixture.
class PlayerLevelTest : public ::testing::Test, public PlayerLevel {};

}  // namespace isle::testing
