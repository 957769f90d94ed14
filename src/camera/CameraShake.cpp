/*
 * Keeps a single shake as a countdown: hub events and direct calls both end in Shake, and Update
 * turns the time left into noise amplitude.
 */
#include "camera/CameraShake.h"

#include "platform/core/GameObject.h"

namespace isle {

void CameraShake::Awake() {
  virtualCamera_ = Handle<VirtualCamera>(GetComponent<VirtualCamera>());
  noise_ = Handle<CameraNoise>(GetComponent<CameraNoise>());
  GameEvents::Of(game()).Subscribe<&CameraShake::OnShakeRequested>(GameEventRank::CameraShake, *this);
}

void CameraShake::OnShakeRequested(const CameraShakeRequested& e) {
  if (gameObject().activeInHierarchy()) Shake(e.power, e.duration);
}

// Replaces a running shake instead of adding to it.
void CameraShake::Shake(float power, float duration) {
  shakeDurationBase = duration;
  shakeDurationCurrent = duration;
  shakePower = power;
}

void CameraShake::Update() {
  if (shakeDurationCurrent <= 0) return;
  shakeDurationCurrent -= game().time().deltaTime;
  float amplitude = 0;
  if (shakeDurationCurrent > 0) {
    // Power 2 with 0.25 s left of 0.5 s gives 1.
    amplitude = shakePower * (shakeDurationCurrent / shakeDurationBase);
  } else {
    shakeDurationCurrent = 0;
  }
  // The expiring frame writes zero here before later frames return early.
  if (CameraNoise* n = noise_.get()) n->amplitudeGain = amplitude;
}

}  // namespace isle
