// A monster's melee strike. The AI asks for an attack; the module keeps the attack interval
// (1 / attack speed seconds) and, half an interval after the call, strikes every enemy unit in
// the sphere of radius `AttackRange` centred half a range ahead of and half a range above the
// attacker — so with a long reach, targets slightly behind it are hit too.
//
// One strike rolls once for a critical hit (a uniform draw in [0, 1] at most the attacker's
// `critChanse`; × `critMultiplier` on the damage) for all its targets, and the attacker heals
// its `healthPerHit` once per target struck. A strike whose attacker died during the wind-up
// does nothing. All numbers are the attacker's current stats at the moment they are read.
//
// Ready while `attackCooldown` <= 0; a strike is pending during the first half of each
// cool-down. The pending strike is a deadline on the game clock checked each frame, not a timed
// sequence, so a fight allocates nothing; like a sequence it lands in the first frame in which
// its delay has passed, is held while the game is paused, and is dropped when the object is
// switched off. An attack speed that is not above 0 allows no attack (a diagnostic line, once):
// it would give an endless or a negative interval.
#pragma once

#include <vector>

#include "frame/base/UnitDamageType.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"
#include "platform/math/Vector.h"
#include "units/UnitTargetSearch.h"

namespace isle {

class UnitBase;

class UnitAttackModule : public Component {
 public:
  /// The sibling unit, found on creation.
  Handle<UnitBase> unitBase;
  /// Seconds until the next attack is allowed.
  float attackCooldown = 0;
  UnitDamageType damageType = UnitDamageType::Physical;

  /// Share of the attack interval after which the strike lands.
  static constexpr float kStrikeShare = 0.5f;

  bool IsAttacking() const { return attackCooldown > 0; }
  /// The attacker's current `attackDamage` (0 without a unit).
  float AttackDamage() const;
  /// The attacker's current `attackSpeed`, attacks per second (0 without a unit).
  float AttackSpeed() const;
  /// The attacker's current `attackRange`, world units (0 without a unit).
  virtual float AttackRange() const;

  void Awake() override;
  void Update() override;
  void OnDisable() override { strikePending_ = false; }

  /// Starts an attack when the cool-down has run out: the next one is allowed 1 / attack speed
  /// seconds later and the strike lands half of that after this call. True when an attack
  /// started.
  virtual bool Attack();
  /// The timed strike: `delay` seconds of game time from now, strikes if the attacker is
  /// still alive (one strike pends at a time; a later call moves it).
  void ExecuteAttack(float delay);
  bool StrikePending() const { return strikePending_; }

  /// Living, fighting units of the other team whose "Unit"-tagged volumes touch the sphere,
  /// each once, in query order. The list is kept by the module (valid until the next search),
  /// so a search allocates nothing once it has grown.
  const std::vector<UnitBase*>& FindTargets(Vec3 position, float radius);

  static void Describe(FieldList<UnitAttackModule>& f) {
    f.Add("attackCooldown", &UnitAttackModule::attackCooldown).Add("damageType", &UnitAttackModule::damageType);
  }

 protected:
  /// The strike itself, when the wind-up is over and the attacker is alive.
  virtual void Strike();

 private:

  UnitTargetSearch::SearchBuffers searchBuffers_;
  std::vector<UnitBase*> targets_;
  bool warnedSpeed_ = false;
  bool strikePending_ = false;
  double strikeAt_ = 0;
};

}  // namespace isle
