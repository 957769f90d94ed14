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

/// A gate that opens (its blocking body switched off) and closes again, by itself after
/// `cooldownDefault` seconds when `closeAfterTime` is set. Animator states "Open", "Close".
class AO_Gate : public Component {
 public:
  Handle<GameObject> gateCollider;
  Handle<GameObject> effectsPosition;
  Handle<GameObject> openEffect;
  Handle<GameObject> closeEffect;
  bool closeAfterTime = false;
  /// Seconds a gate with `closeAfterTime` stays open.
  float cooldownDefault = 180;
  float cooldownCurrent = 0;
  bool opened = false;

  static void Describe(FieldList<AO_Gate>& f) {
    f.Add("gateCollider", &AO_Gate::gateCollider)
        .Add("effectsPosition", &AO_Gate::effectsPosition)
        .Add("openEffect", &AO_Gate::openEffect)
        .Add("closeEffect", &AO_Gate::closeEffect)
        .Add("closeAfterTime", &AO_Gate::closeAfterTime)
        .Add("cooldownDefault", &AO_Gate::cooldownDefault)
        .Add("cooldownCurrent", &AO_Gate::cooldownCurrent)
        .Add("opened", &AO_Gate::opened);
  }

  void Awake() override { animator_ = Handle<Animator>(GetComponent<Animator>()); }
  void Update() override;
  void Open();
  void Close();

 private:
  void Effect(GameObject* effectTemplate);
  Handle<Animator> animator_;
};

/// Level-wide switches (one per level): portals work only while `portalDelay` is true.
class PublicValues : public Component {
 public:
  bool portalDelay = true;

  static void Describe(FieldList<PublicValues>& f) { f.Add("portalDelay", &PublicValues::portalDelay); }
  static PublicValues* Of(const Game& game);

  /// Switches `portalDelay` off for `seconds`. Runs on this level-wide object, so a portal
  /// that is switched off meanwhile cannot leave every portal blocked.
  void BlockPortals(double seconds) { StartSequence(Block(seconds)); }

 private:
  Sequence Block(double seconds);
};

/// Moves the player to `portalExit` when it walks in; afterwards every portal of the level
/// rests for 5 s so the player does not bounce straight back.
class Portal : public Component {
 public:
  Handle<GameObject> portalExit;

  static void Describe(FieldList<Portal>& f) { f.Add("portalExit", &Portal::portalExit); }

  void OnTriggerEnter(Collider& other) override;
};

/// Deactivates its object on creation.
class HideOnCreation : public Component {
 public:
  void Awake() override { gameObject().SetActive(false); }
};

/// Destroys its object a fixed time after the start of play.
class DestroyAfterStart : public Component {
 protected:
  explicit DestroyAfterStart(double seconds) : seconds_(seconds) {}
  void Start() override { StartSequence(DestroyAfter(seconds_)); }

 private:
  Sequence DestroyAfter(double seconds);
  double seconds_;
};

/// Destroys its object 1 s after the start of play.
class DestroyThis : public DestroyAfterStart {
 public:
  DestroyThis() : DestroyAfterStart(1) {}
};

/// Destroys its object 3 s after the start of play.
class DestroySceneObject : public DestroyAfterStart {
 public:
  DestroySceneObject() : DestroyAfterStart(3) {}
};

}  // namespace isle
