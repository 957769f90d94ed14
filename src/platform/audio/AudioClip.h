// A sound clip: mono float samples at a sample rate. Clips are immutable once made; the mixer
// reads them from the audio thread, so a clip must outlive every player that uses it (the
// sound bank owns them for the life of the game).
#pragma once

#include <string>
#include <vector>

namespace isle {

struct AudioClip {
  std::string name;
  /// Samples per second.
  int sampleRate = 48000;
  /// Mono samples, nominally in [-1, 1].
  std::vector<float> samples;
  /// Made to loop without a click (its last sample leads smoothly into its first).
  bool seamlessLoop = false;

  int frames() const { return static_cast<int>(samples.size()); }
  /// Length in seconds.
  float duration() const {
    return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.f;
  }
};

}  // namespace isle
