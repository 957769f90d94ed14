// The base of the service modules a building carries (production, exchange, item upgrade,
// cannon ...). A module serves the player only while its building is `PostComplete`: the
// building passes every state change on through `SetBuildingState`, and `Use` is called by the
// level whatever the module's activity (each module decides what a use means when inactive).
#pragma once

#include "buildings/BuildingState.h"
#include "platform/core/Component.h"
#include "platform/data/Record.h"

namespace isle {

class BuildingModuleBase : public Component {
 public:
  bool isActive = false;

  bool IsActive() const { return isActive; }
  void SetIsActive(bool active) { isActive = active; }

  /// `PostComplete` activates the module; every other state deactivates it.
  virtual void SetBuildingState(BuildingState state);
  virtual void Activate() { isActive = true; }
  virtual void Deactivate() { isActive = false; }
  /// The level's use of the building; nothing in the base.
  virtual void Use() {}

  static void Describe(FieldList<BuildingModuleBase>& f) { f.Add("isActive", &BuildingModuleBase::isActive); }
};

}  // namespace isle
