// Action triggers whose firing starts a motion that runs over the following frames. Each frame
// they first run the base timer step (count down while activated, fire when due), then the
// motion. Times are seconds of game time, angles degrees.
#pragma once

#include <vector>

#include "platform/math/Vector.h"
#include "triggers/TriggerBase.h"

namespace isle {

/// Firing spins `modifiedObjects` up about the vertical axis for `rotationTimeDefault` seconds
/// (speed changing by `rotationAcceleration` per second in the sense of `rotationDirection`,
/// limited to ±`rotationSpeedMax`), after which they coast to a stop at the same rate. Only the
/// heading of each object changes; pitch and roll stay.
class TriggerRotate : public TriggerBase {
 public:
  std::vector<Handle<GameObject>> modifiedObjects;
  float rotationTimeDefault = 2;
  /// Spin-up time left; the motion coasts once it has run out.
  float rotationTimeLeft = 0;
  /// Sense of the spin-up (its sign; coasting uses its size).
  float rotationDirection = 0;
  /// Degrees per second per second.
  float rotationAcceleration = 0;
  /// Degrees per second, signed.
  float rotationSpeed = 0;
  float rotationSpeedMax = 0;

  void Update() override;

  static void Describe(FieldList<TriggerRotate>& f) {
    TriggerBase::Describe(f);
    f.Add("modifiedObjects", &TriggerRotate::modifiedObjects)
        .Add("rotationTimeDefault", &TriggerRotate::rotationTimeDefault)
        .Add("rotationTimeLeft", &TriggerRotate::rotationTimeLeft)
        .Add("rotationDirection", &TriggerRotate::rotationDirection)
        .Add("rotationAcceleration", &TriggerRotate::rotationAcceleration)
        .Add("rotationSpeed", &TriggerRotate::rotationSpeed)
        .Add("rotationSpeedMax", &TriggerRotate::rotationSpeedMax);
  }

 protected:
  void ExecuteAction() override { rotationTimeLeft = rotationTimeDefault; }

 private:
  void Spin(float deltaTime);
  void Rotate(float degrees);
};

/// Firing moves, turns and scales `modifiedObjects` over `processTimeDefault` seconds: in
/// total by `position` (world axes), `direction` (each object's own axes), `rotation` (Euler
/// degrees) and `scale` (local scale). Without `smoothFunction` the change is even (one share
/// per frame, so the last frame may overshoot by its share); with it the speed follows a bell
/// that is 0 at both ends and the total comes to about 4/3 of the vectors. A process time of 0
/// or less applies the whole change in one frame.
class TriggerTransformModify : public TriggerBase {
 public:
  std::vector<Handle<GameObject>> modifiedObjects;
  Vec3 position{};
  Vec3 direction{};
  Vec3 rotation{};
  Vec3 scale{};
  bool inProcess = false;
  float processTimeDefault = 1;
  float processTimeCurrent = 0;
  bool smoothFunction = true;

  void Update() override;

  static void Describe(FieldList<TriggerTransformModify>& f) {
    TriggerBase::Describe(f);
    f.Add("modifiedObjects", &TriggerTransformModify::modifiedObjects)
        .Add("position", &TriggerTransformModify::position)
        .Add("direction", &TriggerTransformModify::direction)
        .Add("rotation", &TriggerTransformModify::rotation)
        .Add("scale", &TriggerTransformModify::scale)
        .Add("inProcess", &TriggerTransformModify::inProcess)
        .Add("processTimeDefault", &TriggerTransformModify::processTimeDefault)
        .Add("processTimeCurrent", &TriggerTransformModify::processTimeCurrent)
        .Add("smoothFunction", &TriggerTransformModify::smoothFunction);
  }

 protected:
  void ExecuteAction() override {
    processTimeCurrent = 0;
    inProcess = true;
  }

 private:
  void Step(float deltaTime);
};

}  // namespace isle
