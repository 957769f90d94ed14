// Every sound of the game is requested by name through this one persistent manager. The level
// data lists the named sounds; each gets a player (its source) when the manager is created.
//
// Until the runtime has an audio output, a source keeps the state a player would have
// (playing or not, volume, pitch, loop, how often it was started), which is what the game's
// logic depends on.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Game.h"
#include "platform/data/Record.h"

namespace isle {

/// The player of one named sound.
struct SoundSource {
  bool isPlaying = false;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  /// How many times the sound was started from its beginning.
  int plays = 0;
};

/// A named sound (level data).
struct Sound {
  std::string name;
  /// Name of the audio clip.
  std::string clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  /// Created by the manager; not level data.
  SoundSource source;

  static void Describe(FieldList<Sound>& f) {
    f.Add("name", &Sound::name)
        .Add("clip", &Sound::clip)
        .Add("volume", &Sound::volume)
        .Add("pitch", &Sound::pitch)
        .Add("loop", &Sound::loop);
  }
};

class AudioManager : public Component {
 public:
  std::vector<Sound> sounds;
  /// Name of the current footstep sound.
  std::string footstepSound;

  static AudioManager* instance(Game& game) { return game.Instance<AudioManager>(); }

  void Awake() override;

  /// Each writes "Звук: <name> не найден!" when no sound has the name (the first sound of that
  /// name is used otherwise).
  void Play(std::string_view name);
  void Stop(std::string_view name);
  void Pitch(std::string_view name, float pitch);
  void Volume(std::string_view name, float volume);

  /// The source of the named sound, or null.
  const SoundSource* Source(std::string_view name) const;

  static void Describe(FieldList<AudioManager>& f) {
    f.Add("sounds", &AudioManager::sounds).Add("footstepSound", &AudioManager::footstepSound);
  }

 private:
  Sound* Find(std::string_view name);
};

}  // namespace isle
