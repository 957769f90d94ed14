// What killing a unit is worth in experience: the reward grows with the unit's level, scaled
// by `experienceRewardMultiplier`. Sits beside the unit's core.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"
#include "units/UnitBase.h"

namespace isle {

class UnitExperienceRewardModule : public Component {
 public:
  /// The sibling unit core (found on creation).
  Handle<isle::UnitBase> unitBase;
  /// Scales the reward of the unit's level.
  float experienceRewardMultiplier = 1;

  static void Describe(FieldList<UnitExperienceRewardModule>& f) {
    f.Add("experienceRewardMultiplier", &UnitExperienceRewardModule::experienceRewardMultiplier);
  }

  void Awake() override {
    if (!unitBase) unitBase = GetComponent<isle::UnitBase>();
  }
};

}  // namespace isle
