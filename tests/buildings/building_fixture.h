// A small hand-built world for the building tests: the managers a completion reports to, one
// pickable template per kind used, and builders for a building (core, model with an obstacle
// box and N stages, zone, effects position), a trigger holder that counts its firings and a
// player stand-in with an inventory and a build module.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "buildings/BuildingBase.h"
#include "buildings/BuildingEffectsModule.h"
#include "buildings/BuildingModelManager.h"
#include "buildings/BuildingModuleBase.h"
#include "buildings/BuildingStateScript.h"
#include "buildings/BuildingZone.h"
#include "camera/CameraShake.h"
#include "frame/base/DynamicCollider.h"
#include "game_registration.h"
#include "monetization/AllAds.h"
#include "platform/core/Game.h"
#include "platform/core/TypeRegistry.h"
#include "platform/navigation/NavMeshCut.h"
#include "platform/physics/Collider.h"
#include "player/PlayerBuildModule.h"
#include "resources/FlyingItemMovementModule.h"
#include "resources/InventoryModule.h"
#include "resources/PickableItemBase.h"
#include "resources/ResourcesManager.h"
#include "save/GameStatistics.h"
#include "triggers/TriggerBase.h"

namespace isle::test {

constexpr double kStep = 1.0 / 60.0;

/// Counts how often it fired.
class CountingTrigger : public TriggerBase {
 public:
  int fired = 0;

 protected:
  void ExecuteAction() override { ++fired; }
};

/// Records every state its building passed on and every use.
class RecordingModule : public BuildingModuleBase {
 public:
  std::vector<BuildingState> states;
  int uses = 0;
  void SetBuildingState(BuildingState state) override {
    states.push_back(state);
    BuildingModuleBase::SetBuildingState(state);
  }
  void Use() override { ++uses; }
};

struct BuildingParts {
  BuildingBase* building = nullptr;
  BuildingModelManager* model = nullptr;
  BuildingZone* zone = nullptr;
  DynamicCollider* box = nullptr;
  std::vector<BuildingStateScript*> stages;
  GameObject* effectsPosition = nullptr;
};

struct BuildingSpec {
  std::string name = "Sawmill";
  int stages = 4;
  std::vector<ResourceBase> required;
  BuildingState initial = BuildingState::Construction;
  BuildingGeneralType type = BuildingGeneralType::Building;
  bool forceCompleteOnStart = false;
  /// Drop and flight times of the launched items, seconds.
  float flightSeconds = 0.25f;
};

class BuildingWorld : public ::testing::Test {
 protected:
  BuildingWorld() {
    RegisterGameTypes(game.types());
    game.log().SetCapture(true);
    game.log().SetQuiet(true);
    statistics = &game.CreateObject("Statistics").AddComponent<GameStatistics>();
    ads = &game.CreateObject("Ads").AddComponent<AllAds>();
    ads->interDelay = false;  // as if past the start cool-down: the reports are what is tested
    shake = &game.CreateObject("Shake").AddComponent<CameraShake>();
    GameObject& catalogObject = game.CreateObject("Catalog");
    catalogObject.SetActive(false);
    auto& catalog = catalogObject.AddComponent<ResourcesManager>();
    for (ResourceType kind : {ResourceType::Oak, ResourceType::Stone, ResourceType::Pine}) {
      ResourceInfo info;
      info.name = kind;
      info.templatePickableResource = Handle<GameObject>(&PickableTemplate(kind));
      catalog.resourceInfo.push_back(info);
    }
    catalogObject.SetActive(true);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) game.Frame(kStep);
  }
  /// Frames until the building's settle ran (three frames after enabling).
  void Settle() { Frames(4); }

  GameObject& PickableTemplate(ResourceType kind) {
    GameObject& t = game.CreateTemplate("Pickable_" + ResourceTypeName(kind));
    auto& item = t.AddComponent<PickableItemBase>();
    item.resource = ResourceBase(kind, 1);
    item.useCustomStats = true;
    FlyingItemStats quick;
    quick.reachType = FlyingItemReachType::FixedTime;
    quick.flyReachTime = flightSeconds;
    quick.flyHeightMultiplier = 0;
    item.customStats.dropRadius = 0.5f;
    item.customStats.dropStats = quick;
    item.customStats.flyStats = quick;
    t.AddComponent<FlyingItemMovementModule>();
    GameObject& core = game.CreateTemplate("PickableItemCore", &t.transform());
    game.CreateTemplate("Model", &core.transform());
    game.CreateTemplate("Trigger", &core.transform());
    return t;
  }

