// The game's sound clips by name, made from sound definitions (see SoundSynth.h). Definitions
// are read and validated at load; each clip is synthesised the first time it is asked for
// through Clip (a player does that when it first plays), so start-up and runs that never play a
// sound do not pay for it. Synthesis is a function of the definition alone: a clip made late
// equals the one made early. Clips never move or change once made and live as long as the bank,
// which is what lets the mixer read them from the audio thread. Main thread only.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundSynth.h"

namespace isle {

class Log;

class SoundBank {
 public:
  explicit SoundBank(int sampleRate = 48000) : sampleRate_(sampleRate) {}

  /// Reads a definitions file strictly. On any problem every one is written to `log` as an
  /// error line "<file>: <JSON path>: <what>" and nothing of the file is added; returns false.
  /// Names already in the bank are refused (logged) and keep their first definition.
  bool LoadFile(const std::filesystem::path& path, Log& log);
  /// As LoadFile, from text; `source` names it in messages.
  bool LoadText(std::string_view text, std::string_view source, Log& log);
  /// Adds one definition (false, logged, when the name is taken or the definition is invalid).
  bool Add(const SoundDefinition& definition, Log& log);

  /// Silent clips: from now on a clip is made with its true length and loop flag but all
  /// zero samples, without running the synthesiser. For runs nobody hears (headless): play
  /// positions, loops and the end of sounds behave exactly as with the real clips.
  void SetSilent(bool silent) { silent_ = silent; }
  bool silent() const { return silent_; }

  /// The clip named `name` (synthesised now if it was not yet), or null.
  const AudioClip* Clip(std::string_view name);
  /// The clip named `name` if it has been synthesised already, else null (never synthesises).
  const AudioClip* MadeClip(std::string_view name) const;
  bool Contains(std::string_view name) const;
  /// Every sound name, in the order added.
  std::vector<std::string> Names() const;
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    SoundDefinition definition;
    std::unique_ptr<AudioClip> clip;
  };
  int sampleRate_;
  bool silent_ = false;
  std::vector<std::unique_ptr<Entry>> entries_;
  std::unordered_map<std::string, Entry*> byName_;
};

}  // namespace isle
