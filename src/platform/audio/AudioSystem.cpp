/*
 * Creates the audio system on demand and, when self-driven, turns elapsed time into mixer calls
 * whose output is discarded.
 */
#include "platform/audio/AudioSystem.h"

#include <cmath>

#include "platform/core/SceneManager.h"

namespace isle {

AudioSystem::AudioSystem() : bank_(AudioMixer::kSampleRate), scratch_(kChunkFrames * AudioMixer::kChannels) {}

AudioSystem& AudioSystem::Of(Game& game) {
  if (auto* s = game.GetSystem<AudioSystem>()) return *s;
  AudioSystem& system = game.AddSystem(std::make_unique<AudioSystem>());
  system.sounds().LoadFile(std::filesystem::path(game.scenes().dataFolder()) / "sounds" / "sounds.json",
                           game.log());
  return system;
}

void AudioSystem::AfterLateUpdate(Game& game) {
  if (selfDriven_) AdvanceHeadless(game.time().unscaledDeltaTime);
}

void AudioSystem::AdvanceHeadless(double seconds) {
  // Written as a negation so that NaN is rejected too.
  if (!(seconds > 0)) return;
  double exact = seconds * AudioMixer::kSampleRate + carry_;
  long long frames = static_cast<long long>(std::floor(exact));
  // Carrying the fraction prevents drift: 0.0167 s is 801.6 frames, so 801 are mixed now and 0.6
  // is added next time.
  carry_ = exact - static_cast<double>(frames);
  while (frames > 0) {
    int n = static_cast<int>(std::min<long long>(frames, kChunkFrames));
    mixer_.Mix(scratch_.data(), n);
    frames -= n;
  }
}

}  // namespace isle
