// The experience a monster's death grants the player: `experienceRewardMultiplier` × (the
// unit's level + 3), handed to the level's player, where it counts towards the next level (and
// levels up when it suffices). Once per death: a unit revived in place rewards again when it
// dies again.
#pragma once

#include <string>

#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"

namespace isle {

class UnitBase;

class UnitExperienceRewardModule : public Component {
 public:
  /// The sibling unit, found on creation.
  Handle<UnitBase> unitBase;
  float experienceRewardMultiplier = 1;

  /// The reward for this unit's level (0 without a unit).
  float UnitExperienceReward() const;
  /// `experienceRewardMultiplier` × (level + 3).
  float GetExperienceReward(int level) const { return experienceRewardMultiplier * static_cast<float>(level + 3); }

  /// Takes the unit and listens to its death.
  void Awake() override;
  void OnDestroy() override;

  void OnDeathExecute(UnitBase& deadUnit, const std::string& sourceName);

  static void Describe(FieldList<UnitExperienceRewardModule>& f) {
    f.Add("experienceRewardMultiplier", &UnitExperienceRewardModule::experienceRewardMultiplier);
  }

 private:
  CallbackList<UnitBase&, const std::string&>::Id subscription_ = 0;
};

}  // namespace isle
