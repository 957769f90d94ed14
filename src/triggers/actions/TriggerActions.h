// The level's action triggers: each is a `TriggerBase` (it fires by the base's timer,
// activation and use rules and then applies its after-execute setting) and supplies only its
// action. Every field is level data; the initialisers are the defaults of a new component.
// The two triggers with a motion that runs over several frames live in TriggerMotions.h.
#pragma once

#include <vector>

#include "frame/base/LevelEvent.h"
#include "items/PlayerItemData.h"
#include "triggers/TriggerBase.h"
#include "units/UnitAIModule.h"
#include "characters/UnitAINPSModule.h"

namespace isle {

/// Hands the resources of the `InventoryModule` on its own object to the player's inventory;
/// with `clearInventoryAfterUse` its own inventory is emptied, so it gives them once.
class TriggerAddResources : public TriggerBase {
 public:
  bool clearInventoryAfterUse = true;

  static void Describe(FieldList<TriggerAddResources>& f) {
    TriggerBase::Describe(f);
    f.Add("clearInventoryAfterUse", &TriggerAddResources::clearInventoryAfterUse);
  }

 protected:
  void ExecuteAction() override;
};

/// Raises its level-configured listener list. The list is dropped when the trigger goes.
class TriggerCustomEvent : public TriggerBase {
 public:
  LevelEvent CustomFunctions;

  void OnDestroy() override;

  static void Describe(FieldList<TriggerCustomEvent>& f) {
    TriggerBase::Describe(f);
    f.Add("CustomFunctions", &TriggerCustomEvent::CustomFunctions);
  }

 protected:
  void ExecuteAction() override;
};

/// Copies the local scale of `sourceTransform` onto its own object.
class TriggerGetScale : public TriggerBase {
 public:
  Handle<GameObject> sourceTransform;

  static void Describe(FieldList<TriggerGetScale>& f) {
    TriggerBase::Describe(f);
    f.Add("sourceTransform", &TriggerGetScale::sourceTransform);
  }

 protected:
  void ExecuteAction() override;
};

/// Commands every scripted character of `npsUnits`, in list order, into `targetState`.
class TriggerNPSCommand : public TriggerBase {
 public:
  std::vector<Handle<UnitAINPSModule>> npsUnits;
  UnitAINPSState targetState = UnitAINPSState::Return;

  static void Describe(FieldList<TriggerNPSCommand>& f) {
    TriggerBase::Describe(f);
    f.Add("npsUnits", &TriggerNPSCommand::npsUnits).Add("targetState", &TriggerNPSCommand::targetState);
  }

 protected:
  void ExecuteAction() override;
};

/// Has no action: the navigation graphs are rebuilt by the level bootstrap. It may be placed in
/// levels and fires without effect.
class TriggerNavMeshRebuild : public TriggerBase {
 public:
  static void Describe(FieldList<TriggerNavMeshRebuild>& f) { TriggerBase::Describe(f); }
};

/// Switches every object of `activateObjects` on, then every object of `deactivateObjects` off.
/// An entry that no longer exists is reported ("<name> - <name> : item <index> is null.") and
/// removed from its list in place; the walk goes on with the next entry.
class TriggerObjectSwitcher : public TriggerBase {
 public:
  std::vector<Handle<GameObject>> activateObjects;
  std::vector<Handle<GameObject>> deactivateObjects;

  static void Describe(FieldList<TriggerObjectSwitcher>& f) {
    TriggerBase::Describe(f);
    f.Add("activateObjects", &TriggerObjectSwitcher::activateObjects)
        .Add("deactivateObjects", &TriggerObjectSwitcher::deactivateObjects);
  }

 protected:
  void ExecuteAction() override;

 private:
  void Switch(std::vector<Handle<GameObject>>& objects, bool on);
};

/// Equips `templateTool` on the player through the player's item module (a private copy).
class TriggerPlayerSetTool : public TriggerBase {
 public:
  PlayerItemData templateTool;

  static void Describe(FieldList<TriggerPlayerSetTool>& f) {
    TriggerBase::Describe(f);
    f.Add("templateTool", &TriggerPlayerSetTool::templateTool);
  }

 protected:
  void ExecuteAction() override;
};

/// Commands every unit of `units`, in list order, by `commandType`: Inactive, Sleep, Idle,
/// Return and Attack as the unit's commands of those names; Patrol walks `targets` (this
/// trigger's own list becomes the route of every commanded unit, shared, not copied); Follow
/// follows the first target and Chase chases the `UnitBase` of the first target (both do
/// nothing without a target). Walk, Run, Death and Respawn do nothing.
class TriggerUnitCommand : public TriggerBase {
 public:
  std::vector<Handle<UnitAIModule>> units;
  UnitAIState commandType = UnitAIState::Attack;
  PatrolRoute targets = std::make_shared<std::vector<Handle<GameObject>>>();

  static void Describe(FieldList<TriggerUnitCommand>& f) {
    TriggerBase::Describe(f);
    f.Add("units", &TriggerUnitCommand::units)
        .Add("commandType", &TriggerUnitCommand::commandType)
        .Add("targets", &TriggerUnitCommand::targets);
  }

 protected:
  void ExecuteAction() override;

 private:
  void Command(UnitAIModule& unit);
};

/// Not a trigger: a marker component without fields or behaviour that levels may hold.
class TriggerInstantiateObjects : public Component {};

}  // namespace isle
