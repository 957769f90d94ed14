/*
 * Ties each component class of this folder to a text name in the type table.
 */
#include "triggers/TriggersRegistration.h"

#include "triggers/TriggerActivator.h"
#include "triggers/TriggerBase.h"
#include "triggers/TriggerMotions.h"
#include "triggers/TriggerZone.h"
#include "triggers/TriggerZoneNew.h"
#include "platform/core/TypeRegistry.h"

namespace isle {

void RegisterTriggersTypes(TypeRegistry& types) {
  // The string is separate from the class name: renaming a class must leave it unchanged, or
  // existing data no longer matches.
  types.Register<TriggerBase>("TriggerBase");
  types.Register<TriggerActivator>("TriggerActivator");
  types.Register<TriggerZone>("TriggerZone");
  types.Register<TriggerZoneNew>("TriggerZoneNew");
  types.Register<TriggerRotate>("TriggerRotate");
  types.Register<TriggerTransformModify>("TriggerTransformModify");
}

}  // namespace isle
