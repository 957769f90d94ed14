// The device back-ends of a windowed run: sound output for the mixer, the haptic motor and the
// system's browser, each plugged into the game's service. A device that is missing is told in
// one line and the game runs without it; none of them ever fails the run.
#pragma once

#include <memory>
#include <string>

namespace isle {

class Game;
class AudioMixer;

/// Plays a mixer on an SDL audio device: 48 kHz, stereo, float, the device's callback calling
/// `AudioMixer::Mix` on SDL's audio thread. While open the game's audio system is not
/// self-driven. Without a usable device (no sound card, no server) it tries SDL's dummy driver,
/// whose callback runs at real-time rate too, so the mix advances as it would on a device.
class AudioOutput {
 public:
  /// Synthesises the game's sounds, opens a device and starts it; null after one line on
  /// `message` when no device could be opened (the audio system then stays self-driven).
  static std::unique_ptr<AudioOutput> Open(Game& game, std::string& message);
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  /// "pulseaudio", "dummy", ...
  const std::string& driver() const { return driver_; }

 private:
  AudioOutput() = default;
  Game* game_ = nullptr;
  unsigned device_ = 0;
  std::string driver_;
};

/// Plugs the first SDL haptic device with rumble into the game's HapticsService (light, medium
/// and heavy impulses are short pulses of growing strength and length); without one the
/// service keeps its no-op device. Returns a description for the log.
std::string PlugHaptics(Game& game);

/// Plugs an opener that calls SDL_OpenURL into the game's UrlService.
void PlugUrlOpener(Game& game);

}  // namespace isle
