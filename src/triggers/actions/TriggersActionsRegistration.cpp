/*
 * Ties each scripted action class to its name in the type table; a new action needs a line here as
 * well as its class.
 */
#include "triggers/actions/TriggersActionsRegistration.h"

#include "triggers/actions/TriggerActions.h"
#include "triggers/actions/TriggerBuildingSetState.h"
#include "platform/core/TypeRegistry.h"

namespace isle {

void RegisterTriggersActionsTypes(TypeRegistry& types) {
  types.Register<TriggerAddResources>("TriggerAddResources");
  types.Register<TriggerCustomEvent>("TriggerCustomEvent");
  types.Register<TriggerGetScale>("TriggerGetScale");
  types.Register<TriggerNPSCommand>("TriggerNPSCommand");
  // Has no action, yet needs its entry because levels may contain it.
  types.Register<TriggerNavMeshRebuild>("TriggerNavMeshRebuild");
  types.Register<TriggerObjectSwitcher>("TriggerObjectSwitcher");
  types.Register<TriggerPlayerSetTool>("TriggerPlayerSetTool");
  types.Register<TriggerUnitCommand>("TriggerUnitCommand");
  // Derives from `Component` directly, not from `TriggerBase`.
  types.Register<TriggerInstantiateObjects>("TriggerInstantiateObjects");
  types.Register<TriggerBuildingSetState>("TriggerBuildingSetState");
}

}  // namespace isle
