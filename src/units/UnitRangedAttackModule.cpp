/*
 * Replaces the base attack's strike with a launched missile. The launch point is looked up once on
 * creation, while the target, the damage and both positions are read afresh at each strike. A
 * strike then copies the template and hands the copy its team, owner, damage, direction and speed.
 */
#include "units/UnitRangedAttackModule.h"

#include "audio/AudioManager.h"
#include "platform/core/Game.h"
#include "platform/core/Transform.h"
#include "units/MissileBase.h"
#include "units/UnitAIModule.h"
#include "units/UnitBase.h"

namespace isle {

void UnitRangedAttackModule::Awake() {
  UnitAttackModule::Awake();
  Transform* core = transform().Find("UnitCore");
  Transform* point = core ? core->Find("ShootingPoint") : nullptr;
  shootingPoint = point ? &point->gameObject() : nullptr;
}

float UnitRangedAttackModule::AttackRange() const { return UnitAttackModule::AttackRange() + rangeBonus; }

void UnitRangedAttackModule::Strike() {
  UnitBase* self = unitBase.get();
  const UnitAIModule* ai = GetComponent<UnitAIModule>();
  const UnitBase* target = ai ? ai->currentTarget.get() : nullptr;
  // A target that died or was dropped during the wind-up costs no missile, because it is checked
  // at the moment of the strike.
  if (!self || !target || !target->IsAlive()) return;
  Game& g = game();
  GameObject* source = templateMissile.get();
  if (!source) {
    if (!warnedTemplate_) g.log().Warning(name() + " : no missile template; the ranged attack fires nothing.");
    warnedTemplate_ = true;
    return;
  }
  const GameObject* point = shootingPoint.get();
  const Vec3 from = point ? point->transform().position() : transform().position() + Vec3{0, 1, 0};
  const Vec3 aim = target->transform().position() + Vec3{0, aimHeight, 0};
  GameObject& shot = g.Instantiate(*source, from, transform().rotation(), nullptr);
  MissileBase* missile = shot.GetComponent<MissileBase>();
  // The copy is already in the world at this point, so it has to be destroyed; returning before
  // the sound keeps a failed shot silent.
  if (!missile) {
    g.log().Warning(name() + " : the missile template has no MissileBase; it is removed.");
    g.Destroy(shot);
    return;
  }
  if (AudioManager* audio = AudioManager::instance(g)) audio->Play("weapon_woosh");
  // Without a launch point, a target 10 units ahead on level ground gives (0, -0.2, 10) before
  // normalising, a slightly downward shot.
  missile->Init(self->unitTeam, self, AttackDamage(), 0, (aim - from).Normalized(), missileSpeed);
}

}  // namespace isle
