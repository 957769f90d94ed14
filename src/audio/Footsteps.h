// Footsteps that sound like the ground: a detector at the character's feet stores the sound of
// the ground it touches in the sound manager; walking animation events play what is stored;
// special areas override the ground while the player is inside.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/data/Record.h"

namespace isle {

/// The footstep sound of a ground tag ("GroundGrass" → "steps_grass" ...), or "" for others.
std::string_view FootstepSoundOfGround(std::string_view tag);

class FootstepDefinition : public Component {
 public:
  /// The last detected sound.
  std::string sound;
  /// Whether ground detection is on (custom areas switch it off and on).
  bool triggerStayDefinition = true;

  static void Describe(FieldList<FootstepDefinition>& f) {
    f.Add("sound", &FootstepDefinition::sound).Add("triggerStayDefinition", &FootstepDefinition::triggerStayDefinition);
  }

  /// Keeps the detector's layer (`TagManager::LayerFootstep`) touching the world surface only.
  void Awake() override;
  void OnTriggerStay(Collider& other) override;
  /// Stores the name in the sound manager.
  void SendSoundName(const std::string& soundName);
};

class CustomFootstepSound : public Component {
 public:
  std::string soundToPlay;

  static void Describe(FieldList<CustomFootstepSound>& f) { f.Add("soundToPlay", &CustomFootstepSound::soundToPlay); }

  /// Puts the area on `TagManager::LayerPlayerZone`, which touches only the player's layer.
  void Awake() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

/// Plays the stored footstep sound; the walking model's animation event "PlaySound" calls it.
class PlayFootstepSound : public Component {
 public:
  void PlaySound();
  void OnAnimationEvent(std::string_view name) override {
    if (name == "PlaySound") PlaySound();
  }
};

}  // namespace isle
