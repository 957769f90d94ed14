/*
 * Keeps the name of the current footstep sound in AudioManager::footstepSound and plays it when a
 * step is due. FootstepDefinition writes the name while its trigger touches tagged ground,
 * CustomFootstepSound writes its own when the player enters an area, and PlayFootstepSound reads
 * it. An area clears triggerStayDefinition on entry and sets it on exit, so that ground detection
 * does not overwrite the area's sound.
 */
#include "audio/Footsteps.h"

#include "audio/AudioManager.h"
#include "frame/base/LayerRules.h"
#include "frame/base/TagManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace isle {

std::string_view FootstepSoundOfGround(std::string_view tag) {
  if (tag == "GroundGrass") return "steps_grass";
  if (tag == "GroundSand") return "steps_sand";
  if (tag == "GroundStone") return "steps_stone";
  if (tag == "GroundSnow") return "steps_snow";
  if (tag == "GroundWood") return "steps_wood";
  return "";
}

void FootstepDefinition::Awake() {
  // The ground under the feet is all the detector is for: on any other layer it would enter
  // every zone the player's body enters, a second time.
  gameObject().SetLayer(TagManager::LayerFootstep);
  KeepLayerTouchingOnly(game(), TagManager::LayerFootstep, TagManager::LayerWorldSurface);
}

void CustomFootstepSound::Awake() {
  gameObject().SetLayer(TagManager::LayerPlayerZone);
  KeepLayerTouchingOnly(game(), TagManager::LayerPlayerZone, 0);
}

void FootstepDefinition::OnTriggerStay(Collider& other) {
  if (!triggerStayDefinition) return;
  std::string_view step = FootstepSoundOfGround(other.gameObject().tag());
  // Ground with an unlisted tag keeps the last sound: stepping from "GroundSand" onto an untagged
  // collider leaves "steps_sand" stored.
  if (step.empty()) return;
  sound = std::string(step);
  SendSoundName(sound);
}

void FootstepDefinition::SendSoundName(const std::string& soundName) {
  if (AudioManager* audio = AudioManager::instance(game())) audio->footstepSound = soundName;
}

namespace {
// Tests the tag of the body's object, not the collider's own; a collider without a body never
// counts.
bool IsPlayer(Collider& other) {
  Rigidbody* body = other.attachedRigidbody();
  return body && body->gameObject().CompareTag(TagManager::TagPlayer);
}
}  // namespace

void CustomFootstepSound::OnTriggerEnter(Collider& other) {
  if (!IsPlayer(other)) return;
  if (FootstepDefinition* d = game().FindObjectOfType<FootstepDefinition>()) d->triggerStayDefinition = false;
  if (AudioManager* audio = AudioManager::instance(game())) audio->footstepSound = soundToPlay;
}

void CustomFootstepSound::OnTriggerExit(Collider& other) {
  if (!IsPlayer(other)) return;
  if (FootstepDefinition* d = game().FindObjectOfType<FootstepDefinition>()) d->triggerStayDefinition = true;
  // Grass holds until the detector next touches ground with a listed tag, which replaces it.
  if (AudioManager* audio = AudioManager::instance(game())) audio->footstepSound = "steps_grass";
}

void PlayFootstepSound::PlaySound() {
  if (AudioManager* audio = AudioManager::instance(game())) audio->Play(audio->footstepSound);
}

}  // namespace isle
