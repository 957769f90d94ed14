// Sits on a unit's physical collider object and forwards its contacts to whoever listens
// (the unit's collision module).
#pragma once

#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "units/UnitBase.h"

namespace isle {

class UnitBase;

/// One argument: the contact.
using CollisionEvent = CallbackList<const Collision&>;

class UnitCollider : public Component {
 public:
  Handle<isle::UnitBase> unitBase;
  CollisionEvent OnContact;

  isle::UnitBase* UnitBase() const { return unitBase.get(); }
  void SetUnitBase(isle::UnitBase* value) { unitBase = value; }

  void Init(isle::UnitBase* value) { unitBase = value; }

  /// Without a unit writes "<object> : no unit script attached." and ignores the contact.
  void OnCollisionEnter(const Collision& collision) override;
  void OnDestroy() override { OnContact.Clear(); }
};

}  // namespace isle
