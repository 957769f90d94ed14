/*
 * Ties a game object's sound fields to one player in the mixer. Awake obtains the player, Play
 * pushes the fields into it, and the setters forward single changes. Calls reach the mixer through
 * Mixer(), which returns null without a player, so they do nothing before Awake, after OnDestroy
 * or when no player was free.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Game.h"
#include "platform/core/GameObject.h"

namespace isle {

AudioMixer* AudioSource::Mixer() const {
  if (player_ == kInvalidPlayer) return nullptr;
  // Looks the system up without creating it, unlike Awake, which goes through AudioSystem::Of.
  auto* system = game().GetSystem<AudioSystem>();
  return system ? &system->mixer() : nullptr;
}

void AudioSource::Awake() {
  AudioSystem& system = AudioSystem::Of(game());
  player_ = system.mixer().CreatePlayer(name());
  if (player_ == kInvalidPlayer) {
    game().log().Warning(name() + ": AudioSource: every audio player is in use; this one stays silent");
    return;
  }
  if (playOnAwake) Play();
}

void AudioSource::ApplyClip() {
  AudioMixer* mixer = Mixer();
  // Handing the mixer a clip stops the player, so an unchanged name must return early.
  // clipApplied_ tells "nothing applied yet" from an applied empty name. As the name is remembered
  // before the lookup, replaying an unknown sound does not repeat the warning.
  if (!mixer || (clipApplied_ && appliedClip_ == clip)) return;
  clipApplied_ = true;
  appliedClip_ = clip;
  clipPending_ = false;
  const AudioClip* c = nullptr;
  if (!clip.empty()) {
    SoundBank& bank = game().GetSystem<AudioSystem>()->sounds();
    if (!bank.Contains(clip))
      game().log().Warning(name() + ": AudioSource: no sound named \"" + clip + "\"");
    else if (!(c = bank.MadeClip(clip)))
      clipPending_ = true;  // synthesised when this player first plays
  }
  mixer->SetClip(player_, c);
}

void AudioSource::Play() {
  AudioMixer* mixer = Mixer();
  if (!mixer) return;
  ApplyClip();
  // Pending is set only after the bank confirmed the name, so this lookup finds a definition to
  // build from.
  if (clipPending_) {
    // Synthesised here, on the game thread, and handed to the mixer before the player starts,
    // so the mix never meets a clip that is still being made.
    mixer->SetClip(player_, game().GetSystem<AudioSystem>()->sounds().Clip(clip));
    clipPending_ = false;
  }
  // Sent before Play so that the first mix of a newly started sound already uses them.
  mixer->SetVolume(player_, volume);
  mixer->SetPitch(player_, pitch);
  mixer->SetLoop(player_, loop);
  mixer->Play(player_);
}

void AudioSource::Stop() {
  if (AudioMixer* mixer = Mixer()) mixer->Stop(player_);
}

bool AudioSource::isPlaying() const {
  AudioMixer* mixer = Mixer();
  return mixer && mixer->IsPlaying(player_);
}

float AudioSource::time() const {
  AudioMixer* mixer = Mixer();
  return mixer ? mixer->Time(player_) : 0.f;
}

void AudioSource::SetClip(std::string name) {
  clip = std::move(name);
  ApplyClip();
}

void AudioSource::SetVolume(float v) {
  // The field keeps the raw value while the mixer clamps its own: 5 stays 5 here but plays at 4.
  volume = v;
  if (AudioMixer* mixer = Mixer()) mixer->SetVolume(player_, v);
}

void AudioSource::SetPitch(float p) {
  pitch = p;
  if (AudioMixer* mixer = Mixer()) mixer->SetPitch(player_, p);
}

void AudioSource::SetLoop(bool l) {
  loop = l;
  if (AudioMixer* mixer = Mixer()) mixer->SetLoop(player_, l);
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
  if (AudioMixer* mixer = Mixer()) mixer->DestroyPlayer(player_);
  // The mixer may give the freed id to another source, so it must be forgotten here.
  player_ = kInvalidPlayer;
}

}  // namespace isle
