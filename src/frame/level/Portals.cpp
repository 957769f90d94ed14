/*
 * Teleports the player on entering a portal, provided the level's shared `portalDelay` switch is
 * on. Each accepted entry turns the switch off through PublicValues, whose sequence turns it on
 * again later.
 */
#include "frame/level/Portals.h"

#include "platform/core/Game.h"
#include "frame/base/TagManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace isle {

PublicValues* PublicValues::Of(const Game& game) { return game.FindObjectOfType<PublicValues>(); }

void Portal::OnTriggerEnter(Collider& other) {
  Rigidbody* body = other.attachedRigidbody();
  if (!body || !body->gameObject().CompareTag(TagManager::TagPlayer)) return;
  PublicValues* values = PublicValues::Of(game());
  if (!values || !values->portalDelay) return;
  // Blocks before moving the player, so a portal at the exit finds the switch off.
  values->BlockPortals(5);
  if (GameObject* exit = portalExit.get()) body->gameObject().transform().SetPosition(exit->transform().position());
}

Sequence PublicValues::Block(double seconds) {
  portalDelay = false;
  co_await WaitSeconds(seconds);
  portalDelay = true;
}

}  // namespace isle
