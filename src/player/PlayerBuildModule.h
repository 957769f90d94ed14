// Paying into building zones: the module remembers the zones whose trigger the character is
// inside (in order of entry) and, every `buildCooldownDefault` seconds, moves a portion of each
// still-required resource from the player's inventory into each zone whose drawn disc the
// character stands on (the trigger reaches a little beyond the disc).
//
// A portion is the zone's fill speed, or the kind's remaining amount when that is smaller; a
// kind moves only when the inventory holds the whole portion. Zones that were destroyed or
// switched off drop out of the list at the next deposit; leaving a zone's trigger removes it at
// once.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"

namespace isle {

class BuildingZone;
class InventoryModule;
class Player;

class PlayerBuildModule : public Component {
 public:
  Handle<Player> player;
  /// The zones the character is inside, in order of entry.
  std::vector<Handle<BuildingZone>> buildingZones;
  /// Seconds between deposits.
  float buildCooldownDefault = 0.1f;
  /// Seconds to the next deposit.
  float buildCooldownCurrent = 0;

  void Awake() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  /// One deposit into one zone.
  void BuildInZone(BuildingZone& buildingZone);

  static void Describe(FieldList<PlayerBuildModule>& f) {
    f.Add("buildCooldownDefault", &PlayerBuildModule::buildCooldownDefault)
        .Add("buildCooldownCurrent", &PlayerBuildModule::buildCooldownCurrent);
  }

 private:
  /// The player's inventory (through the player, else a sibling inventory).
  InventoryModule* Inventory() const;
  /// The zone of a collider tagged "BuildingZone" (on its rigid body's object), or null.
  static BuildingZone* ZoneOf(Collider& other);
};

}  // namespace isle
