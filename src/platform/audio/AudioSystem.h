// The game's audio: the sound bank and the mixer, kept for the life of the game.
//
// Who drives the mixer: in the app the SDL audio callback calls `mixer().Mix` on the audio
// thread and the app calls `SetSelfDriven(false)`. Otherwise (headless runs and tests) the
// system mixes each frame's unscaled time into a scratch buffer after the late-frame calls
// (`AfterLateUpdate`), so play positions, loop wrap-around and the end of non-looping sounds
// follow the frame clock exactly as a device would. Audio runs on unscaled time: pausing the
// game does not pause sounds (callers stop or silence them).
#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/Game.h"

namespace isle {

class AudioSystem : public GameSystem {
 public:
  /// An empty bank; load definitions with sounds().LoadFile.
  AudioSystem();

  /// The game's audio system, added on first use with the definitions of
  /// `<data folder>/sounds/sounds.json` loaded (problems are logged).
  static AudioSystem& Of(Game& game);

  AudioMixer& mixer() { return mixer_; }
  SoundBank& sounds() { return bank_; }

  /// True (the default): the system advances the mixer itself each frame (see above).
  void SetSelfDriven(bool selfDriven) { selfDriven_ = selfDriven; }
  bool selfDriven() const { return selfDriven_; }

  void AfterLateUpdate(Game& game) override;
  /// Mixes `seconds` of audio into the scratch buffer (what AfterLateUpdate does per frame).
  void AdvanceHeadless(double seconds);

 private:
  static constexpr int kChunkFrames = 1024;
  SoundBank bank_;
  AudioMixer mixer_;
  std::vector<float> scratch_;
  double carry_ = 0;  // fraction of a frame left over from the previous advance
  bool selfDriven_ = true;
};

}  // namespace isle
