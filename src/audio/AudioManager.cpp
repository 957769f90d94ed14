/*
 * Plays named sounds through one AudioSource each and sets the mixer's listener volume from two
 * flags, muted_ and silenced_. Awake builds the players; after that Play, Stop, Pitch and Volume
 * look a name up through Find and act on its player. A change to either flag reaches the mixer
 * only through ApplyListenerVolume.
 */
#include "audio/AudioManager.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/store/PreferenceStore.h"

namespace isle {

void AudioManager::Awake() {
  // When registration is refused, this object adds no players and starts no opening silence.
  if (!game().RegisterInstance(*this)) return;
  game().DontDestroyOnLoad(gameObject());
  for (Sound& s : sounds) {
    AudioSource& player = gameObject().AddComponent<AudioSource>();
    player.playOnAwake = false;
    player.SetClip(s.clip);
    player.SetVolume(s.volume);
    player.SetPitch(s.pitch);
    player.SetLoop(s.loop);
    s.source = Handle<AudioSource>(&player);
  }
  // Read before SoundsDelay, because Silence works the volume out from both flags: with sound off,
  // the end of the 3 seconds still leaves it at 0.
  muted_ = !SoundOn(game().prefs());
  SoundsDelay(3);
}

Sound* AudioManager::Find(std::string_view name) {
  for (Sound& s : sounds)
    if (s.name == name) return &s;
  game().log().Warning("Звук: " + std::string(name) + " не найден!");
  return nullptr;
}

void AudioManager::Play(std::string_view name) {
  if (Sound* s = Find(name))
    if (AudioSource* p = s->source.get()) p->Play();
}

void AudioManager::Stop(std::string_view name) {
  if (Sound* s = Find(name))
    if (AudioSource* p = s->source.get()) p->Stop();
}

void AudioManager::Pitch(std::string_view name, float pitch) {
  if (Sound* s = Find(name))
    if (AudioSource* p = s->source.get()) p->SetPitch(pitch);
}

void AudioManager::Volume(std::string_view name, float volume) {
  if (Sound* s = Find(name))
    if (AudioSource* p = s->source.get()) p->SetVolume(volume);
}

void AudioManager::SoundsDelay(float sec) { StartSequence(Silence(sec)); }

Sequence AudioManager::Silence(float sec) {
  silenced_ = true;
  ApplyListenerVolume();
  co_await WaitSeconds(sec);
  silenced_ = false;
  ApplyListenerVolume();
}

bool AudioManager::SoundOn(const PreferenceStore& prefs) { return prefs.GetInt(kKeySoundOn, 1) != 0; }

void AudioManager::SetSoundOn(PreferenceStore& prefs, bool on) { prefs.SetInt(kKeySoundOn, on ? 1 : 0); }

void AudioManager::ApplySoundSetting() {
  muted_ = !SoundOn(game().prefs());
  ApplyListenerVolume();
}

void AudioManager::ApplyListenerVolume() {
  AudioSystem::Of(game()).mixer().SetListenerVolume(muted_ || silenced_ ? 0.0f : 1.0f);
}

// Unlike Find, this logs nothing for an unknown name.
const AudioSource* AudioManager::Source(std::string_view name) const {
  for (const Sound& s : sounds)
    if (s.name == name) return s.source.get();
  return nullptr;
}

}  // namespace isle
