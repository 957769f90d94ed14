/*
 * Runs the ambience loop and its fades. Sequences decide when a fade begins and which loop plays,
 * while Update moves the volume every frame according to soundUp and soundDown.
 */
#include "audio/SmoothSurroudings.h"

#include "audio/AudioManager.h"

namespace isle {

namespace {
AudioManager* Audio(Game& game) { return AudioManager::instance(game); }
}  // namespace

void SmoothSurroudings::Start() { StartSequence(StartAmbience()); }

Sequence SmoothSurroudings::StartAmbience() {
  if (AudioManager* a = Audio(game())) {
    a->Volume(soundPlaying, 0);
    a->Play(soundPlaying);
  }
  co_await WaitSeconds(4);
  FadeUp();
}

void SmoothSurroudings::FadeUp() {
  volume = 0;
  soundUp = true;
  soundDown = false;
}

void SmoothSurroudings::FadeDown() {
  // Starts from the full volume even if a fade up was unfinished. With the defaults, 0.5 at 0.25
  // per second reaches 0 in 2 seconds, the wait in CrossFade; a slower step would cut the loop off
  // while audible.
  volume = volumeMax;
  soundUp = false;
  soundDown = true;
}

void SmoothSurroudings::Update() {
  float dt = game().time().deltaTime;
  AudioManager* a = Audio(game());
  if (soundUp) {
    if (volume <= volumeMax) {
      volume += volumeStep * dt;
      if (a) a->Volume(soundPlaying, volume);
    } else {
      soundUp = false;
    }
  }
  if (soundDown) {
    if (volume > 0) {
      volume -= volumeStep * dt;
      if (a) a->Volume(soundPlaying, volume);
    } else {
      soundDown = false;
    }
  }
}

void SmoothSurroudings::SmoothSoundChanger(const std::string& nextSound) {
  latestNextSound_ = nextSound;
  ++fadesUnderWay_;
  StartSequence(CrossFade(nextSound));
}

// Takes the name by value, since the sequence outlives the caller's string.
Sequence SmoothSurroudings::CrossFade(std::string nextSound) {
  FadeDown();
  co_await WaitSeconds(2);
  --fadesUnderWay_;
  if (AudioManager* a = Audio(game())) a->Stop(soundPlaying);
  soundPlaying = nextSound;
  if (AudioManager* a = Audio(game())) {
    a->Volume(soundPlaying, 0);
    a->Play(soundPlaying);
  }
  FadeUp();
}

}  // namespace isle
