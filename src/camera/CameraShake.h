// Short camera shakes: the virtual camera's noise amplitude jumps to a power and fades linearly
// to zero over the shake's duration.
#pragma once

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

  void Awake() override;
  void Update() override;
  /// Starts a shake of `power` (noise amplitude gain) lasting `duration` seconds.
  void Shake(float power, float duration);

 private:
  Handle<VirtualCamera> virtualCamera_;
  Handle<CameraNoise> noise_;
};

}  // namespace isle
