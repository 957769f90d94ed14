// The player's card artifacts: turns the collected damage and critical-damage percentages into
// stat multipliers for the player's stats composition. The card keeper asks it to recompute
// after every pickup and upgrade; each recomputation raises `OnUpdateArts`, to which the stats
// composition listens.
//
// Layout: on the player's root, next to its other modules.
#pragma once

#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"
#include "platform/data/Record.h"
#include "units/UnitStats.h"

namespace isle {

class ArtifactsModule : public Component {
 public:
  /// Raised after every recomputation.
  CallbackList<> OnUpdateArts;
  /// Attack damage multiplier bonus (a fraction: 0.1 = +10 %).
  float dmg = 0;
  /// Critical-hit multiplier bonus (a fraction).
  float critMult = 0;

  void Start() override { UpdateArtsBuffs(); }

  /// dmg and critMult from the card totals of types 0 and 1 (0 without a card keeper), then
  /// `OnUpdateArts`.
  void UpdateArtsBuffs();
  /// A multiplier record: attackDamage = dmg, critMultiplier = critMult, every other field 0.
  UnitStats GetUnitStats() const;

  static void Describe(FieldList<ArtifactsModule>& f) {
    f.Add("dmg", &ArtifactsModule::dmg).Add("critMult", &ArtifactsModule::critMult);
  }
};

}  // namespace isle