  /// A complete building, enabled in the scene (its settle is three frames away).
  BuildingParts MakeBuilding(const BuildingSpec& spec) {
    BuildingParts parts;
    GameObject& root = game.CreateObject(spec.name);
    root.SetActive(false);
    root.SetTag("Building");
    root.transform().SetPosition({10, 0, 0});
    GameObject& core = game.CreateObject("BuildingCore", &root.transform());
    GameObject& modelObject = game.CreateObject("BuildingStateManager", &core.transform());
    parts.model = &modelObject.AddComponent<BuildingModelManager>();
    GameObject& boxObject = game.CreateObject("Collider", &modelObject.transform());
    boxObject.AddComponent<BoxCollider>().SetSize({4, 3, 4});
    boxObject.AddComponent<NavMeshCut>();
    parts.box = &boxObject.AddComponent<DynamicCollider>();
    for (int i = 0; i < spec.stages; ++i) {
      GameObject& stage = game.CreateObject("Stage" + std::to_string(i), &modelObject.transform());
      parts.stages.push_back(&stage.AddComponent<BuildingStateScript>());
    }
    GameObject& zoneObject = game.CreateObject("BuildingZone", &core.transform());
    zoneObject.AddComponent<Rigidbody>();
    parts.zone = &zoneObject.AddComponent<BuildingZone>();
    parts.zone->randomRadius = 0.5f;
    GameObject& zoneCore = game.CreateObject("BuildingZoneCore", &zoneObject.transform());
    game.CreateObject("Model", &zoneCore.transform());
    GameObject& trigger = game.CreateObject("Trigger", &zoneCore.transform());
    trigger.SetTag("BuildingZone");
    auto& volume = trigger.AddComponent<BoxCollider>();
    volume.SetTrigger(true);
    volume.SetSize({3, 2, 3});
    parts.effectsPosition = &game.CreateObject("EffectsPosition", &core.transform());
    game.CreateObject("PopupPosition", &core.transform());

    parts.building = &root.AddComponent<BuildingBase>();
    parts.building->buildingName = spec.name;
    parts.building->buildingState = spec.initial;
    parts.building->generalType = spec.type;
    parts.building->forceCompleteOnStart = spec.forceCompleteOnStart;
    parts.building->AddAmount(spec.required);
    root.AddComponent<BuildingEffectsModule>();
    root.SetActive(true);
    return parts;
  }

  /// A holder object with one counting trigger that waits to be activated.
  CountingTrigger& Holder(const std::string& holderName) {
    GameObject& o = game.CreateObject(holderName);
    auto& t = o.AddComponent<CountingTrigger>();
    t.activated = false;
    return t;
  }

  /// The player stand-in: an inventory and a build module.
  PlayerBuildModule& Builder(std::vector<ResourceBase> carried, Vec3 at = {}) {
    GameObject& o = game.CreateObject("PlayerStandIn");
    o.transform().SetPosition(at);
    inventory = &o.AddComponent<PlayerInventoryModule>();
    inventory->AddAmount(carried);
    return o.AddComponent<PlayerBuildModule>();
  }

  int ShownStage(const BuildingParts& parts) const {
    int shown = -1;
    for (size_t i = 0; i < parts.stages.size(); ++i)
      if (parts.stages[i]->gameObject().activeSelf()) {
        if (shown >= 0) return -2;  // more than one shown
        shown = static_cast<int>(i);
      }
    return shown;
  }
  int LinesWith(const std::string& text) {
    int n = 0;
    for (const LogLine& l : game.log().Lines())
      if (l.text.find(text) != std::string::npos) ++n;
    return n;
  }

  Game game;
  float flightSeconds = 0.25f;
  GameStatistics* statistics = nullptr;
  AllAds* ads = nullptr;
  CameraShake* shake = nullptr;
  PlayerInventoryModule* inventory = nullptr;
};

}  // namespace isle::test
