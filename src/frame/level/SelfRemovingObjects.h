// Objects that hide themselves on creation or destroy themselves a fixed time after the start of
// play (effects, hints, scene leftovers).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace isle {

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
