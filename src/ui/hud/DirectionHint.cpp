/*
 * Keeps one arrow aimed at a building site. Update runs a countdown, and when it runs out Choose
 * passes the cached sites through Affordable and picks the nearest, which Show stores in target_
 * while switching the arrow object to match. Place then reads target_ every frame, so the arrow
 * follows the player smoothly although the choice of site is renewed only at intervals.
 */
#include "ui/hud/DirectionHint.h"

#include <cmath>
#include <limits>

#include "buildings/BuildingBase.h"
#include "buildings/BuildingZone.h"
#include "platform/core/Game.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "player/Player.h"
#include "quests/QuestLineManager.h"
#include "resources/InventoryModule.h"

namespace isle {

void DirectionHint::Awake() {
  if (!arrow)
    if (Transform* child = transform().Find("Arrow")) arrow = Handle<GameObject>(&child->gameObject());
  // Choose dereferences sites_ without a check, so it must not be called before Awake has run.
  sites_ = std::make_unique<SceneComponents<BuildingBase>>(game());
  if (GameObject* a = arrow.get()) a->SetActive(false);
}

bool DirectionHint::Affordable(BuildingBase& site, InventoryModule& inventory) {
  if (!site.gameObject().activeInHierarchy() || site.State() != BuildingState::Construction) return false;
  BuildingZone* zone = site.buildingZone.get();
  if (!zone || !zone->IsActive()) return false;
  const std::vector<ResourceBase>& outstanding = zone->ResourceRequirements();
  if (outstanding.empty()) return false;
  for (const ResourceBase& r : outstanding)
    if (inventory.GetAmount(r.name) < r.amount) return false;
  return true;
}

BuildingBase* DirectionHint::Choose(Vec3 from, InventoryModule& inventory) {
  if (QuestLineManager* quests = QuestLineManager::instance(game()); quests && quests->QuestPanelOnScreen())
    return nullptr;
  BuildingBase* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (BuildingBase* site : sites_->All()) {
    if (!Affordable(*site, inventory)) continue;
    // buildingZone needs no null check here, because Affordable returns true only for a site that
    // has one.
    const Vec3 at = site->buildingZone->transform().position();
    const float d = std::hypot(at.x - from.x, at.z - from.z);
    // The strict comparison keeps the earlier site in the list when two are equally far.
    if (d < bestDistance) best = site, bestDistance = d;
  }
  return best;
}

void DirectionHint::Show(BuildingBase* site) {
  target_ = Handle<BuildingBase>(site);
  if (GameObject* a = arrow.get(); a && a->activeSelf() != (site != nullptr)) a->SetActive(site != nullptr);
}

void DirectionHint::Place() {
  BuildingBase* site = target_.get();
  const BuildingZone* zone = site ? site->buildingZone.get() : nullptr;
  const Player* player = Player::Instanse(game());
  if (!zone || !player) return;
  const Vec3 feet = player->transform().position();
  const Vec3 at = zone->transform().position();
  Vec3 way{at.x - feet.x, 0, at.z - feet.z};
  const float length = std::hypot(way.x, way.z);
  // Dividing by a length near zero would give a useless direction, so the previous position and
  // rotation stay.
  if (length < 1e-3f) return;  // standing on it
  way = way * (1 / length);
  // The smaller of the two lengths keeps the arrow from overshooting: with distance 1.1, a site 5
  // away puts it 1.1 ahead, and a site 0.5 away puts it 0.5 ahead, on the site itself.
  transform().SetPosition(feet + way * std::fmin(distance, length) + Vec3{0, height, 0});
  transform().SetRotation(Quat::LookRotation(way));
}

void DirectionHint::Update() {
  // The countdown starts at 0, so the first Update chooses at once.
  chooseIn_ -= game().time().deltaTime;
  if (chooseIn_ <= 0) {
    chooseIn_ = chooseSeconds;
    Player* player = Player::Instanse(game());
    InventoryModule* inventory = player ? player->InventoryModule() : nullptr;
    Show(inventory ? Choose(player->transform().position(), *inventory) : nullptr);
  }
  if (target_) Place();
}

}  // namespace isle
