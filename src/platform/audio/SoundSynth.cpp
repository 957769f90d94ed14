/*
 * Turns sound definitions into sample buffers. The first half reads enumeration names, describes
 * the record fields and validates ranges; the second half renders. SynthesizeSound runs each layer
 * through RenderLayer, which adds its bursts to one shared buffer, then folds a loop's tail over
 * its head, removes the offset and scales to the requested peak. The layers draw from one random
 * generator in turn, so the order of layers and draws is part of the result. The renderer relies
 * on the validated ranges.
 */
#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>
#include <string_view>

#include "platform/math/Angles.h"
#include "platform/services/Random.h"

namespace isle {

// ---- names of enumerations ------------------------------------------------------------------

namespace {

std::string LowerFirst(std::string_view name) {
  std::string s(name);
  // std::tolower is undefined for negative values other than EOF, hence the cast through unsigned
  // char.
  if (!s.empty()) s[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(s[0])));
  return s;
}

}  // namespace

template <class E>
Json NamedEnumCodec<E>::Write(E v, JsonWriteContext&) {
  return Json(LowerFirst(EnumName(v)));
}

template <class E>
bool NamedEnumCodec<E>::Read(const Json& j, E& v, JsonReadContext& ctx) {
  // A match writes `v` and returns; otherwise `v` stays untouched and the error lists the accepted
  // names. The comparison is case-sensitive, and names are spelled as Write produces them.
  if (j.is_string()) {
    const std::string& text = j.get_ref<const std::string&>();
    for (E value : EnumValues<E>()) {
      if (LowerFirst(EnumName(value)) == text) {
        v = value;
        return true;
      }
    }
  }
  std::string expected = "one of";
  for (E value : EnumValues<E>()) expected += " \"" + LowerFirst(EnumName(value)) + "\"";
  if (j.is_string())
    ctx.Error(expected + ", found \"" + j.get_ref<const std::string&>() + "\"");
  else
    ctx.TypeError(expected, j);
  return false;
}

// The member templates are defined in this source file, so the enumerations used elsewhere must be
// instantiated here to link.
template struct NamedEnumCodec<SynthWave>;
template struct NamedEnumCodec<SynthFilter>;

// ---- records ----------------------------------------------------------------------------------

void SynthLayer::Describe(FieldList<SynthLayer>& f) {
  // ValidateSoundDefinitions repeats these strings to build its error paths, so rename a field in
  // both places.
  f.Add("wave", &SynthLayer::wave)
      .Add("start", &SynthLayer::start)
      .Add("length", &SynthLayer::length)
      .Add("frequency", &SynthLayer::frequency)
      .Add("frequencyEnd", &SynthLayer::frequencyEnd)
      .Add("gain", &SynthLayer::gain)
      .Add("attack", &SynthLayer::attack)
      .Add("decay", &SynthLayer::decay)
      .Add("sustain", &SynthLayer::sustain)
      .Add("release", &SynthLayer::release)
      .Add("filter", &SynthLayer::filter)
      .Add("cutoff", &SynthLayer::cutoff)
      .Add("cutoffEnd", &SynthLayer::cutoffEnd)
      .Add("resonance", &SynthLayer::resonance)
      .Add("tremoloRate", &SynthLayer::tremoloRate)
      .Add("tremoloDepth", &SynthLayer::tremoloDepth)
      .Add("vibratoRate", &SynthLayer::vibratoRate)
      .Add("vibratoDepth", &SynthLayer::vibratoDepth)
      .Add("repeat", &SynthLayer::repeat)
      .Add("interval", &SynthLayer::interval)
      .Add("jitter", &SynthLayer::jitter)
      .Add("pitchJitter", &SynthLayer::pitchJitter);
}

void SoundDefinition::Describe(FieldList<SoundDefinition>& f) {
  f.Add("name", &SoundDefinition::name)
      .Add("duration", &SoundDefinition::duration)
      .Add("loop", &SoundDefinition::loop)
      .Add("peak", &SoundDefinition::peak)
      .Add("seed", &SoundDefinition::seed)
      .Add("layers", &SoundDefinition::layers);
}

