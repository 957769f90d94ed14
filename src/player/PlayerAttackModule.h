// Automatic fighting: when the player root asks (every 0.1 s while idle), looks for living,
// fighting units of another team in front of the character and starts one attack.
//
// Timeline of an attack at attack speed a (× `attackSpeedModifier`): 0 — the melee weapon shown
// alone in the right hand, the critical roll (`attackIsCrit`); 0.25 s — the whoosh; 0.45 / a —
// the hit sound, and every enemy in front of the character at that moment takes the damage
// (× `critMultiplier` on a critical hit; kept fractional) while the player heals its
// `healthPerHit` once per enemy struck; 1 / a — `attackTimeLeft` reaches 0. An attack cannot be
// interrupted. Combat stats are the unit core's current stats.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"
#include "platform/math/Vector.h"
#include "player/PlayerTargetSearch.h"

namespace isle {

class UnitBase;
class PlayerItemModule;

class PlayerAttackModule : public Component {
 public:
  Handle<UnitBase> unitBase;
  /// The equipment module; the way to the character model's right hand.
  Handle<PlayerItemModule> playerToolModule;
  /// Factors on the damage, range and attack speed.
  float attackDamageModifier = 1;
  float attackRangeModifier = 1;
  float attackSpeedModifier = 1;
  /// Seconds left of the current attack; attacking while above 0.
  float attackTimeLeft = 0;
  /// Attack speed × modifier at the last damage step (1 before the first); the animation speed.
  float currentAttackSpeed = 1;
  bool attackIsCrit = false;

  /// Seconds into an attack at which the whoosh plays.
  static constexpr float kWhooshDelay = 0.25f;
  /// Share of the attack's duration at which the damage lands.
  static constexpr float kHitShare = 0.45f;

  bool IsAttacking() const { return attackTimeLeft > 0; }
  float CurrentAnimationMultiplier() const { return currentAttackSpeed; }
  float CurrentAttackSpeed() const { return currentAttackSpeed; }
  bool AttackIsCrit() const { return attackIsCrit; }

  void Awake() override;
  void Update() override;

  /// Starts an attack when an enemy is in reach; called by the player root.
  bool TryAttack();
  /// `attackRange` × `attackRangeModifier`.
  float CalculateMaxAttackRange() const;
  /// Units whose "Unit"-tagged volumes touch the sphere, of another team than the player's,
  /// alive and fighting, in query order.
  /// The list is kept by the module (valid until the next search), so searching allocates
  /// nothing once it has grown.
  const std::vector<UnitBase*>& FindTargets(Vec3 position, float radius) const;
  /// Shows the weapon, sets the attack's duration, rolls the critical hit, schedules the rest.
  void Attack();
  /// Records `currentAttackSpeed`, damages every target and heals once per target.
  void DamageTargets(const std::vector<UnitBase*>& targets);

  static void Describe(FieldList<PlayerAttackModule>& f) {
    f.Add("attackDamageModifier", &PlayerAttackModule::attackDamageModifier)
        .Add("attackRangeModifier", &PlayerAttackModule::attackRangeModifier)
        .Add("attackSpeedModifier", &PlayerAttackModule::attackSpeedModifier);
  }

 private:
  void PlaySound(const char* sound);
  Sequence PlayWhoosh();
  Sequence DamageAfter(float seconds);

  mutable PlayerTargetSearch::SearchBuffers searchBuffers_;
  mutable std::vector<UnitBase*> targets_;
};

}  // namespace isle
