/*
 * Flies a projectile and settles what it hits. Init or SetDirection gives it a velocity,
 * FixedUpdate bends that by gravity and moves the transform, and both kinds of contact end in
 * DetectCollision. The `active` flag is shared by all of these: once Deactivate clears it,
 * movement, contacts and the lifetime check do nothing more.
 */
#include "units/MissileBase.h"

#include "frame/base/TagManager.h"
#include "platform/core/Game.h"
#include "platform/core/Transform.h"
#include "platform/math/Quat.h"
#include "platform/physics/Collider.h"

namespace isle {

void MissileBase::Awake() {
  rigidBody = GetComponent<Rigidbody>();
  Transform* core = transform().Find("MissileCore");
  Transform* trigger = core ? core->Find("Trigger") : nullptr;
  missileCore = core ? &core->gameObject() : nullptr;
  missileTrigger = trigger ? &trigger->gameObject() : nullptr;
  if (!core) game().log().Warning(name() + " has no MissileCore.");
}

void MissileBase::Init(isle::UnitTeam team, UnitBase* shooter, float hitDamage, float stunChance, Vec3 direction,
                       float speedMultiplier) {
  unitTeam = team;
  owner = shooter;
  damage = hitDamage;
  stunChanse = stunChance;
  SetDirection(direction, speedMultiplier);
}

void MissileBase::SetDirection(Vec3 direction, float speedMultiplier) {
  const Vec3 along = direction.Normalized();
  if (along.SqrLength() > 0) transform().SetRotation(Quat::LookRotation(along));
  // The direction counts by its heading alone: with speed 10 and multiplier 1.5, (0, 0, 7) gives a
  // velocity of (0, 0, 15).
  velocity = along * (speed * speedMultiplier);
}

void MissileBase::Update() {
  lifetime -= game().time().deltaTime;
  if (lifetime <= 0 && active) Die();
}

void MissileBase::FixedUpdate() {
  if (!active) return;
  const float dt = game().time().fixedDeltaTime;
  // Velocity changes before the move, so gravity already acts in the first step: -10 over 0.02 s
  // adds -0.2, which moves the missile by -0.004.
  velocity += gravity * dt;
  // The body is kinematic: it goes where the transform is put, before this step's contacts.
  transform().Translate(velocity * dt);
}

void MissileBase::OnCollisionEnter(const Collision& collision) {
  if (collision.collider) DetectCollision(*collision.collider);
}

void MissileBase::DetectCollision(Collider& other) {
  if (!active) return;
  const GameObject& hit = other.gameObject();
  if (hit.layer() == TagManager::LayerWorldSurface || hit.CompareTag(TagManager::TagWorldSurface)) {
    Burst();
    return;
  }
  if (!hit.CompareTag(TagManager::TagUnit)) return;  // a tree, a building: flown through
  Rigidbody* body = other.attachedRigidbody();
  // The unit is looked up on the rigid body, so a collider on a child object still leads to it.
  UnitBase* unit = body ? body->GetComponent<UnitBase>() : nullptr;
  if (!unit || unit->unitTeam == unitTeam) return;
  unit->GetDamage(owner.get(), damage, false, damageType);
  Burst();
}

void MissileBase::Burst() {
  if (GameObject* effect = templateEffect.get())
    game().Instantiate(*effect, transform().position(), transform().rotation());
  Deactivate();
}

void MissileBase::Deactivate() {
  active = false;
  game().Destroy(gameObject());
}

// Goes past Burst, so a missile that times out leaves no effect.
void MissileBase::Die() { Deactivate(); }

}  // namespace isle
