// Small behaviours level designers attach to scene objects: wheels and a wheeled cannon played
// through their animators, decorative animations started one after another, and objects that
// hide or remove themselves.
#pragma once

#include <vector>

#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"

namespace isle {

/// A wheel: states "Default", "RotateForward", "RotateBackward" and the float parameter "Speed".
class AO_Wheel : public Component {
 public:
  void Awake() override { animator_ = Handle<Animator>(GetComponent<Animator>()); }
  void RotateForward(float speed);
  void RotateBackward(float speed);
  void Stop();

 private:
  Handle<Animator> animator_;
};

/// A cannon on wheels: state "Shoot"; turning rolls the wheels of each side in opposite senses.
class AO_Cannon : public Component {
 public:
  std::vector<Handle<AO_Wheel>> rightWheels;
  std::vector<Handle<AO_Wheel>> leftWheels;

  static void Describe(FieldList<AO_Cannon>& f) {
    f.Add("rightWheels", &AO_Cannon::rightWheels).Add("leftWheels", &AO_Cannon::leftWheels);
  }

  void Awake() override { animator_ = Handle<Animator>(GetComponent<Animator>()); }
  void Shoot();
  void RotateLeft(float speed);
  void RotateRight(float speed);
  void StopRotation();

 private:
  Handle<Animator> animator_;
};

/// Starts the animators of its subtree one after another: after `startDelay` seconds the
/// first, then one every `delay` seconds.
class OffsetAnimation : public Component {
 public:
  float delay = 0;
  float startDelay = 0;

  static void Describe(FieldList<OffsetAnimation>& f) {
    f.Add("delay", &OffsetAnimation::delay).Add("startDelay", &OffsetAnimation::startDelay);
  }

  void Start() override;

 private:
  Sequence StartInTurn();
  std::vector<Handle<Animator>> controllers_;
};

/// Deactivates its object on creation.
class HideOnCreation : public Component {
 public:
  void Awake() override { gameObject().SetActive(false); }
};

/// Destroys its object 1 s after the start of play.
class DestroyThis : public Component {
 public:
  void Start() override { StartSequence(DestroyAfter(1)); }

 private:
  Sequence DestroyAfter(double seconds);
};

/// Destroys its object 3 s after the start of play.
class DestroySceneObject : public Component {
 public:
  void Start() override { StartSequence(DestroyAfter(3)); }

 private:
  Sequence DestroyAfter(double seconds);
};

}  // namespace isle
