// Every sound of the game is requested by name through this one persistent manager. The level
// data lists the named sounds (clip, volume, pitch, looping); each gets its own player (an
// AudioSource on the manager's object) when the manager is created.
//
// The player can switch sound off (the pause panel): the choice is kept in the preference store
// under "soundOn" (int, 1 on, 0 off; no key means on). Sound off holds the mixer's listener
// volume at 0, so every sound, loop and ambience falls silent, whatever is played or faded; a
// timed silence ending (`SoundsDelay`) gives the volume back only while sound is on.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Game.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"

namespace isle {

/// A named sound (level data).
struct Sound {
  std::string name;
  /// Name of the audio clip in the sound bank.
  std::string clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  /// The player of this sound, created by the manager; not level data.
  Handle<AudioSource> source;

  static void Describe(FieldList<Sound>& f) {
    f.Add("name", &Sound::name)
        .Add("clip", &Sound::clip)
        .Add("volume", &Sound::volume)
        .Add("pitch", &Sound::pitch)
        .Add("loop", &Sound::loop);
  }
};

class PreferenceStore;

class AudioManager : public Component {
 public:
  /// Stored int: 1 (or no key) sound on, 0 off.
  static constexpr const char* kKeySoundOn = "soundOn";

  std::vector<Sound> sounds;
  /// Name of the current footstep sound.
  std::string footstepSound;

  static AudioManager* instance(const Game& game) { return game.Instance<AudioManager>(); }

  void Awake() override;

  /// Each writes "Звук: <name> не найден!" when no sound has the name (the first sound of that
  /// name is used otherwise) and then does nothing.
  void Play(std::string_view name);
  void Stop(std::string_view name);
  void Pitch(std::string_view name, float pitch);
  void Volume(std::string_view name, float volume);
  /// Silences every sound for `sec` seconds of game time. Overlapping silences: the first to end
  /// restores the volume.
  void SoundsDelay(float sec);

  /// The player's stored sound setting.
  static bool SoundOn(const PreferenceStore& prefs);
  /// Stores the player's sound setting (written to the file at the store's next save); the
  /// manager follows it at its next `ApplySoundSetting`.
  static void SetSoundOn(PreferenceStore& prefs, bool on);
  /// Reads the stored setting and mutes or unmutes the whole output accordingly (done on
  /// creation; callers that change the setting call it again).
  void ApplySoundSetting();
  /// Whether the output is muted by the player's setting.
  bool Muted() const { return muted_; }

  /// The player of the named sound, or null.
  const AudioSource* Source(std::string_view name) const;

  static void Describe(FieldList<AudioManager>& f) {
    f.Add("sounds", &AudioManager::sounds).Add("footstepSound", &AudioManager::footstepSound);
  }

 private:
  Sound* Find(std::string_view name);
  Sequence Silence(float sec);
  /// The listener volume: 0 while muted or silenced, else 1.
  void ApplyListenerVolume();

  bool muted_ = false;
  // A timed silence is running (the first to end clears it).
  bool silenced_ = false;
};

}  // namespace isle
