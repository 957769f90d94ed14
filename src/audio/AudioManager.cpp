#include "audio/AudioManager.h"

namespace isle {

void AudioManager::Awake() {
  if (!game().RegisterInstance(*this)) return;
  game().DontDestroyOnLoad(gameObject());
  for (Sound& s : sounds) s.source = SoundSource{false, s.volume, s.pitch, s.loop, 0};
}

Sound* AudioManager::Find(std::string_view name) {
  for (Sound& s : sounds)
    if (s.name == name) return &s;
  game().log().Warning("Звук: " + std::string(name) + " не найден!");
  return nullptr;
}

void AudioManager::Play(std::string_view name) {
  if (Sound* s = Find(name)) {
    s->source.isPlaying = true;
    ++s->source.plays;
  }
}

void AudioManager::Stop(std::string_view name) {
  if (Sound* s = Find(name)) s->source.isPlaying = false;
}

void AudioManager::Pitch(std::string_view name, float pitch) {
  if (Sound* s = Find(name)) s->source.pitch = pitch;
}

void AudioManager::Volume(std::string_view name, float volume) {
  if (Sound* s = Find(name)) s->source.volume = volume;
}

const SoundSource* AudioManager::Source(std::string_view name) const {
  for (const Sound& s : sounds)
    if (s.name == name) return &s.source;
  return nullptr;
}

}  // namespace isle
