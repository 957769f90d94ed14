/*
 * Keeps players in a fixed array of slots and sums the playing ones into a stereo buffer. A player
 * id is the slot's index, and the methods that take one lock the mutex and then look the slot up
 * through Get. Mix works in three steps: it copies the slots under the lock, renders from the copy
 * without it, then locks again to hand back position and playing state. Slots whose serial changed
 * in between keep their newer state.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace isle {

namespace {
// PlayerName returns a reference, so the empty name for a dead id needs storage that outlives the
// call.
const std::string kNoName;
}

AudioMixer::AudioMixer(int maxPlayers)
    : voices_(static_cast<size_t>(std::max(maxPlayers, 1))),
      mixVoices_(voices_.size()),
      names_(voices_.size()) {}

// The caller must already hold lock_; the mutex is not recursive, so Get cannot take it itself. An
// id from before a destroy passes again once CreatePlayer has reused the slot.
AudioMixer::Voice* AudioMixer::Get(AudioPlayerId id) {
  if (id < 0 || id >= static_cast<AudioPlayerId>(voices_.size()) || !voices_[id].used) return nullptr;
  return &voices_[id];
}

const AudioMixer::Voice* AudioMixer::Get(AudioPlayerId id) const {
  return const_cast<AudioMixer*>(this)->Get(id);
}

AudioPlayerId AudioMixer::CreatePlayer(std::string_view name) {
  std::lock_guard guard(lock_);
  for (size_t i = 0; i < voices_.size(); ++i) {
    if (voices_[i].used) continue;
    // The serial carries on across the reset. Starting again from 0 could match the copy held by a
    // running Mix, which would then write the old player's position into the new one.
    uint32_t serial = voices_[i].serial + 1;
    voices_[i] = Voice{};
    voices_[i].used = true;
    voices_[i].serial = serial;
    names_[i] = std::string(name);
    // A high-water mark: it is not lowered on destroy, so loops up to used_ still have to test
    // `used`.
    used_ = std::max(used_, static_cast<int>(i) + 1);
    return static_cast<AudioPlayerId>(i);
  }
  return kInvalidPlayer;
}

void AudioMixer::DestroyPlayer(AudioPlayerId id) {
  std::lock_guard guard(lock_);
  if (Voice* v = Get(id)) {
    uint32_t serial = v->serial + 1;
    *v = Voice{};
    v->serial = serial;
    names_[id].clear();
  }
}

AudioPlayerId AudioMixer::FindPlayer(std::string_view name) const {
  std::lock_guard guard(lock_);
  for (int i = 0; i < used_; ++i)
    if (voices_[i].used && names_[i] == name) return i;
  return kInvalidPlayer;
}

bool AudioMixer::IsValid(AudioPlayerId id) const {
  std::lock_guard guard(lock_);
  return Get(id) != nullptr;
}

// DestroyPlayer clears the string behind this reference and a later CreatePlayer may refill it, so
// copy the name to keep it.
const std::string& AudioMixer::PlayerName(AudioPlayerId id) const {
  std::lock_guard guard(lock_);
  return Get(id) ? names_[id] : kNoName;
}

void AudioMixer::SetClip(AudioPlayerId id, const AudioClip* clip) {
  std::lock_guard guard(lock_);
  if (Voice* v = Get(id)) {
    v->clip = clip;
    v->playing = false;
    v->position = 0;
    ++v->serial;
  }
}

const AudioClip* AudioMixer::clip(AudioPlayerId id) const {
  std::lock_guard guard(lock_);
  const Voice* v = Get(id);
  return v ? v->clip : nullptr;
}

void AudioMixer::SetVolume(AudioPlayerId id, float volume) {
  std::lock_guard guard(lock_);
  // std::clamp would let a NaN through, and one NaN gain would spoil the summed output for all
  // players. The serial stays as it is, because a new volume does not make the position of a
  // running mix stale.
  if (Voice* v = Get(id)) v->volume = std::isfinite(volume) ? std::clamp(volume, 0.f, 4.f) : 0.f;
}

float AudioMixer::volume(AudioPlayerId id) const {
  std::lock_guard guard(lock_);
  const Voice* v = Get(id);
  return v ? v->volume : 0.f;
}

void AudioMixer::SetPitch(AudioPlayerId id, float pitch) {
  std::lock_guard guard(lock_);
  if (Voice* v = Get(id)) v->pitch = std::isfinite(pitch) ? std::clamp(pitch, 0.f, kMaxPitch) : 1.f;
}

float AudioMixer::pitch(AudioPlayerId id) const {
  std::lock_guard guard(lock_);
  const Voice* v = Get(id);
  return v ? v->pitch : 1.f;
}

void AudioMixer::SetLoop(AudioPlayerId id, bool loop) {
  std::lock_guard guard(lock_);
  if (Voice* v = Get(id)) v->loop = loop;
}

bool AudioMixer::loop(AudioPlayerId id) const {
  std::lock_guard guard(lock_);
  const Voice* v = Get(id);
  return v && v->loop;
}

void AudioMixer::Play(AudioPlayerId id) {
  std::lock_guard guard(lock_);
  if (Voice* v = Get(id)) {
    v->position = 0;
    // Render divides by the clip length when it wraps, so a clip without frames must not count as
    // playing.
    v->playing = v->clip && v->clip->frames() > 0;
    ++v->serial;
  }
}

void AudioMixer::Stop(AudioPlayerId id) {
  std::lock_guard guard(lock_);
  Voice* v = Get(id);
  if (!v || !v->playing) return;
  v->playing = false;
  v->position = 0;
  ++v->serial;
}

bool AudioMixer::IsPlaying(AudioPlayerId id) const {
  std::lock_guard guard(lock_);
  const Voice* v = Get(id);
  return v && v->playing;
}

float AudioMixer::Time(AudioPlayerId id) const {
  std::lock_guard guard(lock_);
  const Voice* v = Get(id);
  if (!v || !v->clip || v->clip->sampleRate <= 0) return 0.f;
  // The position counts clip frames, not output frames, so pitch plays no part here: frame 12000
  // of a 48000 Hz clip is 0.25 s at any speed.
  return static_cast<float>(v->position / v->clip->sampleRate);
}

void AudioMixer::SetTime(AudioPlayerId id, float seconds) {
  std::lock_guard guard(lock_);
  Voice* v = Get(id);
  if (!v || !v->clip) return;
  // The argument order matters: std::max returns its first argument when the second is NaN, so a
  // NaN time becomes 0.
  double frames = std::max(0.0, static_cast<double>(seconds) * v->clip->sampleRate);
  // The position may equal the frame count, one past the last sample. Render tests for that before
  // it reads, and then ends or wraps the voice.
  v->position = std::min(frames, static_cast<double>(v->clip->frames()));
  ++v->serial;
}

void AudioMixer::SetListenerVolume(float volume) {
  std::lock_guard guard(lock_);
  listenerVolume_ = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 0.f;
}

float AudioMixer::listenerVolume() const {
  std::lock_guard guard(lock_);
  return listenerVolume_;
}

int AudioMixer::PlayingCount() const {
  std::lock_guard guard(lock_);
  int n = 0;
  for (int i = 0; i < used_; ++i) n += voices_[i].used && voices_[i].playing ? 1 : 0;
  return n;
}

// Adds one voice to `out` and moves its position on. It runs without the lock on Mix's private
// copy, and needs a clip with at least one frame.
void AudioMixer::Render(Voice& v, float* out, int frames) {
  const AudioClip& clip = *v.clip;
  const float* s = clip.samples.data();
  const int n = clip.frames();
  // Clip frames to advance per output frame: a 24000 Hz clip at pitch 2 gives 2 * 24000 / 48000 =
  // 1.
  const double step = static_cast<double>(v.pitch) * clip.sampleRate / kSampleRate;
  double pos = v.position;
  for (int f = 0; f < frames; ++f) {
    if (pos >= n) {
      if (!v.loop) {
        v.playing = false;
        pos = 0;
        break;
      }
      // fmod keeps the fraction and copes with steps longer than the clip: with 100 frames,
      // position 100.5 continues at 0.5.
      pos = std::fmod(pos, static_cast<double>(n));
    }
    int i = static_cast<int>(pos);
    float frac = static_cast<float>(pos - i);
    float a = s[i];
    // The last sample has no successor. A loop blends towards its first sample, while a one-shot
    // holds its last value.
    float b = i + 1 < n ? s[i + 1] : (v.loop ? s[0] : a);
    float x = (a + (b - a) * frac) * v.volume;
    out[2 * f] += x;
    out[2 * f + 1] += x;
    pos += step;
  }
  // Catches a clip that ends exactly with the buffer, so IsPlaying turns false after this mix and
  // not one mix later.
  if (v.playing && pos >= n && !v.loop) {
    v.playing = false;
    pos = 0;
  }
  v.position = pos;
}

void AudioMixer::Mix(float* out, int frames) {
  if (!out || frames <= 0) return;
  std::memset(out, 0, sizeof(float) * static_cast<size_t>(frames) * kChannels);
  int count;
  float listener;
  {
    std::lock_guard guard(lock_);
    count = used_;
    // Both vectors have the same size from construction, so this copies plain fields without
    // allocating. Names live outside Voice for the same reason: copying strings here could
    // allocate.
    std::copy(voices_.begin(), voices_.begin() + count, mixVoices_.begin());
    listener = listenerVolume_;
  }
  for (int i = 0; i < count; ++i) {
    Voice& v = mixVoices_[i];
    if (v.used && v.playing && v.clip && v.clip->frames() > 0) Render(v, out, frames);
  }
  if (listener != 1.f)
    for (int i = 0; i < frames * kChannels; ++i) out[i] *= listener;
  {
    std::lock_guard guard(lock_);
    // Uses the earlier `count`, not used_, since slots added meanwhile have no fresh copy to
    // compare with.
    for (int i = 0; i < count; ++i) {
      Voice& live = voices_[i];
      const Voice& mixed = mixVoices_[i];
      if (live.serial != mixed.serial) continue;  // changed by the main side meanwhile
      live.position = mixed.position;
      live.playing = mixed.playing;
    }
  }
}

}  // namespace isle
