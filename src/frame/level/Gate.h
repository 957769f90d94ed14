// A gate of the level that opens and closes through its animator, with an effect, a sound and a
// haptic pulse each time.
#pragma once

#include "frame/base/LevelEvent.h"
#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"

namespace isle {

/// A gate that opens (its blocking body switched off) and closes again, by itself after
/// `cooldownDefault` seconds when `closeAfterTime` is set. Animator states "Open", "Close".
/// Level events call "Open" and "Close" (a trigger holder that a building's completion fires).
class AO_Gate : public Component, public LevelEventReceiver {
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
  bool ReceiveLevelEvent(std::string_view method, std::string_view argument) override;

 private:
  void Effect(GameObject* effectTemplate);
  Handle<Animator> animator_;
};

}  // namespace isle
