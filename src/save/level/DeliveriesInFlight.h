// Resources on their way between owners at the moment of a save. A flying item has already
// left its source (the player's inventory, or a zone's copy of a building's requirements) but
// has not yet reached its receiver, so neither side's record holds it: a restart would lose
// it. The level save therefore writes its record as if every item still in flight had landed:
// a batch flying into a building (mode Remove) is taken off that building's saved requirements,
// a pickable flying to the player (mode Add) is already in the player's saved inventory. Only
// the record changes; the items fly on and land as usual in the running level.
#pragma once

#include <vector>

#include "save/level/GameLevelSaveData.h"
#include "save/level/LevelSaveKinds.h"

namespace isle {

class Game;
class InventoryModule;
class PickableItemBase;

/// The receivers whose records `CountDeliveriesInFlight` may change: the collected buildings
/// (matched to `data.buildingsSaveData` by position) and the player's inventory (its entries
/// are `data.playerSaveData.resourcesStored`; null when the level has no player).
struct DeliveryReceivers {
  const std::vector<SaveablePart<BuildingSaveData>>* buildings = nullptr;
  const InventoryModule* playerInventory = nullptr;
};

/// Whether the item still carries its resource toward a receiver (dropping or flying, not yet
/// delivered).
bool IsInFlight(const PickableItemBase& item);

/// Lands every item of `game` still in flight in the record `data`, with the receiver's own
/// rule: an Add adds to the kind's entry (or appends it), a Remove takes the amount off only
/// when the entry covers it (all or nothing, as the live store does). Items aimed at any other
/// receiver are left alone. Returns how many items were counted.
int CountDeliveriesInFlight(Game& game, const DeliveryReceivers& receivers, GameLevelSaveData& data);

}  // namespace isle
