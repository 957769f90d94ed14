// The living core of every fighter: each monster and the player character carry one.
//
// Owns the unit's team, its default and current stats, health, armour and regeneration, turns
// incoming damage and healing into health changes and events, and at zero health knocks the
// unit out (immortal units) or kills it. Other modules listen to its events instead of polling.
//
// States: Alive (active, alive) after creation or `Revive`; Suspended (inactive, alive) after
// `Deactivate`; Knocked out / Dead (inactive, not alive) after `NockOut` / `Die`. Leaving the
// last two takes `Revive`; `Activate` only sets the active flag.
#pragma once

#include <string>

#include "platform/core/CallbackList.h"
#include "frame/base/LevelEvent.h"
#include "frame/base/UnitDamageType.h"
#include "platform/core/Component.h"
#include "platform/data/Enum.h"
#include "units/UnitStats.h"

namespace isle {

enum class UnitTeam { Player = 0, Enemy = 1 };
ISLE_ENUM(UnitTeam, Player, Enemy)

class UnitBase;

/// (source unit or null, damage applied, critical, kind).
using UnitDamageEvent = CallbackList<UnitBase*, float, bool, UnitDamageType>;
/// (source unit, health added).
using UnitFloatEvent = CallbackList<UnitBase*, float>;
/// (this unit, name of the last damage source's object).
using UnitStringEvent = CallbackList<UnitBase&, const std::string&>;

class UnitBase : public Component {
 public:
  /// The unit drops cards of a fixed tier when killed.
  bool hardTierActive = false;
  /// That fixed card tier (1-based).
  int hardTierNmb = 0;
  /// Running: regenerates and checks for zero health each frame.
  bool isActive = true;
  /// Can be targeted; not knocked out or killed.
  bool isAlive = true;
  isle::UnitTeam unitTeam = isle::UnitTeam::Player;
  /// Neither searches for targets nor can be found as one.
  bool nonCombat = false;
  /// Zero health knocks the unit out instead of killing it.
  bool immortal = false;
  /// Scale default health and damage by the object's vertical scale on creation.
  bool scaleWithSize = false;
  /// The full stats; `health` is the maximum.
  UnitStats unitStatsDefault;
  /// The live stats; `health` is the current health.
  UnitStats unitStatsCurrent;
  UnitStatsGather unitStatsGatherDefault;
  UnitStatsGather unitStatsGatherCurrent;
  /// Regeneration accumulated but not applied yet (health points).
  float healthRegenerationStored = 0;
  /// Seconds until regeneration may be applied again.
  float healthRegenerationTimer = 0;
  int level = 0;
  /// Object name of the last unit that damaged this one.
  std::string lastDamageSourceName;

  CallbackList<> OnActivation;
  UnitDamageEvent OnGetDamage;
  UnitFloatEvent OnGetHeal;
  UnitStringEvent OnNockOut;
  UnitStringEvent OnDeath;
  CallbackList<> OnRevive;
  LevelEvent OnActivationEvent;
  LevelEvent OnNockOutEvent;
  LevelEvent OnDeathEvent;

  /// Seconds between two regeneration lumps.
  static constexpr float kRegenerationInterval = 3;

  // ---- properties ----------------------------------------------------------------------
  bool IsActive() const { return isActive; }
  bool IsAlive() const { return isAlive; }
  bool NonCombat() const { return nonCombat; }
  void SetNonCombat(bool value) { nonCombat = value; }
  isle::UnitTeam UnitTeam() const { return unitTeam; }
  void SetUnitTeam(isle::UnitTeam value) { unitTeam = value; }
  float HealthDefault() const { return unitStatsDefault.health; }
  void SetHealthDefault(float value) { unitStatsDefault.health = value; }
  float HealthCurrent() const { return unitStatsCurrent.health; }
  void SetHealthCurrent(float value) { unitStatsCurrent.health = value; }
  /// Current over maximum health (a zero maximum divides by zero).
  float HealthPercent() const { return HealthCurrent() / HealthDefault(); }
  float Armor() const { return unitStatsCurrent.armor; }
  float HealthRegeneration() const { return unitStatsCurrent.healthRegeneration; }
  void SetHealthRegeneration(float value) { unitStatsCurrent.healthRegeneration = value; }
  UnitStats StatsDefault() const { return unitStatsDefault; }
  void SetStatsDefault(const UnitStats& value) { unitStatsDefault = value; }
  UnitStats StatsCurrent() const { return unitStatsCurrent; }
  void SetStatsCurrent(const UnitStats& value) { unitStatsCurrent = value; }
  UnitStatsGather StatsGatherDefault() const { return unitStatsGatherDefault; }
  void SetStatsGatherDefault(const UnitStatsGather& value) { unitStatsGatherDefault = value; }
  UnitStatsGather StatsGatherCurrent() const { return unitStatsGatherCurrent; }
  void SetStatsGatherCurrent(const UnitStatsGather& value) { unitStatsGatherCurrent = value; }
  int Level() const { return level; }

  // ---- lifecycle -----------------------------------------------------------------------
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // ---- operations ----------------------------------------------------------------------
  virtual void Activate() { isActive = true; }
  virtual void Deactivate() { isActive = false; }
  /// Current stats := default stats (and gather stats); without `restoreHealth` the current
  /// health keeps its value.
  void ResetStats(bool restoreHealth);
  /// Applies a hit: at least 1 before armour, whole points, never more than the remaining
  /// health. Raises OnGetDamage (also with 0) and returns the damage applied. Zero health is
  /// noticed by the next frame's check, not here.
  virtual float GetDamage(UnitBase* damageSource, float damageAmount, bool isCritical, UnitDamageType damageType);
  /// Adds up to floor(healAmount) health (never above the maximum); nothing for amounts <= 0.
  virtual float GetHeal(UnitBase* healSource, float healAmount);
  /// Heals to full.
  virtual float GetHeal(UnitBase* healSource);
  virtual void Revive();
  virtual void NockOut();
  virtual void Die();

  static void Describe(FieldList<UnitBase>& f);

 protected:
  /// Regeneration in whole-point lumps, at most one every kRegenerationInterval seconds.
  virtual void UpdateHealthRegeneration();
  virtual void UpdateIsAlive();

 private:
  void MobDeathSound();
  void CountKill();
};

}  // namespace isle
