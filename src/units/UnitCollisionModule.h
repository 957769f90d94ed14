// On a unit's root: ties the unit's collider ("UnitCore/Collider") to the unit and re-raises
// its contacts through its own `OnContact`.
#pragma once

#include "platform/core/Component.h"
#include "units/UnitCollider.h"

namespace isle {

class UnitCollisionModule : public Component {
 public:
  Handle<UnitBase> unitBase;
  CollisionEvent OnContact;

  void Awake() override;
  void OnDestroy() override;
  void OnContactExecute(const Collision& contact) { OnContact.Invoke(contact); }

 private:
  Handle<UnitCollider> collider_;
  CollisionEvent::Id subscription_ = 0;
};

}  // namespace isle
