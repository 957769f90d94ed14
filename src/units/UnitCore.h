// Locates a unit's model, trigger and animator among its children (the object carrying
// UnitCore has the children "Model", with the animation controller, and "Trigger").
#pragma once

#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace isle {

class UnitCore : public Component {
 public:
  Handle<GameObject> modelObject;
  Handle<GameObject> triggerObject;
  /// The animation controller on the model, or none.
  Handle<isle::Animator> animator;

  GameObject* ModelObject() const { return modelObject.get(); }
  void SetModelObject(GameObject* value) { modelObject = value; }
  GameObject* TriggerObject() const { return triggerObject.get(); }
  void SetTriggerObject(GameObject* value) { triggerObject = value; }
  isle::Animator* Animator() const { return animator.get(); }
  void SetAnimator(isle::Animator* value) { animator = value; }

  void Awake() override {
    Transform* model = transform().Find("Model");
    Transform* trigger = transform().Find("Trigger");
    modelObject = model ? &model->gameObject() : nullptr;
    triggerObject = trigger ? &trigger->gameObject() : nullptr;
    animator = model ? model->gameObject().GetComponent<isle::Animator>() : nullptr;
  }
};

}  // namespace isle