// ---- validation -----------------------------------------------------------------------------

namespace {

struct RangeCheck {
  JsonReadContext& ctx;
  bool ok = true;
  void Check(std::string_view field, float value, float min, float max) {
    // Tests for being inside the range, so a NaN, which fails both comparisons, is reported as an
    // error.
    if (value >= min && value <= max) return;
    JsonPathScope at(ctx.path, field);
    ctx.Error("expected a value in [" + Num(min) + ", " + Num(max) + "], found " + Num(value));
    ok = false;
  }
  static std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
  }
};

}  // namespace

// Carries on after a problem so that one run reports them all; the result is false if there was at
// least one.
bool ValidateSoundDefinitions(const SoundDefinitionFile& file, JsonReadContext& ctx) {
  RangeCheck c{ctx};
  std::set<std::string> names;
  JsonPathScope sounds(ctx.path, "sounds");
  for (size_t i = 0; i < file.sounds.size(); ++i) {
    const SoundDefinition& s = file.sounds[i];
    JsonPathScope at(ctx.path, i);
    // insert reports false in `second` for a name already in the set, which catches duplicates
    // within this file; SoundBank::Add checks against the bank.
    if (s.name.empty() || !names.insert(s.name).second) {
      JsonPathScope field(ctx.path, "name");
      ctx.Error(s.name.empty() ? "a sound needs a name" : "a second sound named \"" + s.name + "\"");
      c.ok = false;
    }
    c.Check("duration", s.duration, 0.001f, 30);
    c.Check("peak", s.peak, 0.01f, 1);
    if (s.layers.empty()) {
      JsonPathScope field(ctx.path, "layers");
      ctx.Error("a sound needs at least one layer");
      c.ok = false;
    }
    JsonPathScope layers(ctx.path, "layers");
    for (size_t k = 0; k < s.layers.size(); ++k) {
      const SynthLayer& l = s.layers[k];
      JsonPathScope layer(ctx.path, k);
      // The upper limit is this sound's own duration, so a layer cannot be set to start after the
      // end.
      c.Check("start", l.start, 0, s.duration);
      c.Check("length", l.length, 0, 30);
      c.Check("frequency", l.frequency, 1, 20000);
      // Zero means "no sweep" and is let through; other values need the lower limit because the
      // sweep uses a ratio of frequencies.
      if (l.frequencyEnd != 0) c.Check("frequencyEnd", l.frequencyEnd, 1, 20000);
      c.Check("gain", l.gain, 0, 10);
      c.Check("attack", l.attack, 0, 30);
      c.Check("decay", l.decay, 0, 30);
      c.Check("sustain", l.sustain, 0, 1);
      c.Check("release", l.release, 0, 30);
      c.Check("cutoff", l.cutoff, 20, 20000);
      if (l.cutoffEnd != 0) c.Check("cutoffEnd", l.cutoffEnd, 20, 20000);
      c.Check("resonance", l.resonance, 0.3f, 20);
      c.Check("tremoloRate", l.tremoloRate, 0, 100);
      c.Check("tremoloDepth", l.tremoloDepth, 0, 1);
      c.Check("vibratoRate", l.vibratoRate, 0, 100);
      c.Check("vibratoDepth", l.vibratoDepth, 0, 24);
      c.Check("repeat", static_cast<float>(l.repeat), 1, 1000);
      c.Check("interval", l.interval, 0, 30);
      c.Check("jitter", l.jitter, 0, 30);
      c.Check("pitchJitter", l.pitchJitter, 0, 1);
    }
  }
  return c.ok;
}

// ---- synthesis ---------------------------------------------------------------------------------

