// A virtual camera: a camera placement that follows a target at a follow offset and adds noise
// for shakes. The camera brain (late in the frame, after every component's late-frame step)
// puts the real main camera where the highest-priority active virtual camera says.
//
// Placement: position = the follow target's position + `CameraTransposer.followOffset` (world
// axes) + noise; rotation = the virtual camera object's own rotation (+ noise). Without a follow
// target the virtual camera object's own position is used.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Game.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"
#include "platform/math/Quat.h"

namespace isle {

class VirtualCamera : public Component {
 public:
  /// What the camera follows (none: it stays where its object is).
  Handle<GameObject> follow;
  /// Higher wins when several virtual cameras are active.
  int priority = 10;

  static void Describe(FieldList<VirtualCamera>& f) {
    f.Add("follow", &VirtualCamera::follow).Add("priority", &VirtualCamera::priority);
  }

  void OnEnable() override;
  void OnDisable() override;

  /// The placement this virtual camera asks for now (noise included).
  void ComputePose(Vec3& position, Quat& rotation) const;
};

/// The follow body of a virtual camera: the offset from the target, in world axes (metres).
class CameraTransposer : public Component {
 public:
  Vec3 followOffset{0, 12, -10};

  static void Describe(FieldList<CameraTransposer>& f) { f.Add("followOffset", &CameraTransposer::followOffset); }
};

/// Smooth noise added to a virtual camera's placement: `amplitudeGain` scales it (0 = still),
/// `frequencyGain` its speed. Deterministic for a given game time.
class CameraNoise : public Component {
 public:
  float amplitudeGain = 0;
  float frequencyGain = 1;
  /// Amplitudes at gain 1: metres of position and degrees of rotation.
  float positionAmplitude = 0.05f;
  float rotationAmplitude = 0.4f;

  static void Describe(FieldList<CameraNoise>& f) {
    f.Add("amplitudeGain", &CameraNoise::amplitudeGain)
        .Add("frequencyGain", &CameraNoise::frequencyGain)
        .Add("positionAmplitude", &CameraNoise::positionAmplitude)
        .Add("rotationAmplitude", &CameraNoise::rotationAmplitude);
  }

  /// Position and rotation (Euler degrees) offsets at game time `t`.
  void Sample(double t, Vec3& position, Vec3& euler) const;
};

/// Places the main camera from the active virtual cameras, after the late-frame step.
class CameraBrain : public GameSystem {
 public:
  static CameraBrain& Of(Game& game);
  void Add(VirtualCamera& camera);
  void Remove(VirtualCamera& camera);
  /// The virtual camera now in charge, or null.
  VirtualCamera* Active() const;
  void AfterLateUpdate(Game& game) override;

 private:
  std::vector<Handle<VirtualCamera>> cameras_;
};

}  // namespace isle
