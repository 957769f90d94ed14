// The upgrade tiers of a completed building.
//
// So far it holds the current tier number and applies a tier number (what the building's save
// record reads and restores); the tier list, its models and names, the upgrade popup and paid
// and free upgrades join with the rest of the upgrade rules.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"

namespace isle {

class BuildingBase;

class BuildingUpgradeModule : public Component {
 public:
  Handle<BuildingBase> buildingBase;
  /// The current tier index (0-based).
  int tierNumberCurrent = 0;
  /// Highest tier index that may be reached.
  int tierNumberMax = 100;
  bool componentsInited = false;
  /// A tier has been applied (at the start of play, or by a restore).
  bool statsInited = false;

  void Awake() override { InitComponents(); }
  void Start() override {
    if (!statsInited) SetTier(0);
  }

  virtual void InitComponents();
  /// Applies tier `tier`; false (nothing changes) outside [0, tierNumberMax].
  virtual bool SetTier(int tier);

  static void Describe(FieldList<BuildingUpgradeModule>& f) {
    f.Add("tierNumberCurrent", &BuildingUpgradeModule::tierNumberCurrent)
        .Add("tierNumberMax", &BuildingUpgradeModule::tierNumberMax);
  }
};

}  // namespace isle
