// A zone on the ground that uses trigger holders when the player walks in or out.
//
// Layout: the zone's object carries this and the rigid body; its child "TriggerZoneCore" holds
// "Model" (what the player sees) and "Trigger" (the volume, tagged "TriggerZone"). The
// player's use module calls `ExecuteOnEnter` / `ExecuteOnExit` when the player's body enters or
// leaves such a volume. The zone keeps no bookkeeping of who is inside: every entry activates
// the enter holders again.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"

namespace isle {

class UnitBase;

class TriggerZone : public Component {
 public:
  Handle<GameObject> triggerZoneCoreObject;
  Handle<GameObject> modelObject;
  Handle<GameObject> triggerObject;
  std::vector<Handle<GameObject>> onEnterActivateTriggers;
  std::vector<Handle<GameObject>> onEnterDeactivateTriggers;
  std::vector<Handle<GameObject>> onExitActivateTriggers;
  std::vector<Handle<GameObject>> onExitDeactivateTriggers;
  bool isActive = true;

  bool IsActive() const { return isActive; }

  /// Finds the core and its model and trigger children (a diagnostic line for a missing one).
  void Awake() override;

  /// Shows the zone again (model and volume on) unless it is active.
  void Activate();
  /// Hides the zone (model and volume off), so it can no longer be entered.
  void Deactivate();
  /// Activates the enter-activate holders, then deactivates the enter-deactivate holders. The
  /// unit is not consulted.
  void ExecuteOnEnter(UnitBase* unitBase);
  /// The same with the two exit lists.
  void ExecuteOnExit(UnitBase* unitBase);

  static void Describe(FieldList<TriggerZone>& f) {
    f.Add("onEnterActivateTriggers", &TriggerZone::onEnterActivateTriggers)
        .Add("onEnterDeactivateTriggers", &TriggerZone::onEnterDeactivateTriggers)
        .Add("onExitActivateTriggers", &TriggerZone::onExitActivateTriggers)
        .Add("onExitDeactivateTriggers", &TriggerZone::onExitDeactivateTriggers)
        .Add("isActive", &TriggerZone::isActive);
  }

 protected:
  void ActivateTriggers(const std::vector<Handle<GameObject>>& triggersParents);
  void ActivateTriggers(GameObject* triggersParent);
  void DeactivateTriggers(const std::vector<Handle<GameObject>>& triggersParents);
  void DeactivateTriggers(GameObject* triggersParent);
};

/// Finds "TriggerZoneCore" under `zone` and "Model" and "Trigger" under it; a diagnostic line
/// names each missing one. Shared by both zone kinds.
void FindZoneParts(Component& zone, Handle<GameObject>& core, Handle<GameObject>& model, Handle<GameObject>& trigger);

}  // namespace isle
