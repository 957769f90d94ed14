// Sound definitions and the synthesiser that turns them into clips at start-up, so the game
// ships no audio files. A sound is a sum of layers; each layer is a tone or a noise burst with
// an envelope, optional frequency and filter sweeps, tremolo and vibrato, and may repeat. The
// finished clip is scaled so that its loudest sample is `peak`.
//
// File format (`data/sounds/sounds.json`; read strictly: unknown members and wrong types are
// errors naming the file and the JSON path):
//
//   { "sounds": [ { "name": "click", "duration": 0.06, "layers": [
//       { "wave": "square", "frequency": 1800, "attack": 0.001, "decay": 0.03 } ] } ] }
//
// Sound: name (unique), duration (s, 0 < d <= 30), loop (made seamless: the tail is
// cross-faded over the head and modulation rates are rounded to whole cycles), peak (0–1,
// default 0.8), seed (for noise and jitter; default from the name), layers (at least one).
//
// Layer (times in seconds, frequencies in Hz):
//   wave        "sine" | "square" | "triangle" | "saw" | "noise" | "pink" | "brown"
//   start       when the layer begins (default 0); length: how long (0 = to the clip end)
//   frequency, frequencyEnd   tone pitch at the start and end of each repeat (exponential
//               sweep; frequencyEnd 0 = no sweep). Noise ignores them.
//   gain        layer level before normalisation (default 1)
//   attack, decay, sustain (level 0–1), release: the envelope over each repeat. With sustain
//               0 the sound dies away after attack + decay.
//   filter      "none" | "lowpass" | "highpass" | "bandpass"; cutoff, cutoffEnd (sweep, 0 =
//               none), resonance (Q, 0.3–20, default 0.707)
//   tremoloRate, tremoloDepth (0–1): amplitude wobble. vibratoRate, vibratoDepth (semitones).
//   repeat (count, default 1), interval (s between repeats), jitter (s of random shift per
//   repeat), pitchJitter (random fraction of frequency per repeat, 0–1)
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/data/Enum.h"
#include "platform/data/Json.h"
#include "platform/data/Record.h"

namespace isle {

enum class SynthWave { Sine = 0, Square, Triangle, Saw, Noise, Pink, Brown };
ISLE_ENUM(SynthWave, Sine, Square, Triangle, Saw, Noise, Pink, Brown)

enum class SynthFilter { None = 0, Lowpass, Highpass, Bandpass };
ISLE_ENUM(SynthFilter, None, Lowpass, Highpass, Bandpass)

/// Reads and writes a described enumeration as its lower-camel-case name ("lowpass", "pink").
template <class E>
struct NamedEnumCodec {
  static Json Write(E v, JsonWriteContext&);
  static bool Read(const Json& j, E& v, JsonReadContext& ctx);
};

template <>
struct JsonCodec<SynthWave, void> : NamedEnumCodec<SynthWave> {};
template <>
struct JsonCodec<SynthFilter, void> : NamedEnumCodec<SynthFilter> {};

struct SynthLayer {
  SynthWave wave = SynthWave::Sine;
  float start = 0;
  float length = 0;
  float frequency = 440;
  float frequencyEnd = 0;
  float gain = 1;
  float attack = 0.005f;
  float decay = 0.1f;
  float sustain = 0;
  float release = 0.05f;
  SynthFilter filter = SynthFilter::None;
  float cutoff = 1000;
  float cutoffEnd = 0;
  float resonance = 0.707f;
  float tremoloRate = 0;
  float tremoloDepth = 0;
  float vibratoRate = 0;
  float vibratoDepth = 0;
  int repeat = 1;
  float interval = 0.1f;
  float jitter = 0;
  float pitchJitter = 0;

  static void Describe(FieldList<SynthLayer>& f);
};

struct SoundDefinition {
  std::string name;
  float duration = 0.5f;
  bool loop = false;
  float peak = 0.8f;
  /// 0: derived from the name.
  uint32_t seed = 0;
  std::vector<SynthLayer> layers;

  static void Describe(FieldList<SoundDefinition>& f);
};

struct SoundDefinitionFile {
  std::vector<SoundDefinition> sounds;
  static void Describe(FieldList<SoundDefinitionFile>& f) { f.Add("sounds", &SoundDefinitionFile::sounds); }
};

/// Checks the values the reader cannot (ranges, unique names, at least one layer), recording
/// each problem at its JSON path in `ctx`. True when there was none.
bool ValidateSoundDefinitions(const SoundDefinitionFile& file, JsonReadContext& ctx);

/// The clip of one (valid) definition at `sampleRate`. Deterministic: the same definition
/// always gives the same samples.
AudioClip SynthesizeSound(const SoundDefinition& definition, int sampleRate = 48000);
/// A clip of the same name, length and loop flag as SynthesizeSound's, every sample zero.
AudioClip SilentSound(const SoundDefinition& definition, int sampleRate = 48000);

}  // namespace isle
