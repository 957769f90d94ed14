// Short camera shakes: the virtual camera's noise amplitude jumps to a power and fades linearly
// to zero over the shake's duration. Shakes come from the owning camera rig, the player's
// critical hits and the hub's shake requests (a completed building or an opened cloud).
#pragma once

#include "frame/base/GameEvents.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Component.h"

namespace isle {

class CameraShake : public Component {
 public:
  float shakeDurationBase = 0;
  float shakeDurationCurrent = 0;
  float shakePower = 0;

  static void Describe(FieldList<CameraShake>& f) {
    f.Add("shakeDurationBase", &CameraShake::shakeDurationBase)
        .Add("shakeDurationCurrent", &CameraShake::shakeDurationCurrent)
        .Add("shakePower", &CameraShake::shakePower);
  }

  /// Finds its camera and takes the camera-shake rank of the game-event hub.
  void Awake() override;
  void Update() override;
  /// Starts a shake of `power` (noise amplitude gain) lasting `duration` seconds.
  void Shake(float power, float duration);
  /// A shake requested on the hub; heard only while the object is active, as a search of the
  /// scene for the camera shake would find it.
  void OnShakeRequested(const CameraShakeRequested& e);

 private:
  Handle<VirtualCamera> virtualCamera_;
  Handle<CameraNoise> noise_;
};

}  // namespace isle
