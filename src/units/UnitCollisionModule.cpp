/*
 * Connects the unit to its child collider on creation and relays that collider's contacts, so
 * listeners can subscribe at the unit's root.
 */
#include "units/UnitCollisionModule.h"

#include "platform/core/Game.h"
#include "units/UnitBase.h"

namespace isle {

void UnitCollisionModule::Awake() {
  unitBase = GetComponent<UnitBase>();
  Transform* core = transform().Find("UnitCore");
  Transform* colliderObject = core ? core->Find("Collider") : nullptr;
  UnitCollider* collider = colliderObject ? colliderObject->gameObject().GetComponent<UnitCollider>() : nullptr;
  if (!collider) {
    game().log().Warning(name() + " : no UnitCore/Collider with a unit collider.");
    return;
  }
  collider->SetUnitBase(unitBase.get());
  collider_ = collider;
  subscription_ = collider->OnContact.Add([this](const Collision& c) { OnContactExecute(c); });
}

void UnitCollisionModule::OnDestroy() {
  // The subscribed lambda captures this module, so it must be removed before the module goes away.
  if (UnitCollider* collider = collider_.get()) collider->OnContact.Remove(subscription_);
  OnContact.Clear();
}

}  // namespace isle
