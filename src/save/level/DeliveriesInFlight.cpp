/*
 * Adjusts a level record as though travelling items had arrived. CountDeliveriesInFlight filters
 * items with IsInFlight, finds the entry list belonging to each target, and hands both to Land.
 * Buildings pair with their saved records by index, so the two lists must be in the same order.
 */
#include "save/level/DeliveriesInFlight.h"

#include "platform/core/Game.h"
#include "resources/InventoryModule.h"
#include "resources/PickableItemBase.h"
#include "resources/ResourceStore.h"

namespace isle {

namespace {

/// Lands one item in a saved entry list by the live store's rules.
void Land(std::vector<ResourceBase>& entries, const ResourceBase& resource, PickItemMode mode) {
  // A temporary store takes over the entries, applies its own add or remove rule, and gives them
  // back to the caller's list.
  ResourceStore store;
  store.resourcesList = std::move(entries);
  if (mode == PickItemMode::Add)
    store.AddAmount(resource);
  else
    store.RemoveAmount(resource);
  entries = std::move(store.resourcesList);
}

}  // namespace

bool IsInFlight(const PickableItemBase& item) {
  return item.State() != PickableItemState::Deactivated && static_cast<bool>(item.targetInventoryModule);
}

int CountDeliveriesInFlight(Game& game, const DeliveryReceivers& receivers, GameLevelSaveData& data) {
  int counted = 0;
  for (PickableItemBase* item : game.FindObjectsOfType<PickableItemBase>()) {
    if (!IsInFlight(*item)) continue;
    const InventoryModule* target = item->targetInventoryModule.get();
    std::vector<ResourceBase>* entries = nullptr;
    if (target == receivers.playerInventory) {
      entries = &data.playerSaveData.resourcesStored;
    } else if (receivers.buildings) {
      const auto& parts = *receivers.buildings;
      // The shorter length keeps the index valid in both lists.
      const size_t n = std::min(parts.size(), data.buildingsSaveData.size());
      for (size_t i = 0; i < n && !entries; ++i)
        if (parts[i].alive() && parts[i].owner.get() == static_cast<const Component*>(target))
          entries = &data.buildingsSaveData[i].resourceRequirements;
    }
    if (!entries) continue;
    Land(*entries, item->resource, item->pickItemMode);
    // Counts items handed to Land, even when the store turns a removal down.
    ++counted;
  }
  return counted;
}

}  // namespace isle
