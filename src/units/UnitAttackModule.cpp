#include "units/UnitAttackModule.h"

#include "audio/AudioManager.h"
#include "platform/core/Game.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "units/UnitBase.h"

namespace isle {

void UnitAttackModule::Awake() {
  unitBase = GetComponent<UnitBase>();
  if (!unitBase) game().log().Warning(name() + " : UnitAttackModule has no unit core; it cannot fight.");
}

void UnitAttackModule::Update() {
  if (attackCooldown > 0) attackCooldown -= game().time().deltaTime;
  // The same tolerance as a sequence's wait on the game clock.
  if (strikePending_ && game().time().time >= strikeAt_ - 1e-9) {
    strikePending_ = false;
    const UnitBase* self = unitBase.get();
    if (self && self->IsAlive()) Strike();
  }
}

float UnitAttackModule::AttackDamage() const {
  const UnitBase* u = unitBase.get();
  return u ? u->unitStatsCurrent.attackDamage : 0;
}

float UnitAttackModule::AttackSpeed() const {
  const UnitBase* u = unitBase.get();
  return u ? u->unitStatsCurrent.attackSpeed : 0;
}

float UnitAttackModule::AttackRange() const {
  const UnitBase* u = unitBase.get();
  return u ? u->unitStatsCurrent.attackRange : 0;
}

bool UnitAttackModule::Attack() {
  if (attackCooldown > 0) return false;
  if (!unitBase) return false;
  const float speed = AttackSpeed();
  // Also false for not-a-number: 1 / speed would never let the cool-down run out, or would
  // let the unit strike every frame.
  if (!(speed > 0)) {
    if (!warnedSpeed_) game().log().Warning(name() + " : attack speed is not above 0; it does not attack.");
    warnedSpeed_ = true;
    return false;
  }
  const float interval = 1 / speed;
  attackCooldown = interval;
  ExecuteAttack(interval * kStrikeShare);
  return true;
}

void UnitAttackModule::ExecuteAttack(float delay) {
  strikePending_ = true;
  strikeAt_ = game().time().time + delay;
}

void UnitAttackModule::Strike() {
  UnitBase* self = unitBase.get();
  Game& g = game();
  if (AudioManager* audio = AudioManager::instance(g)) audio->Play("hit_player");  // a level without sounds stays silent

  const float r = AttackRange();
  const std::vector<UnitBase*>& targets = FindTargets(UnitTargetSearch::SearchCentre(transform(), r), r);

  const UnitStats& stats = self->unitStatsCurrent;
  float damage = AttackDamage();
  // One roll for the whole strike, drawn even when nobody is in reach.
  const bool critical = g.random().Range(0.0f, 1.0f) <= stats.critChanse;
  if (critical) damage *= stats.critMultiplier;
  for (size_t i = 0; i < targets.size(); ++i) {
    targets[i]->GetDamage(self, damage, critical, damageType);
    self->GetHeal(self, self->unitStatsCurrent.healthPerHit);
  }
}

const std::vector<UnitBase*>& UnitAttackModule::FindTargets(Vec3 position, float radius) {
  targets_.clear();
  const UnitBase* self = unitBase.get();
  if (!self) return targets_;
  for (Rigidbody* body : UnitTargetSearch::FindTaggedBodies(game(), position, radius, "Unit", searchBuffers_)) {
    UnitBase* u = body->GetComponent<UnitBase>();
    if (!u) continue;  // a "Unit" volume without a unit core is not a target
    if (u->unitTeam != self->unitTeam && u->isAlive && !u->nonCombat) targets_.push_back(u);
  }
  return targets_;
}

}  // namespace isle