namespace {

constexpr double kTwoPi = 2 * kPiD;

// Topology-preserving state-variable filter (trapezoidal integration): stable under sweeps.
struct StateVariableFilter {
  double ic1 = 0, ic2 = 0, a1 = 0, a2 = 0, a3 = 0, k = 1;
  void Set(double cutoff, double q, double rate) {
    // tan grows without bound as the cutoff nears half the sample rate, so it is held below that:
    // at 24000 Hz the limit is 10800 Hz.
    cutoff = std::clamp(cutoff, 20.0, rate * 0.45);
    double g = std::tan(kPiD * cutoff / rate);
    // Set changes the coefficients but leaves ic1 and ic2 alone, so a sweep can retune in
    // mid-burst without a jump from cleared state.
    k = 1.0 / q;
    a1 = 1.0 / (1.0 + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
  }
  double Process(double x, SynthFilter type) {
    // v1 is the band-pass and v2 the low-pass output; the high-pass is what remains of the input.
    // ic1 and ic2 carry the state to the next sample, so call this once per sample, in order.
    double v3 = x - ic2;
    double v1 = a1 * ic1 + a2 * v3;
    double v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2 * v1 - ic1;
    ic2 = 2 * v2 - ic2;
    switch (type) {
      case SynthFilter::Lowpass: return v2;
      case SynthFilter::Highpass: return x - k * v1 - v2;
      case SynthFilter::Bandpass: return k * v1;  // unity gain at the centre
      case SynthFilter::None: break;
    }
    return x;
  }
};

// Envelope level at `t` seconds into a burst of `length` seconds.
double Envelope(const SynthLayer& l, double t, double length) {
  if (t < 0 || t >= length) return 0;
  double level;
  // The guard avoids a division by zero; with no attack the burst starts at full level.
  if (l.attack > 0 && t < l.attack) {
    level = t / l.attack;
  } else {
    double d = t - l.attack;
    if (l.decay > 0 && d < l.decay) {
      // The decay is a squared curve, fast at first. With attack 0.1, decay 0.2 and sustain 0.5, t
      // = 0.2 gives x = 0.5 and a level of 0.5 + 0.5 * 0.25 = 0.625.
      double x = 1 - d / l.decay;
      level = l.sustain + (1 - l.sustain) * x * x;
    } else {
      level = l.sustain;
    }
  }
  // The release multiplies whatever level the burst has by then. If it is longer than the burst,
  // releaseStart is negative and the burst begins partly faded: length 0.1 with release 0.2 starts
  // at 0.5 squared, or 0.25.
  double releaseStart = length - l.release;
  if (l.release > 0 && t > releaseStart) {
    double x = 1 - (t - releaseStart) / l.release;
    level *= x * x;
  }
  return level;
}

// Rounds a modulation rate so a whole number of cycles fits the loop.
float LoopRate(float rate, float duration) {
  if (rate <= 0) return 0;
  // At 1.3 Hz a 2 s loop holds 2.6 cycles, which becomes 3, so the rate is 1.5 Hz. The minimum of
  // one cycle keeps a slow modulation from rounding to none.
  return std::max(1.f, std::round(rate * duration)) / duration;
}

uint32_t NameSeed(const std::string& name) {
  uint32_t h = 2166136261u;  // FNV-1a
  for (unsigned char ch : name) h = (h ^ ch) * 16777619u;
  return h;
}

// Adds one layer to `out` (which spans `frames` samples).
// `span` is the rendered length in seconds; a loop of `loopLength` seconds (0: not a loop)
// rounds its modulation rates to whole cycles of that length.
void RenderLayer(const SynthLayer& l, double span, float loopLength, Random& random, int rate,
                 std::vector<double>& out) {
  const int frames = static_cast<int>(out.size());
  // Length 0 means the burst lasts from the layer's start to the end of the rendered span,
  // including a loop's extra tail.
  const double burst = l.length > 0 ? l.length : std::max(0.0, span - l.start);
  const float tremoloRate = loopLength > 0 ? LoopRate(l.tremoloRate, loopLength) : l.tremoloRate;
  const float vibratoRate = loopLength > 0 ? LoopRate(l.vibratoRate, loopLength) : l.vibratoRate;
  for (int r = 0; r < l.repeat; ++r) {
    double start = l.start + r * l.interval;
    // Draws happen only when jitter is set. An added or removed draw shifts the random sequence
    // for everything rendered after it.
    if (l.jitter > 0) start += random.Range(-l.jitter, l.jitter);
    if (start < 0) start = 0;
    double f0 = l.frequency * (1 + (l.pitchJitter > 0 ? random.Range(-l.pitchJitter, l.pitchJitter) : 0));
    // The end frequency moves by the same factor as the start, so the interval is kept: a 400 to
    // 800 Hz sweep that starts at 440 ends at 880.
    double f1 = l.frequencyEnd > 0 ? l.frequencyEnd * (f0 / l.frequency) : f0;
    double c0 = l.cutoff, c1 = l.cutoffEnd > 0 ? l.cutoffEnd : l.cutoff;
    // Filter, phase and noise state start afresh for each repeat, so one burst does not ring into
    // the next.
    StateVariableFilter filter;
    filter.Set(c0, l.resonance, rate);
    double phase = 0, brown = 0;
    double pink[7] = {};
    int first = static_cast<int>(start * rate);
    int count = static_cast<int>(burst * rate);
    for (int n = 0; n < count; ++n) {
      int index = first + n;
      if (index >= frames) break;
      double t = static_cast<double>(n) / rate;
      // Progress through the burst, from 0 to exactly 1 on its last sample; a one-sample burst
      // stays at 0 and avoids the division.
      double x = count > 1 ? static_cast<double>(n) / (count - 1) : 0;
      // Vibrato and tremolo follow clip time, not burst time. With whole cycles per loop, the tail
      // past the loop end then has the same modulation phase as the head it is blended with.
      double clipTime = static_cast<double>(index) / rate;
      // The sweep is geometric, so pitch moves evenly to the ear: from 200 to 800 Hz the midpoint
      // is 400, not 500.
      double f = f0 * std::pow(f1 / f0, x);
      if (vibratoRate > 0 && l.vibratoDepth > 0)
        f *= std::pow(2.0, l.vibratoDepth / 12.0 * std::sin(kTwoPi * vibratoRate * clipTime));
      double s = 0;
      switch (l.wave) {
        case SynthWave::Sine: s = std::sin(kTwoPi * phase); break;
        case SynthWave::Square: s = phase < 0.5 ? 1 : -1; break;
        case SynthWave::Triangle: s = 4 * std::abs(phase - 0.5) - 1; break;
        case SynthWave::Saw: s = 2 * phase - 1; break;
        case SynthWave::Noise: s = random.Range(-1.f, 1.f); break;
        case SynthWave::Pink: {  // Paul Kellet's refined pink filter over white noise
          double w = random.Range(-1.f, 1.f);
          pink[0] = 0.99886 * pink[0] + w * 0.0555179;
          pink[1] = 0.99332 * pink[1] + w * 0.0750759;
          pink[2] = 0.96900 * pink[2] + w * 0.1538520;
          pink[3] = 0.86650 * pink[3] + w * 0.3104856;
          pink[4] = 0.55000 * pink[4] + w * 0.5329522;
          pink[5] = -0.7616 * pink[5] - w * 0.0168980;
          // Uses pink[6] from the previous sample, so it must be summed before the update below.
          s = (pink[0] + pink[1] + pink[2] + pink[3] + pink[4] + pink[5] + pink[6] + w * 0.5362) * 0.11;
          pink[6] = w * 0.115926;
          break;
        }
        case SynthWave::Brown:
          brown = (brown + 0.02 * random.Range(-1.f, 1.f)) * 0.998;  // leaky integrator
          s = brown * 3.5;
          break;
      }
      // The phase is accumulated because the frequency changes from sample to sample; computing it
      // from time would make the wave jump. Dropping the whole part keeps it in [0, 1), as the
      // square, triangle and saw formulas need.
      phase += f / rate;
      phase -= std::floor(phase);
      if (l.filter != SynthFilter::None) {
        // Retunes every 16th sample, which saves a tan and a pow on the others.
        if (c1 != c0 && (n & 15) == 0) filter.Set(c0 * std::pow(c1 / c0, x), l.resonance, rate);
        s = filter.Process(s, l.filter);
      }
      double amp = l.gain * Envelope(l, t, burst);
      // Tremolo only lowers the level: depth 0.5 swings the gain between 1 and 0.5, beginning at 1
      // at clip time 0.
      if (tremoloRate > 0 && l.tremoloDepth > 0)
        amp *= 1 - l.tremoloDepth * (0.5 - 0.5 * std::cos(kTwoPi * tremoloRate * clipTime));
      out[index] += s * amp;
    }
  }
}

}  // namespace

namespace {
// Used by both the silent and the real version, so their lengths agree. At least one frame comes
// out, because the mixer will not play an empty clip.
int ClipFrames(const SoundDefinition& def, int sampleRate) {
  return std::max(1, static_cast<int>(std::lround(def.duration * sampleRate)));
}
}  // namespace

AudioClip SilentSound(const SoundDefinition& def, int sampleRate) {
  AudioClip clip;
  clip.name = def.name;
  clip.sampleRate = sampleRate;
  clip.seamlessLoop = def.loop;
  clip.samples.assign(static_cast<size_t>(ClipFrames(def, sampleRate)), 0.f);
  return clip;
}

AudioClip SynthesizeSound(const SoundDefinition& def, int sampleRate) {
  AudioClip clip;
  clip.name = def.name;
  clip.sampleRate = sampleRate;
  clip.seamlessLoop = def.loop;
  const int frames = ClipFrames(def, sampleRate);
  // A loop is rendered with an extra tail that is then cross-faded over its head.
  const int fade = def.loop ? std::min(frames / 4, sampleRate / 2) : 0;
  // A 1 s loop at 48000 Hz gets a tail of min(12000, 24000) = 12000 frames, so 60000 are rendered.
  std::vector<double> buffer(static_cast<size_t>(frames + fade), 0.0);
  // With seed 0 the name picks the random sequence, so renaming such a sound changes its noise and
  // jitter.
  Random random(def.seed ? def.seed : NameSeed(def.name));
  const double span = static_cast<double>(frames + fade) / sampleRate;
  const float loopLength = def.loop ? static_cast<float>(frames) / sampleRate : 0.f;
  for (const SynthLayer& layer : def.layers)
    RenderLayer(layer, span, loopLength, random, sampleRate, buffer);
  if (fade > 0) {
    for (int i = 0; i < fade; ++i) {
      // At i = 0 the weight is almost all on the tail, whose first sample directly follows the
      // loop's last one, so the wrap is smooth. By the end of the fade the head has taken over.
      // The squares of sin and cos add up to 1, which keeps the loudness of unrelated signals such
      // as noise steady.
      double w = (i + 0.5) / fade * kPiD / 2;
      buffer[i] = buffer[i] * std::sin(w) + buffer[frames + i] * std::cos(w);
    }
  }
  buffer.resize(frames);
  // Remove any constant offset (brown noise drifts), then normalise to the peak.
  double mean = 0;
  for (double s : buffer) mean += s;
  mean /= frames;
  double peak = 0;
  for (double& s : buffer) {
    // The peak is measured after the offset is taken out, since removing it shifts the extremes.
    s -= mean;
    peak = std::max(peak, std::abs(s));
  }
  // A practically silent buffer gets scale 0 instead of a huge factor. Otherwise a peak of 2.5
  // with a requested 0.5 gives 0.2, so layer gains matter only relative to one another.
  double scale = peak > 1e-9 ? def.peak / peak : 0;
  clip.samples.resize(frames);
  for (int i = 0; i < frames; ++i) clip.samples[i] = static_cast<float>(buffer[i] * scale);
  return clip;
}

}  // namespace isle
