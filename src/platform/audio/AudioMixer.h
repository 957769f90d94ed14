// The audio mixer: a fixed set of named players, each playing one clip at a volume and pitch,
// optionally looping, summed into interleaved stereo float frames at 48 kHz and scaled by the
// listener volume.
//
// Threads: every operation except `Mix` belongs to the main thread. `Mix` may run on the audio
// thread (the app's SDL callback) at the same time. Both sides meet under one short lock: the
// main side holds it only to change a player's fields, and `Mix` only to copy the players into
// its own buffer before mixing and to hand back their play positions afterwards. A Play, Stop
// or SetTime issued while a mix is running wins over the positions that mix hands back. `Mix`
// never allocates, never logs and never blocks on anything but that lock.
//
// Clips are not owned: a clip given to `SetClip` must stay alive and unchanged for as long as a
// player refers to it (the sound bank keeps every clip for the life of the game).
//
// A mono clip plays at the same level on both channels. Pitch resamples (linear
// interpolation): pitch 2 plays twice as fast and an octave higher. Output is not limited;
// sums above 1 are left to the device (our sounds are normalised well below that).
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace isle {

/// A player of the mixer; kInvalidPlayer for none.
using AudioPlayerId = int32_t;
inline constexpr AudioPlayerId kInvalidPlayer = -1;

class AudioMixer {
 public:
  static constexpr int kSampleRate = 48000;
  static constexpr int kChannels = 2;
  /// Pitch range accepted by SetPitch (values outside are clamped); 0 holds the sound still.
  static constexpr float kMaxPitch = 16.f;

  /// `maxPlayers` players at most (the storage is fixed here, so mixing never allocates).
  explicit AudioMixer(int maxPlayers = 256);
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  /// A new stopped player with no clip, volume 1, pitch 1, no loop; kInvalidPlayer when all
  /// players are in use. Names need not be unique (FindPlayer returns the first).
  AudioPlayerId CreatePlayer(std::string_view name);
  /// Stops and frees the player; the id becomes invalid (and may be reused).
  void DestroyPlayer(AudioPlayerId id);
  /// The first live player of that name, or kInvalidPlayer.
  AudioPlayerId FindPlayer(std::string_view name) const;
  bool IsValid(AudioPlayerId id) const;
  const std::string& PlayerName(AudioPlayerId id) const;

  /// Changing the clip stops the player. Null leaves it silent.
  void SetClip(AudioPlayerId id, const AudioClip* clip);
  const AudioClip* clip(AudioPlayerId id) const;
  /// Linear gain, clamped to [0, 4].
  void SetVolume(AudioPlayerId id, float volume);
  float volume(AudioPlayerId id) const;
  /// Playback speed, clamped to [0, kMaxPitch].
  void SetPitch(AudioPlayerId id, float pitch);
  float pitch(AudioPlayerId id) const;
  void SetLoop(AudioPlayerId id, bool loop);
  bool loop(AudioPlayerId id) const;

  /// Plays the clip from its start (restarts a playing sound). No clip: nothing plays.
  void Play(AudioPlayerId id);
  /// Stops and rewinds; nothing happens for a stopped player.
  void Stop(AudioPlayerId id);
  /// True from Play until Stop, or until a non-looping clip has been mixed to its end.
  bool IsPlaying(AudioPlayerId id) const;
  /// Seconds into the clip (advances as the mix consumes it).
  float Time(AudioPlayerId id) const;
  void SetTime(AudioPlayerId id, float seconds);

  /// Gain applied to the whole mix, clamped to [0, 1].
  void SetListenerVolume(float volume);
  float listenerVolume() const;

  /// Number of players currently playing.
  int PlayingCount() const;

  /// Writes `frames` interleaved stereo frames (2 × frames floats) to `out`, replacing what was
  /// there, and advances every playing player. Audio-thread safe; see the header comment.
  void Mix(float* out, int frames);

 private:
  struct Voice {
    const AudioClip* clip = nullptr;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playing = false;
    bool used = false;
    double position = 0;   // in clip frames
    uint32_t serial = 0;   // bumped by every main-side change of playing/position
  };

  Voice* Get(AudioPlayerId id);
  const Voice* Get(AudioPlayerId id) const;
  static void Render(Voice& v, float* out, int frames);

  mutable std::mutex lock_;
  std::vector<Voice> voices_;       // guarded by lock_
  std::vector<Voice> mixVoices_;    // the audio side's copy
  std::vector<std::string> names_;  // main thread only
  int used_ = 0;                    // voices_[0, used_) may be live
  float listenerVolume_ = 1;        // guarded by lock_
};

}  // namespace isle
