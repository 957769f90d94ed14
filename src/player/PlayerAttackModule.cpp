/*
 * Runs the player's automatic melee. A successful search starts an attack, which fixes the
 * countdown and the critical roll at once and leaves two timed sequences to play the whoosh and
 * land the blow. The search that starts an attack does not choose its victims, because the blow
 * searches again when it lands. Both searches refill one list owned by the module, so a result
 * holds only until the next search.
 */
#include "player/PlayerAttackModule.h"

#include "audio/AudioManager.h"
#include "items/PlayerCoreBase.h"
#include "items/PlayerItemModule.h"
#include "items/PlayerModel.h"
#include "platform/core/Game.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "player/PlayerTargetSearch.h"
#include "units/UnitBase.h"

namespace isle {

void PlayerAttackModule::Awake() {
  unitBase = GetComponent<UnitBase>();
  playerToolModule = GetComponent<PlayerItemModule>();
  if (!unitBase) game().log().Warning(name() + " : PlayerAttackModule has no unit core; it cannot fight.");
}

void PlayerAttackModule::Update() {
  if (attackTimeLeft > 0) attackTimeLeft -= game().time().deltaTime;
}

float PlayerAttackModule::CalculateMaxAttackRange() const {
  const UnitBase* u = unitBase.get();
  return (u ? u->unitStatsCurrent.attackRange : 0) * attackRangeModifier;
}

const std::vector<UnitBase*>& PlayerAttackModule::FindTargets(Vec3 position, float radius) const {
  std::vector<UnitBase*>& targets = targets_;
  // Cleared before the core check, so without a unit core the caller gets an empty list and not
  // the previous result.
  targets.clear();
  const UnitBase* self = unitBase.get();
  if (!self) return targets;
  for (Rigidbody* body : PlayerTargetSearch::FindTaggedBodies(game(), position, radius, "Unit", searchBuffers_)) {
    UnitBase* u = body->GetComponent<UnitBase>();
    if (!u) {
      game().log().Warning(body->name() + " is tagged Unit but has no UnitBase.");
      continue;
    }
    if (u->unitTeam != self->unitTeam && u->isAlive && !u->nonCombat) targets.push_back(u);
  }
  return targets;
}

// `attackTimeLeft` is not checked here, so call this only while no attack runs; a call during one
// would restart the countdown and schedule a second blow.
bool PlayerAttackModule::TryAttack() {
  const float r = CalculateMaxAttackRange();
  if (FindTargets(PlayerTargetSearch::SearchCentre(transform(), r), r).empty()) return false;
  Attack();
  return true;
}

void PlayerAttackModule::Attack() {
  if (PlayerItemModule* tools = playerToolModule.get()) {
    PlayerCoreBase* core = tools->playerCore.get();
    PlayerModel* model = core ? core->GetPlayerModel() : nullptr;
    if (PlayerHandParent* hand = model ? model->rightHandParent.get() : nullptr) {
      hand->HideTools();
      if (PlayerItemModel* weapon = hand->WeaponMelee()) weapon->Show();
    }
  }
  const UnitBase* u = unitBase.get();
  const float speed = u ? u->unitStatsCurrent.attackSpeed : 0;
  // At attack speed 1.25 with modifier 1 the attack lasts 0.8 s, and the blow scheduled below
  // lands after 0.36 s.
  attackTimeLeft = 1 / (speed * attackSpeedModifier);
  const float roll = game().random().Range(0.0f, 1.0f);
  // Rolled once per attack: the blow is critical for all of its targets or for none.
  attackIsCrit = roll <= (u ? u->unitStatsCurrent.critChanse : 0);
  StartSequence(PlayWhoosh());
  StartSequence(DamageAfter(attackTimeLeft * kHitShare));
}

void PlayerAttackModule::DamageTargets(const std::vector<UnitBase*>& targets) {
  UnitBase* self = unitBase.get();
  if (!self) return;
  const UnitStats& stats = self->unitStatsCurrent;
  currentAttackSpeed = stats.attackSpeed * attackSpeedModifier;
  // With damage 10, modifier 1.5 and crit multiplier 2, a target takes 15, or 30 on a critical
  // hit.
  float damage = stats.attackDamage * attackDamageModifier;
  if (attackIsCrit) damage *= stats.critMultiplier;
  for (UnitBase* target : targets) {
    target->GetDamage(self, damage, attackIsCrit, UnitDamageType::Physical);
    self->GetHeal(self, self->unitStatsCurrent.healthPerHit);
  }
}

void PlayerAttackModule::PlaySound(const char* sound) {
  if (AudioManager* audio = AudioManager::instance(game()))
    audio->Play(sound);
  else
    game().log().Warning(name() + " : no AudioManager to play " + sound + ".");
}

Sequence PlayerAttackModule::PlayWhoosh() {
  co_await WaitSeconds(kWhooshDelay);
  PlaySound("weapon_woosh");
}

Sequence PlayerAttackModule::DamageAfter(float seconds) {
  co_await WaitSeconds(seconds);
  PlaySound("hit_mob");
  // Searched again from where the character stands and faces now.
  const float r = CalculateMaxAttackRange();
  // `auto` makes a copy, so a search started while the damage is dealt cannot change the list
  // being walked.
  auto targets = FindTargets(PlayerTargetSearch::SearchCentre(transform(), r), r);
  if (!targets.empty()) DamageTargets(targets);
}

}  // namespace isle
