// A flying projectile (a cannon ball, a monster's shot): it flies along its velocity, pulled by
// `gravity`, damages the first unit it touches and bursts there or on the ground, and removes
// itself when its lifetime runs out.
//
// Layout: the object carries this and its rigid body (the missile moves its transform each
// physics step, the body follows); its child "MissileCore" has a child "Trigger" (a trigger
// volume). Contacts of its body and entries into its trigger volume are looked at alike:
//  - anything on layer 8 (the world's surface) or tagged "WorldSurface": the missile bursts;
//  - a collider tagged "Unit" whose rigid body carries a unit of another team than the
//    missile's `unitTeam`: that unit takes `damage` (never critical, from `owner`), then the
//    missile bursts;
//  - anything else (a tree, a unit of the shooter's own team, a "Unit" body without a unit
//    core): ignored, the missile flies on.
// The shooter's team is skipped because a missile starts inside or next to its shooter, which
// it would otherwise strike at once (and with it the shooter's pack).
//
// A burst leaves a copy of `templateEffect` (when set) at the missile's position and rotation.
// Once burst (`active` false) the missile is destroyed and ignores every further contact.
#pragma once

#include "frame/base/UnitDamageType.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"
#include "platform/math/Vector.h"
#include "units/UnitBase.h"

namespace isle {

class Collider;
class Rigidbody;

class MissileBase : public Component {
 public:
  /// The missile's own rigid body, found on creation.
  Handle<Rigidbody> rigidBody;
  /// Copied where the missile bursts (level data), or none.
  Handle<GameObject> templateEffect;
  UnitDamageType damageType = UnitDamageType::Physical;
  /// The shooter's team: units of this team are never hit.
  isle::UnitTeam unitTeam = isle::UnitTeam::Player;
  /// The damage source the victim is told of, or none.
  Handle<UnitBase> owner;
  /// The child "MissileCore" and its child "Trigger", found on creation.
  Handle<GameObject> missileCore;
  Handle<GameObject> missileTrigger;
  /// False once the missile has burst.
  bool active = true;
  /// Damage of a hit.
  float damage = 1;
  /// Kept with the missile; no hit reads it.
  float stunChanse = 1;
  /// Launch speed before the speed multiplier, world units per second.
  float speed = 1;
  /// Seconds left before the missile removes itself.
  float lifetime = 4;
  /// Added to the velocity every physics step, world units per second squared.
  Vec3 gravity{};
  /// Current velocity, world units per second.
  Vec3 velocity{};

  isle::UnitTeam UnitTeam() const { return unitTeam; }
  void SetUnitTeam(isle::UnitTeam value) { unitTeam = value; }

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override { DetectCollision(other); }
  void OnCollisionEnter(const Collision& collision) override;

  /// Stores the shooter's team, the owner, the damage and the stun chance, then aims.
  virtual void Init(isle::UnitTeam team, UnitBase* shooter, float hitDamage, float stunChance, Vec3 direction,
                    float speedMultiplier);
  /// Faces `direction` and flies along it at `speed` × `speedMultiplier` (a zero direction
  /// gives a zero velocity and keeps the facing: the missile only falls).
  virtual void SetDirection(Vec3 direction, float speedMultiplier);
  /// Looks at a collider the missile touched (see the header comment).
  virtual void DetectCollision(Collider& other);
  /// Ends the flight: inactive, and the object is destroyed.
  virtual void Deactivate();
  /// The lifetime ran out: the same as `Deactivate`.
  virtual void Die();

  static void Describe(FieldList<MissileBase>& f) {
    f.Add("templateEffect", &MissileBase::templateEffect)
        .Add("damageType", &MissileBase::damageType)
        .Add("unitTeam", &MissileBase::unitTeam)
        .Add("active", &MissileBase::active)
        .Add("damage", &MissileBase::damage)
        .Add("stunChanse", &MissileBase::stunChanse)
        .Add("speed", &MissileBase::speed)
        .Add("lifetime", &MissileBase::lifetime)
        .Add("gravity", &MissileBase::gravity)
        .Add("velocity", &MissileBase::velocity);
  }

 private:
  void Burst();
};

}  // namespace isle
