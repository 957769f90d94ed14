// The main level loaded headless for tests, and readers of its openings: which sites stand
// open, what a cloud's opening switches on and puts up.
#pragma once

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "buildings/BuildingBase.h"
#include "buildings/BuildingZone.h"
#include "frame/level/BuildingCannonModule.h"
#include "game_registration.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"
#include "platform/navigation/NavigationGraph.h"
#include "player/Player.h"
#include "resources/ResourceObjectBase.h"
#include "save/level/GameLevelSave.h"
#include "triggers/actions/TriggerActions.h"
#include "triggers/actions/TriggerBuildingSetState.h"

namespace isle::main_level {

inline constexpr double kStep = 1.0 / 60;

// The main level loaded headless, its start-up frames run (graph scanned, sites settled).
struct MainLevel {
  Game game;
  NavigationGraph* graph = nullptr;
  Vec3 start{};

  explicit MainLevel(const std::string& storedLevel = "") {
    if (!storedLevel.empty()) game.prefs().SetString(GameLevelSave::kSaveKey, storedLevel);
    // A player who has chosen the character before: the choice window stays closed.
    game.prefs().SetInt("playerWasChosen", 1);
    game.log().SetCapture(true);
    game.log().SetQuiet(true);
    RegisterGameTypes(game.types());
    loaded = game.scenes().LoadNow("Map_1");
    if (!loaded) return;
    Frames(10);
    graph = NavigationGraph::Of(game);
    if (Player* player = Player::Instanse(game)) start = player->transform().position();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) game.Frame(kStep);
  }

  BuildingBase* Site(const std::string& name) {
    for (BuildingBase* b : Sites())
      if (b->gameObject().name() == name) return b;
    return nullptr;
  }

  /// Every building to put up: the cannon stands in service from the start and is no site.
  std::vector<BuildingBase*> Sites() {
    std::vector<BuildingBase*> sites = game.FindObjectsOfType<BuildingBase>(true);
    std::erase_if(sites, [](BuildingBase* b) { return b->GetComponent<BuildingCannonModule>() != nullptr; });
    return sites;
  }

  // Whether a walker from the player's start reaches a point (within a metre, on the graph).
  bool Reachable(Vec3 to) const {
    NearestNodeConstraint c;
    c.distanceXZ = true;
    auto node = graph->GetNearest(to, c);
    if (!node || node->distance > 1.5f) return false;
    PathResult path = graph->FindPath(start, node->position);
    if (path.status != PathStatus::Found || path.corners.empty()) return false;
    Vec3 end = path.corners.back();
    return std::hypot(end.x - node->position.x, end.z - node->position.z) < 1.0f;
  }

  bool loaded = false;
};

inline Vec3 ZoneOf(BuildingBase& site) {
  BuildingZone* zone = site.buildingZone.get();
  return zone ? zone->transform().position() : site.transform().position();
}

// A site waiting for deliveries, and one paid in full. A delivery that completes a site runs its
// completion but leaves the state field as it was, so both look at what is still required. A
// service building (a stall, a storage) goes on from Complete to PostComplete.
inline bool Open(BuildingBase& site) { return site.State() == BuildingState::Construction && site.TotalAmount() > 0; }
inline bool Done(BuildingBase& site) {
  return site.State() == BuildingState::Complete || site.State() == BuildingState::PostComplete ||
         (site.State() == BuildingState::Construction && site.TotalAmount() == 0);
}

// Delivers everything a site still requires, as the flying items do.
inline void PayInFull(BuildingBase& site) {
  for (ResourceBase r : site.ResourcesCopy()) site.RemoveAmount(r);
}

// The objects a cloud's opening switches on, and the sites it puts up, from its triggers.
struct Opening {
  std::vector<GameObject*> switchedOn;
  std::set<std::string> putUp;
};

inline Opening OpeningOf(BuildingBase& cloud) {
  Opening o;
  for (const Handle<GameObject>& holder : cloud.onCompleteTriggers) {
    if (!holder) continue;
    for (TriggerObjectSwitcher* s : holder->GetComponents<TriggerObjectSwitcher>())
      for (const Handle<GameObject>& g : s->activateObjects)
        if (g) o.switchedOn.push_back(g.get());
    for (TriggerBuildingSetState* s : holder->GetComponents<TriggerBuildingSetState>())
      for (const Handle<GameObject>& b : s->constuctBuildings)
        if (b) o.putUp.insert(b->name());
  }
  return o;
}

// Every object under `root`, itself included.
inline void Collect(GameObject& root, std::vector<GameObject*>& out) {
  out.push_back(&root);
  for (Transform* child : root.transform().children()) Collect(child->gameObject(), out);
}

inline std::vector<ResourceObjectBase*> ResourcesUnder(GameObject& root) {
  std::vector<GameObject*> all;
  Collect(root, all);
  std::vector<ResourceObjectBase*> out;
  for (GameObject* o : all)
    if (ResourceObjectBase* r = o->GetComponent<ResourceObjectBase>()) out.push_back(r);
  return out;
}

}  // namespace isle::main_level
