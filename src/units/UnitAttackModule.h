// A monster's strike, as far as its AI needs it: `Attack()` strikes when the cooldown allows,
// and the cooldown (1 / the unit's current attack speed, seconds) counts down every frame.
// What a strike hits and how much it hurts belongs to the unit's attack and its missiles.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace isle {

class UnitBase;

class UnitAttackModule : public Component {
 public:
  /// The sibling unit, found on creation.
  Handle<UnitBase> unitBase;
  /// Seconds until the next strike is allowed.
  float attackCooldown = 0;

  void Awake() override;
  void Update() override;

  /// Strikes when the cooldown has run out and restarts it; false (nothing happens) otherwise.
  bool Attack();
};

}  // namespace isle
