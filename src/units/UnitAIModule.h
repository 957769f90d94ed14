// The brain of a monster: it sleeps or idles at its post, patrols or follows when told to,
// wakes when an enemy comes near or hits it, chases and strikes, gives up and walks home when
// lured too far, and after death sinks into the ground and either revives at its post or is
// removed. One state machine ticked once per frame; it commands the unit's movement, animation
// and attack modules and listens to the unit core's damage and death events. Triggers and
// scripted characters command it from outside at any time.
//
// Frame rules, by state (every state but Inactive first adds the frame time to `stateTime`):
//   Sleep / Idle   wake check within sleepFindTargetRadius / findTargetRadius.
//   Return         wake check; at `returnPosition`: the resting behaviour.
//   Walk / Run     wake check; at `targetPosition`: turn to `targetRotation`, the resting
//                  behaviour, then OnTargetAchieved.
//   Patrol         wake check; at the current point (0.25 units): on to the next, cyclically.
//   Follow         wake check; beyond 1.25 x followDistance run after the followed object (a new
//                  destination at most every AIPathFindCooldown); closer than followDistance stop.
//   Chase          a dead target is dropped and another looked for at once; within attack range
//                  strike; at chaseMaxRadius or more from home with the target beyond
//                  findTargetRadius give up; else a new destination every AIPathFindCooldown.
//   Attack         after one attack interval (1 / attack speed) chase again.
//   Death          after 3 s sink at 2 units per second; at 5 s respawn, or go Inactive and
//                  remove the whole object one frame later.
//   Respawn        respawnTimer seconds after death: back at the post, revived, resting.
// Then, in every state, the search and path cooldowns count down.
// A wake check is a target search (at most one every AITargetFindCooldown): on success the
// closest target is chased and the state's frame ends there.
//
// Arrival at a post, a return point, a walk target or a patrol point is measured on the ground
// plane: the agent puts the feet on the ground, so a point placed a little above or below it
// still counts as reached.
//
// A chase keeps its target until it dies or the chase is given up (`findClosestTargetTimer` is
// set on chase start and never advanced, so a chasing unit does not switch to a closer enemy).
//
// A unit that lacks one of its modules (UnitBase, UnitMovementModule, UnitAnimationModule,
// UnitAttackModule) writes one diagnostic line naming them at its start of play and stands idle;
// its frame does nothing. Commands still set its state.
//
// A patrol route is shared, not copied: `Patrol(points, false)` makes the unit walk the very
// list it is handed, so several units commanded by one trigger walk one route, and a change to
// that list reaches all of them. A route with a missing point (a destroyed or unset object)
// writes a diagnostic line and leaves the unit standing idle.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/References.h"
#include "platform/data/Enum.h"
#include "platform/data/Record.h"
#include "platform/math/Quat.h"
#include "frame/base/UnitDamageType.h"
#include "platform/math/Vector.h"
#include "units/UnitAnimationType.h"
#include "units/UnitTargetSearch.h"

