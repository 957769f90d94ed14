/*
 * Forwards the player's trigger enter and exit callbacks to the zone that ZoneOf finds, passing
 * along the unit looked up in Awake.
 */
#include "player/PlayerUseModule.h"

#include "frame/base/TagManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "player/Player.h"
#include "triggers/TriggerZone.h"
#include "units/UnitBase.h"

namespace isle {

void PlayerUseModule::Awake() {
  player = GetComponent<Player>();
  unitBase = GetComponent<UnitBase>();
}

// The tag is read from the collider's own object but the zone from its rigid body; without a body
// the result is null and the contact is ignored.
TriggerZone* PlayerUseModule::ZoneOf(Collider& other) {
  if (!other.gameObject().CompareTag(TagManager::TagTriggerZone)) return nullptr;
  Rigidbody* body = other.attachedRigidbody();
  return body ? body->GetComponent<TriggerZone>() : nullptr;
}

void PlayerUseModule::OnTriggerEnter(Collider& other) {
  if (TriggerZone* zone = ZoneOf(other)) zone->ExecuteOnEnter(unitBase.get());
}

void PlayerUseModule::OnTriggerExit(Collider& other) {
  if (TriggerZone* zone = ZoneOf(other)) zone->ExecuteOnExit(unitBase.get());
}

}  // namespace isle
