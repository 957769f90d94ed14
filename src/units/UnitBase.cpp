/*
 * Keeps a unit's health and life state. GetDamage and GetHeal change health and tell listeners,
 * but death is decided in Update, which regenerates first and then checks for health at or below
 * 0. From there an immortal unit is knocked out and another one dies; both paths clear isActive,
 * which stops Update until Revive sets it again.
 */
#include "units/UnitBase.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioManager.h"
#include "frame/base/GameEvents.h"
#include "platform/core/Game.h"

namespace isle {

void UnitBase::Describe(FieldList<UnitBase>& f) {
  f.Add("hardTierActive", &UnitBase::hardTierActive)
      .Add("hardTierNmb", &UnitBase::hardTierNmb)
      .Add("isActive", &UnitBase::isActive)
      .Add("isAlive", &UnitBase::isAlive)
      .Add("unitTeam", &UnitBase::unitTeam)
      .Add("nonCombat", &UnitBase::nonCombat)
      .Add("immortal", &UnitBase::immortal)
      .Add("scaleWithSize", &UnitBase::scaleWithSize)
      .Add("unitStatsDefault", &UnitBase::unitStatsDefault)
      .Add("unitStatsCurrent", &UnitBase::unitStatsCurrent)
      .Add("unitStatsGatherDefault", &UnitBase::unitStatsGatherDefault)
      .Add("unitStatsGatherCurrent", &UnitBase::unitStatsGatherCurrent)
      .Add("healthRegenerationStored", &UnitBase::healthRegenerationStored)
      .Add("healthRegenerationTimer", &UnitBase::healthRegenerationTimer)
      .Add("level", &UnitBase::level)
      .Add("lastDamageSourceName", &UnitBase::lastDamageSourceName)
      .Add("OnActivationEvent", &UnitBase::OnActivationEvent)
      .Add("OnNockOutEvent", &UnitBase::OnNockOutEvent)
      .Add("OnDeathEvent", &UnitBase::OnDeathEvent);
}

void UnitBase::Awake() {
  if (scaleWithSize) {
    // Health grows in full with the vertical scale, damage by half of the difference from 1: at
    // scale 2 health doubles and damage is multiplied by 1.5. The defaults themselves are scaled,
    // before the copy below, so later resets and revivals keep the scaled values.
    float y = transform().localScale().y;
    unitStatsDefault.health *= y;
    unitStatsDefault.attackDamage *= 1 + (y - 1) * 0.5f;
  }
  unitStatsCurrent = unitStatsDefault;
}

void UnitBase::Start() {
  OnActivation.Invoke();
  OnActivationEvent.Invoke(game().log(), name());
}

void UnitBase::Update() {
  if (!isActive) return;
  UpdateHealthRegeneration();
  UpdateIsAlive();
}

void UnitBase::OnDestroy() {
  OnActivation.Clear();
  OnGetDamage.Clear();
  OnGetHeal.Clear();
  OnNockOut.Clear();
  OnDeath.Clear();
  OnRevive.Clear();
  OnActivationEvent.RemoveAllListeners();
  OnDeathEvent.RemoveAllListeners();
}

void UnitBase::ResetStats(bool restoreHealth) {
  // Read first, because the copy of the defaults overwrites current health.
  float health = HealthCurrent();
  unitStatsCurrent = unitStatsDefault;
  unitStatsGatherCurrent = unitStatsGatherDefault;
  if (!restoreHealth) SetHealthCurrent(health);
}

void UnitBase::UpdateHealthRegeneration() {
  float dt = game().time().deltaTime;
  // The timer runs down even at full health, while the store fills just when health is missing.
  if (healthRegenerationTimer > 0) healthRegenerationTimer -= dt;
  if (!(HealthDefault() > HealthCurrent())) return;
  healthRegenerationStored += HealthRegeneration() * dt;
  // Fractions gather in the store until at least one whole point is there and the interval since
  // the last heal has passed.
  if (healthRegenerationTimer > 0 || healthRegenerationStored < 1) return;
  healthRegenerationTimer = kRegenerationInterval;
  float gap = HealthDefault() - HealthCurrent();
  float amount;
  // With 3.4 stored and 10 missing, 3 is healed and 0.4 stays for later. With 2 missing, 2 is
  // passed on and the rest of the store is dropped.
  if (gap > healthRegenerationStored) {
    amount = std::floor(healthRegenerationStored);
    healthRegenerationStored -= amount;
  } else {
    amount = gap;
    healthRegenerationStored = 0;
  }
  GetHeal(this, amount);
}

void UnitBase::UpdateIsAlive() {
  if (HealthCurrent() > 0) return;
  if (immortal)
    NockOut();
  else
    Die();
}

float UnitBase::GetDamage(UnitBase* damageSource, float damageAmount, bool isCritical, UnitDamageType damageType) {
  // Damage below 1 counts as 1 before armor, and fractions are cut. With damage 7.9, armor 2 and
  // health 4, raw is 7, armor leaves 5, and the cap at current health makes it 4.
  float raw = std::floor(std::max(damageAmount, 1.0f));
  float applied = std::max(raw - Armor(), 0.0f);
  applied = std::min(applied, HealthCurrent());
  SetHealthCurrent(HealthCurrent() - applied);
  // Damage without a source keeps the earlier name, which is the one reported at death.
  if (damageSource) lastDamageSourceName = damageSource->name();
  // Listeners run after health has changed and get the applied amount, which is 0 when armor
  // absorbs the hit.
  OnGetDamage.Invoke(damageSource, applied, isCritical, damageType);
  return applied;
}

float UnitBase::GetHeal(UnitBase* healSource, float healAmount) {
  if (healAmount <= 0) return 0;
  // Cuts fractions and stops at full health: 3.8 heals 3 when 10 is missing, but 2 when 2 is
  // missing.
  float amount = std::min(HealthDefault() - HealthCurrent(), std::floor(healAmount));
  SetHealthCurrent(HealthCurrent() + amount);
  OnGetHeal.Invoke(healSource, amount);
  return amount;
}

float UnitBase::GetHeal(UnitBase* healSource) {
  float amount = HealthDefault() - HealthCurrent();
  // Sets full health directly, so a fractional gap is closed too, with no rounding down.
  SetHealthCurrent(HealthDefault());
  OnGetHeal.Invoke(healSource, amount);
  return amount;
}

void UnitBase::Revive() {
  isActive = true;
  isAlive = true;
  // Copies the whole stat blocks, so health is full and changes made to the current stats are gone
  // before listeners hear of the revival.
  unitStatsCurrent = unitStatsDefault;
  unitStatsGatherCurrent = unitStatsGatherDefault;
  OnRevive.Invoke();
}

// Unlike Die, this raises no UnitKilled event, so a knocked-out unit is not counted as a kill.
void UnitBase::NockOut() {
  isActive = false;
  isAlive = false;
  OnNockOut.Invoke(*this, lastDamageSourceName);
  OnNockOutEvent.Invoke(game().log(), name());
  MobDeathSound();
}

void UnitBase::Die() {
  // Both flags are cleared before the listeners run, so one that calls Revive is not overwritten
  // afterwards.
  isActive = false;
  isAlive = false;
  // Copied: a listener may change the field (a respawn resets the unit).
  const std::string source = lastDamageSourceName;
  OnDeath.Invoke(*this, source);
  OnDeathEvent.Invoke(game().log(), name());
  MobDeathSound();
  CountKill();
}

// With hardTierActive off the kill is reported as tier 1, whatever hardTierNmb holds.
void UnitBase::CountKill() {
  // Statistics, quest line and card loot hear the kill in the hub's rank order; each missing
  // one is named in the log.
  GameEvents::Raise(game(), UnitKilled{.raiser = name(),
                                       .position = transform().position(),
                                       .mobTier = hardTierActive ? hardTierNmb : 1,
                                       .hardTier = hardTierActive});
}

void UnitBase::MobDeathSound() {
  Game& g = game();
  // Both draws come before the check for audio, so a silent level uses up the same random numbers
  // as one with sound.
  int n = g.random().Range(0, 2);
  float pitch = g.random().Range(2.5f, 3.5f);
  AudioManager* audio = AudioManager::instance(g);
  if (!audio) return;  // a level without sounds stays silent
  std::string sound = "mob_death_" + std::to_string(n);
  audio->Pitch(sound, pitch);
  audio->Play(sound);
}

}  // namespace isle