namespace isle {

class UnitAnimationModule;
class UnitAttackModule;
class UnitBase;
class UnitMovementModule;

/// What the unit does when nothing disturbs it.
enum class UnitAIBaseState { Sleep = 0, Idle = 1, Patrol = 2, Follow = 3 };
ISLE_ENUM(UnitAIBaseState, Sleep, Idle, Patrol, Follow)

/// What the unit does now.
enum class UnitAIState {
  Inactive = 0,
  Sleep = 1,
  Idle = 2,
  Return = 3,
  Walk = 4,
  Run = 5,
  Patrol = 6,
  Follow = 7,
  Chase = 8,
  Attack = 9,
  Death = 10,
  Respawn = 11
};
ISLE_ENUM(UnitAIState, Inactive, Sleep, Idle, Return, Walk, Run, Patrol, Follow, Chase, Attack, Death, Respawn)

/// A list that several owners hold at once (a patrol route). Level data writes it as a plain
/// list; reading always makes a new list, so copied objects get their own.
template <class E>
using SharedList = std::shared_ptr<std::vector<E>>;

template <class E>
struct JsonCodec<std::shared_ptr<std::vector<E>>, void> {
  static Json Write(const std::shared_ptr<std::vector<E>>& v, JsonWriteContext& ctx) {
    return JsonCodec<std::vector<E>>::Write(v ? *v : std::vector<E>{}, ctx);
  }
  static bool Read(const Json& j, std::shared_ptr<std::vector<E>>& v, JsonReadContext& ctx) {
    auto list = std::make_shared<std::vector<E>>();
    if (!JsonCodec<std::vector<E>>::Read(j, *list, ctx)) return false;
    v = std::move(list);
    return true;
  }
};

/// Route points are scene objects; their positions are read when walked to.
using PatrolRoute = SharedList<Handle<GameObject>>;

class UnitAIModule : public Component {
 public:
  /// Search radius while awake (world units); also the distance within which a target counts
  /// as still near when deciding to give up a chase.
  float findTargetRadius = 5;
  /// Search radius while asleep (world units).
  float sleepFindTargetRadius = 2;
  /// Distance from `returnPosition` (world units) beyond which a chase may be given up.
  float chaseMaxRadius = 15;
  /// Distance kept to a followed object (world units).
  float followDistance = 3;
  /// The route, visited in list order, cyclically; shared with whoever handed it over.
  PatrolRoute patrolPoints = std::make_shared<std::vector<Handle<GameObject>>>();
  UnitAIBaseState aiBaseState = UnitAIBaseState::Idle;
  UnitAIState aiState = UnitAIState::Idle;
  /// The result of the last target search (enemies, alive, not non-combat).
  std::vector<Handle<UnitBase>> availableTargets;
  /// The unit being chased or attacked, or none.
  Handle<UnitBase> currentTarget;
  /// Revive at the post after death instead of being removed.
  bool respawnAfterDeath = true;
  /// Seconds from entering Death to revival.
  float respawnTimer = 180;
  /// Sibling modules, found on creation.
  Handle<UnitBase> unitBase;
  Handle<UnitAttackModule> attackModule;
  Handle<UnitMovementModule> movementModule;
  Handle<UnitAnimationModule> animationModule;
  /// The post: where the unit stood when created.
  Vec3 awakePosition{};
  Quat awakeRotation = Quat::Identity();
  /// Where `Return` walks to; starts as the post.
  Vec3 returnPosition{};
  /// Destination and final facing of a Walk or Run command.
  Vec3 targetPosition{};
  Quat targetRotation = Quat::Identity();
  /// The object to follow, or none.
  Handle<GameObject> followTarget;
  /// Seconds until the next target search is allowed.
  float findTargetCooldown = 0;
  /// Seconds until the next destination update is allowed while following or chasing.
  float pathFindCooldown = 0;
  /// Reset when a chase starts; not advanced (see the header).
  float findClosestTargetTimer = 0;
  /// Seconds in the current state.
  float stateTime = 0;
  /// Index of the patrol point being walked to.
  int patrolPointNumber = 0;
  /// Raised when a Walk or Run command reaches its destination.
  CallbackList<> OnTargetAchieved;
  /// Init has run.
  bool inited = false;

  /// Distance to a patrol point (ground plane) that counts as reached.
  static constexpr float kPatrolPointDistance = 0.25f;
  /// Seconds after death before the body sinks, the sinking speed (units per second) and the
  /// seconds after death at which the body is done (respawn wait or removal).
  static constexpr float kSinkStart = 3;
  static constexpr float kSinkSpeed = 2;
  static constexpr float kDeathLength = 5;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // ---- commands (each entering a state resets stateTime, except Deactivate) ----------------
  /// The resting behaviour.
  void Activate() { RunBaseState(); }
  /// State := Inactive (time in state, movement and animation are left as they are).
  void Deactivate() { aiState = UnitAIState::Inactive; }
  void SetBaseState(UnitAIBaseState state) { aiBaseState = state; }
  /// A new post (and the point `Return` walks to) and resting behaviour.
  void SetBaseState(UnitAIBaseState state, Vec3 position, Quat rotation);
  /// Enters the resting behaviour: Sleep or Idle at the post (or Return when away from it),
  /// Patrol when the route has two points or more, Follow when there is something to follow;
  /// otherwise Idle where it stands.
  void RunBaseState();
  void Sleep();
  void Idle();
  /// Walks back to `returnPosition`.
  void Return();
  void Return(Vec3 position);
  /// Walks (runs) to `position`, then turns to `rotation` and rests.
  void Walk(Vec3 position, Quat rotation);
  void Run(Vec3 position, Quat rotation);
  /// Walks `points` (shared, or appended to the current route with `addToCurrent`). No list:
  /// a diagnostic line and nothing changes.
  void Patrol(const PatrolRoute& points, bool addToCurrent);
  /// Patrols the current route from a valid point; fewer than two points leave the unit idle.
  void Patrol();
  /// Makes following the resting behaviour and starts it; with no target: a diagnostic line and
  /// the resting behaviour.
  void Follow(GameObject* target);
  /// Chases `target` (with none, the chase looks for a target at once).
  void Chase(UnitBase* target);
  /// Strikes now: stops, faces the current target, asks the attack module to strike.
  void Attack();
  void Death();
  /// Waits (agent off) for the revival.
  void Respawn();

