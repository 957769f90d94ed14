// Locates a unit's model and trigger among its children (the object carrying UnitCore has the
// children "Model" and "Trigger").
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace isle {

class UnitCore : public Component {
 public:
  Handle<GameObject> modelObject;
  Handle<GameObject> triggerObject;

  GameObject* ModelObject() const { return modelObject.get(); }
  void SetModelObject(GameObject* value) { modelObject = value; }
  GameObject* TriggerObject() const { return triggerObject.get(); }
  void SetTriggerObject(GameObject* value) { triggerObject = value; }

  void Awake() override {
    Transform* model = transform().Find("Model");
    Transform* trigger = transform().Find("Trigger");
    modelObject = model ? &model->gameObject() : nullptr;
    triggerObject = trigger ? &trigger->gameObject() : nullptr;
  }
};

}  // namespace isle
