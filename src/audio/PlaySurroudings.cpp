/*
 * Asks the level's SmoothSurroudings for a cross-fade when the player's body enters the zone.
 * Comparing with SoundAfterFades keeps a repeated entry from starting a second fade to a loop
 * already on its way.
 */
#include "audio/PlaySurroudings.h"

#include "audio/SmoothSurroudings.h"
#include "frame/base/LayerRules.h"
#include "frame/base/TagManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace isle {

void PlaySurroudings::Awake() {
  gameObject().SetLayer(TagManager::LayerPlayerZone);
  KeepLayerTouchingOnly(game(), TagManager::LayerPlayerZone, 0);
}

void PlaySurroudings::OnTriggerEnter(Collider& other) {
  Rigidbody* body = other.attachedRigidbody();
  if (!body || !body->gameObject().CompareTag(TagManager::TagPlayer)) return;
  SmoothSurroudings* ambience = SmoothSurroudings::Of(game());
  if (ambience && _nextSound != ambience->SoundAfterFades()) ambience->SmoothSoundChanger(_nextSound);
}

}  // namespace isle