  /// Handlers of the unit core's events.
  void OnGetDamageExecute(UnitBase* damageSource, float damageAmount, bool isCritical, UnitDamageType damageType);
  void OnDeathExecute(UnitBase& deadUnit, const std::string& sourceName);

  /// A search within `radius` (none for a non-combat unit, none while the cooldown runs unless
  /// `ignoreCooldown`); fills `availableTargets` and tells whether it found any.
  bool TryFindTargets(float radius, bool ignoreCooldown);
  /// Drops missing and dead entries from `targets` and returns the closest of the rest (the
  /// first of equally distant ones), or null.
  UnitBase* FindClosestTarget(std::vector<Handle<UnitBase>>& targets) const;

  static void Describe(FieldList<UnitAIModule>& f) {
    f.Add("findTargetRadius", &UnitAIModule::findTargetRadius)
        .Add("sleepFindTargetRadius", &UnitAIModule::sleepFindTargetRadius)
        .Add("chaseMaxRadius", &UnitAIModule::chaseMaxRadius)
        .Add("followDistance", &UnitAIModule::followDistance)
        .Add("patrolPoints", &UnitAIModule::patrolPoints)
        .Add("aiBaseState", &UnitAIModule::aiBaseState)
        .Add("aiState", &UnitAIModule::aiState)
        .Add("respawnAfterDeath", &UnitAIModule::respawnAfterDeath)
        .Add("respawnTimer", &UnitAIModule::respawnTimer)
        .Add("followTarget", &UnitAIModule::followTarget)
        .Add("patrolPointNumber", &UnitAIModule::patrolPointNumber);
  }

 private:
  struct Tuning {
    float distanceThreshold;
    float targetFindCooldown;
    float pathFindCooldown;
  };
  /// The AI intervals of the game settings (their defaults without settings).
  Tuning AITuning() const;
  void Enter(UnitAIState state) {
    aiState = state;
    stateTime = 0;
  }
  void Init();
  /// Takes the unit's respawn time from its respawn module when it has one.
  void TakeRespawnTime();
  /// Idle where it stands: the agent stopped, state Idle.
  void StandIdle();
  void StartChase();
  void StartFollow();
  /// Target search and chase start; true when the frame's state work ends there.
  bool WakeCheck(float radius);
  void FindTargets(float radius);
  /// Position of route point `index`, false when the point is missing.
  bool PatrolPointPosition(int index, Vec3& out) const;
  /// The current movement type's animation factor (0 without a movement module).
  float AnimationMultiplier() const;
  void Play(UnitAnimationType animation);
  /// Plays a gait animation at the movement module's current factor.
  void PlayMoving(UnitAnimationType animation);
  void SetDestination(Vec3 position);
  void StopMoving();
  float AttackInterval() const;
  /// Distance on the ground plane from the unit to `point`.
  float GroundDistance(Vec3 point) const;

  void UpdateReturn();
  void UpdateWalkOrRun();
  void UpdatePatrol();
  void UpdateFollow();
  void UpdateChase();
  void UpdateDeath(float dt);
  void UpdateRespawn();

  UnitTargetSearch::SearchBuffers searchBuffers_;
  /// Modules are all there (checked at the start of play).
  bool complete_ = false;
  /// The object is removed at the next frame.
  bool removePending_ = false;
  CallbackList<>::Id damageSubscription_ = 0;
  CallbackList<>::Id deathSubscription_ = 0;
};

}  // namespace isle
