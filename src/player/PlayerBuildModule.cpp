/*
 * Turns trigger contacts into a list of nearby zones and pays into them from the player's
 * inventory on a timer. Enter and exit events only edit the list; payment happens in the update,
 * which also prunes dead or inactive zones. Zones are served in list order, so when the inventory
 * runs short the one entered first is paid first.
 */
#include "player/PlayerBuildModule.h"

#include <algorithm>

#include "buildings/BuildingZone.h"
#include "frame/base/TagManager.h"
#include "platform/core/Game.h"
#include "platform/physics/Collider.h"
#include "player/Player.h"
#include "resources/InventoryModule.h"

namespace isle {

void PlayerBuildModule::Awake() { player = Handle<Player>(GetComponent<Player>()); }

InventoryModule* PlayerBuildModule::Inventory() const {
  if (Player* p = player.get())
    if (InventoryModule* inventory = p->inventoryModule.get()) return inventory;
  return GetComponent<PlayerInventoryModule>();
}

BuildingZone* PlayerBuildModule::ZoneOf(Collider& other) {
  if (!other.gameObject().CompareTag(TagManager::TagBuildingZone)) return nullptr;
  Rigidbody* body = other.attachedRigidbody();
  return body ? body->GetComponent<BuildingZone>() : nullptr;
}

void PlayerBuildModule::OnTriggerEnter(Collider& other) {
  BuildingZone* zone = ZoneOf(other);
  if (!zone) return;
  // A zone may report several entering colliders on one body; listing it twice would pay it twice
  // per deposit.
  for (const Handle<BuildingZone>& known : buildingZones)
    if (known == zone) return;
  buildingZones.emplace_back(zone);
}

void PlayerBuildModule::OnTriggerExit(Collider& other) {
  BuildingZone* zone = ZoneOf(other);
  if (!zone) return;
  std::erase_if(buildingZones, [zone](const Handle<BuildingZone>& known) { return known == zone; });
}

void PlayerBuildModule::Update() {
  buildCooldownCurrent -= game().time().deltaTime;
  if (buildCooldownCurrent > 0) return;
  // Restarted from the full interval, not from the overshoot, so a long frame causes one deposit
  // and no catching up.
  buildCooldownCurrent = buildCooldownDefault;
  for (size_t i = 0; i < buildingZones.size();) {
    BuildingZone* zone = buildingZones[i].get();
    if (!zone || !zone->IsActive()) {
      // Erasing moves the next zone to index `i`, so the loop continues without advancing.
      buildingZones.erase(buildingZones.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    // Near enough for the trigger; it pays only while the feet stand on its drawn disc.
    if (zone->Covers(transform().position())) BuildInZone(*zone);
    ++i;
  }
}

void PlayerBuildModule::BuildInZone(BuildingZone& buildingZone) {
  InventoryModule* inventory = Inventory();
  if (!inventory) return;
  const int portion = buildingZone.ResourceFillSpeed();
  // The zone drops kinds from its list as they are paid off: walk a copy.
  const std::vector<ResourceBase> requirements = buildingZone.ResourceRequirements();
  for (const ResourceBase& requirement : requirements) {
    // With 7 still required and a portion of 5, one deposit moves 5 and the next moves 2.
    ResourceBase batch(requirement.name, std::min(requirement.amount, portion));
    // Taken from the inventory first, so the zone is credited only with what was removed; a kind
    // that falls short is skipped and the others are still tried.
    if (!inventory->RemoveAmount(batch)) continue;
    buildingZone.AddAmount(batch, transform().position());
  }
}

}  // namespace isle
