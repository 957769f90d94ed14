// A sound player on a game object: plays one named clip of the sound bank through the game's
// mixer. Fields may be set directly (level data, or code before `Play`); `Play` applies them
// all. The setters apply at once, also to a sound that is playing.
//
// The clip's samples are made the first time the player plays it (not when the clip is set), so
// sounds that are never played cost nothing.
//
// The player is made in the creation step; `playOnAwake` starts the clip then. Disabling the
// component or deactivating its object stops the sound; destroying it frees the player.
#pragma once

#include <string>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Component.h"
#include "platform/data/Record.h"

namespace isle {

class AudioSource : public Component {
 public:
  /// Name of the clip in the sound bank (empty: silent).
  std::string clip;
  /// Linear gain, 0–4.
  float volume = 1;
  /// Playback speed; 2 is an octave up and half as long.
  float pitch = 1;
  bool loop = false;
  bool playOnAwake = true;

  static void Describe(FieldList<AudioSource>& f) {
    f.Add("clip", &AudioSource::clip)
        .Add("volume", &AudioSource::volume)
        .Add("pitch", &AudioSource::pitch)
        .Add("loop", &AudioSource::loop)
        .Add("playOnAwake", &AudioSource::playOnAwake);
  }

  /// Plays the clip from its start with the current fields (restarts a playing sound). An
  /// unknown clip name writes "<object>: AudioSource: no sound named \"<clip>\"" and plays
  /// nothing.
  void Play();
  void Stop();
  bool isPlaying() const;
  /// Seconds into the clip.
  float time() const;

  void SetClip(std::string name);
  void SetVolume(float v);
  void SetPitch(float p);
  void SetLoop(bool l);

  AudioPlayerId player() const { return player_; }

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  AudioMixer* Mixer() const;
  void ApplyClip();

  AudioPlayerId player_ = kInvalidPlayer;
  std::string appliedClip_;
  bool clipApplied_ = false;
  // The applied clip is defined but not synthesised yet; the mixer gets it on the first Play.
  bool clipPending_ = false;
};

}  // namespace isle
