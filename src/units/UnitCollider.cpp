/*
 * Passes physical contacts on to the listeners of OnContact, provided a unit has been assigned.
 */
#include "units/UnitCollider.h"

#include "platform/core/Game.h"
#include "units/UnitBase.h"

namespace isle {

void UnitCollider::OnCollisionEnter(const Collision& collision) {
  if (!unitBase) {
    game().log().Warning(name() + " : no unit script attached.");
    return;
  }
  OnContact.Invoke(collision);
}

}  // namespace isle
