// Tells the level's trigger zones when the character walks into or out of them: a collider
// tagged "TriggerZone" entering or leaving the player's trigger volume reaches the zone on its
// rigid body's object.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"

namespace isle {

class Player;
class TriggerZone;
class UnitBase;

class PlayerUseModule : public Component {
 public:
  Handle<Player> player;
  Handle<UnitBase> unitBase;

  void Awake() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  static void Describe(FieldList<PlayerUseModule>&) {}

 private:
  static TriggerZone* ZoneOf(Collider& other);
};

}  // namespace isle
