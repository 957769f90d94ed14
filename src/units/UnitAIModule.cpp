/*
 * Runs a unit as a state machine: commands such as Walk, Patrol or Chase enter a state and set
 * movement and animation, then Update steps the current state each frame. Resting and travelling
 * states look for enemies through WakeCheck, which starts a chase; a chase turns into a strike
 * within reach and resumes after the attack interval. RunBaseState is the common way back to the
 * assigned post, route or followed object after an arrival, a lost target or a revival. Awake must
 * gather the modules before Init checks them and subscribes to the unit's damage and death.
 */
#include "units/UnitAIModule.h"

#include <algorithm>
#include <cmath>

#include "frame/base/GameSettings.h"
#include "platform/core/Game.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "units/UnitAnimationModule.h"
#include "units/UnitAttackModule.h"
#include "units/UnitBase.h"
#include "units/UnitRespawnModule.h"
#include "units/UnitMovementModule.h"

namespace isle {
namespace {

// An attack interval for a unit whose attack speed gives none (0 or below): it cannot strike,
// but still goes back to chasing once a second instead of standing in its strike for ever.
constexpr float kFallbackAttackInterval = 1;

}  // namespace

// ---- creation and start of play ----------------------------------------------------------------

void UnitAIModule::Awake() {
  // The route list must exist from here on: later code reads its size without testing the pointer.
  // A list assigned before Awake is kept.
  if (!patrolPoints) patrolPoints = std::make_shared<std::vector<Handle<GameObject>>>();
  unitBase = GetComponent<UnitBase>();
  attackModule = GetComponent<UnitAttackModule>();
  movementModule = GetComponent<UnitMovementModule>();
  animationModule = GetComponent<UnitAnimationModule>();
  awakePosition = transform().position();
  awakeRotation = transform().rotation();
  // Home starts as the post itself; Return(Vec3) can later move it without changing where the unit
  // revives.
  returnPosition = awakePosition;
  TakeRespawnTime();
}

void UnitAIModule::TakeRespawnTime() {
  // The unit's respawn module decides the time when the unit has one (its custom time, or the
  // cooldown of its spawn point); otherwise `respawnTimer` keeps its level-data value.
  if (!respawnAfterDeath) return;
  if (UnitRespawnModule* respawn = GetComponent<UnitRespawnModule>()) respawnTimer = respawn->RespawnTime();
}

void UnitAIModule::Start() {
  // Init may already have been called directly; a second run would subscribe to the unit's events
  // twice.
  if (!inited) Init();
}

void UnitAIModule::Init() {
  inited = true;
  std::string missing;
  // Gathers the absent modules into one warning, for example "UnitBase, UnitAttackModule", instead
  // of stopping at the first.
  auto need = [&missing](bool present, const char* what) {
    if (present) return;
    missing += missing.empty() ? "" : ", ";
    missing += what;
  };
  need(static_cast<bool>(unitBase), "UnitBase");
  need(static_cast<bool>(movementModule), "UnitMovementModule");
  need(static_cast<bool>(animationModule), "UnitAnimationModule");
  need(static_cast<bool>(attackModule), "UnitAttackModule");
  if (!missing.empty()) {
    game().log().Warning(name() + " : the unit AI has no " + missing + "; the unit stands idle.");
    Enter(UnitAIState::Idle);
    // Leaves `complete_` false, so Update skips the state machine for this unit, and no damage or
    // death callback is registered.
    return;
  }
  complete_ = true;
  UnitBase& unit = *unitBase;
  damageSubscription_ = unit.OnGetDamage.Add([this](UnitBase* source, float amount, bool crit, UnitDamageType type) {
    OnGetDamageExecute(source, amount, crit, type);
  });
  deathSubscription_ =
      unit.OnDeath.Add([this](UnitBase& dead, const std::string& source) { OnDeathExecute(dead, source); });
  // The unit is put on its post before the base state runs, so a sleeper or idler finds itself at
  // distance 0 and rests at once instead of walking home.
  transform().SetPositionAndRotation(awakePosition, awakeRotation);
  returnPosition = awakePosition;
  RunBaseState();
}

void UnitAIModule::OnDestroy() {
  // The callbacks capture `this`, so they must leave the unit's lists before this module goes. The
  // handle is tested because the unit may be gone first.
  if (UnitBase* unit = unitBase.get()) {
    unit->OnGetDamage.Remove(damageSubscription_);
    unit->OnDeath.Remove(deathSubscription_);
  }
  OnTargetAchieved.Clear();
}

UnitAIModule::Tuning UnitAIModule::AITuning() const {
  const GameSettings* s = GameSettings::Instanse(game());
  // Without settings in the scene, the settings' own defaults.
  if (!s) return {0.15f, 0.5f, 0.25f};
  return {s->AIDistanceThreshold, s->AITargetFindCooldown, s->AIPathFindCooldown};
}

// ---- helpers -----------------------------------------------------------------------------------

float UnitAIModule::GroundDistance(Vec3 point) const {
  const Vec3 p = transform().position();
  // Height is left out, so a post or patrol point counts as reached even if its marker floats
  // above the ground: offsets of 3 and 4 give 5 at any height.
  return std::hypot(point.x - p.x, point.z - p.z);
}

float UnitAIModule::AnimationMultiplier() const {
  const UnitMovementModule* m = movementModule.get();
  return m ? m->CurrentAnimationMultiplier() : 0;
}

void UnitAIModule::Play(UnitAnimationType animation) {
  if (UnitAnimationModule* a = animationModule.get()) a->PlayAnimation(animation);
}

void UnitAIModule::PlayMoving(UnitAnimationType animation) {
  // The multiplier is read at the moment of the call, so the commands set the movement type before
  // they play a walk or run.
  if (UnitAnimationModule* a = animationModule.get()) a->PlayAnimation(animation, AnimationMultiplier());
}

void UnitAIModule::SetDestination(Vec3 position) {
  if (UnitMovementModule* m = movementModule.get()) m->SetDestination(position);
}

void UnitAIModule::StopMoving() {
  if (UnitMovementModule* m = movementModule.get()) m->Stop();
}

float UnitAIModule::AttackInterval() const {
  const UnitBase* u = unitBase.get();
  const float speed = u ? u->unitStatsCurrent.attackSpeed : 0;
  // Attack speed is strikes per second: 2 gives 0.5 s between strikes, while 0 or a missing unit
  // gives the fallback of 1 s and avoids a division by zero.
  return speed > 0 ? 1 / speed : kFallbackAttackInterval;
}

bool UnitAIModule::PatrolPointPosition(int index, Vec3& out) const {
  // Reports false both for an index outside the route and for a point whose object is gone; `out`
  // is then left untouched.
  if (index < 0 || index >= static_cast<int>(patrolPoints->size())) return false;
  const GameObject* point = (*patrolPoints)[static_cast<size_t>(index)].get();
  if (!point) return false;
  out = point->transform().position();
  return true;
}

// ---- commands ----------------------------------------------------------------------------------

void UnitAIModule::SetBaseState(UnitAIBaseState state, Vec3 position, Quat rotation) {
  // Records the new post without acting on it: the unit goes on with its current state until
  // something calls RunBaseState.
  awakePosition = position;
  awakeRotation = rotation;
  // The way home leads to the new post, or a unit sent to rest there would walk to the old one.
  returnPosition = position;
  aiBaseState = state;
}

void UnitAIModule::RunBaseState() {
  // Sleep and Idle hold only at the post. Away from it the unit goes into Return, and UpdateReturn
  // calls this method again on arrival, which then lets it rest.
  const bool atPost = GroundDistance(awakePosition) < AITuning().distanceThreshold;
  switch (aiBaseState) {
    case UnitAIBaseState::Sleep:
      if (atPost) Sleep(); else Return();
      break;
    case UnitAIBaseState::Idle:
      if (atPost) Idle(); else Return();
      break;
    case UnitAIBaseState::Patrol:
      if (patrolPoints->size() > 1) Patrol(); else StandIdle();
      break;
    case UnitAIBaseState::Follow:
      // Testing the target here also ends the exchange with StartFollow, which calls back into
      // this method when its target is gone.
      if (followTarget) StartFollow(); else StandIdle();
      break;
  }
}

void UnitAIModule::Sleep() {
  Enter(UnitAIState::Sleep);
  Play(UnitAnimationType::Sleep);
}

void UnitAIModule::Idle() {
  Enter(UnitAIState::Idle);
  Play(UnitAnimationType::Idle);
}

void UnitAIModule::StandIdle() {
  // Idle by itself changes only state and animation, so a unit still on a path has to be stopped
  // first or it would slide on while standing.
  StopMoving();
  Idle();
}

void UnitAIModule::Return() {
  Enter(UnitAIState::Return);
  if (UnitMovementModule* m = movementModule.get()) m->SetMovementType(UnitMovementType::Walk);
  SetDestination(returnPosition);
  PlayMoving(UnitAnimationType::Walk);
}

void UnitAIModule::Return(Vec3 position) {
  returnPosition = position;
  Return();
}

void UnitAIModule::Walk(Vec3 position, Quat rotation) {
  // The target is stored as well as sent to the movement module: UpdateWalkOrRun measures arrival
  // against it and applies the rotation at the end.
  targetPosition = position;
  targetRotation = rotation;
  Enter(UnitAIState::Walk);
  if (UnitMovementModule* m = movementModule.get()) m->SetMovementType(UnitMovementType::Walk);
  SetDestination(position);
  PlayMoving(UnitAnimationType::Walk);
}

void UnitAIModule::Run(Vec3 position, Quat rotation) {
  targetPosition = position;
  targetRotation = rotation;
  Enter(UnitAIState::Run);
  if (UnitMovementModule* m = movementModule.get()) m->SetMovementType(UnitMovementType::Run);
  SetDestination(position);
  PlayMoving(UnitAnimationType::Run);
}

void UnitAIModule::Patrol(const PatrolRoute& points, bool addToCurrent) {
  if (!points) {
    game().log().Warning(name() + " new patrol points are null.");
    return;
  }
  // Appending changes the current list in place. Replacing takes the caller's list itself, not a
  // copy, so both then hold the same route.
  if (addToCurrent)
    patrolPoints->insert(patrolPoints->end(), points->begin(), points->end());
  else
    patrolPoints = points;
  Patrol();
}

void UnitAIModule::Patrol() {
  Enter(UnitAIState::Patrol);
  const int count = static_cast<int>(patrolPoints->size());
  // The point number survives a change of route, so it is fitted to the new length: 5 on a route
  // of three becomes 2, and an empty route gives 0.
  patrolPointNumber = std::clamp(patrolPointNumber, 0, std::max(count - 1, 0));
  if (count < 2) {
    StandIdle();
    return;
  }
  // The entire route is checked before setting off, so a gap further along stops the unit now.
  // UpdatePatrol still checks each point, since one can vanish during the walk.
  const bool routeWhole = std::all_of(patrolPoints->begin(), patrolPoints->end(),
                                      [](const Handle<GameObject>& p) { return static_cast<bool>(p); });
  Vec3 point{};
  if (!routeWhole || !PatrolPointPosition(patrolPointNumber, point)) {
    game().log().Warning(name() + " : the patrol route has a missing point; the unit stands idle.");
    StandIdle();
    return;
  }
  if (UnitMovementModule* m = movementModule.get()) m->SetMovementType(UnitMovementType::Walk);
  SetDestination(point);
  PlayMoving(UnitAnimationType::Walk);
}

void UnitAIModule::Follow(GameObject* target) {
  followTarget = target;
  // Following becomes the base state, so after a chase RunBaseState takes the unit back to its
  // target rather than to its old post.
  aiBaseState = UnitAIBaseState::Follow;
  StartFollow();
}

void UnitAIModule::StartFollow() {
  GameObject* target = followTarget.get();
  if (!target) {
    game().log().Warning(name() + " has no target to follow.");
    RunBaseState();
    return;
  }
  Enter(UnitAIState::Follow);
  if (UnitMovementModule* m = movementModule.get()) m->SetMovementType(UnitMovementType::Run);
  SetDestination(target->transform().position());
  PlayMoving(UnitAnimationType::Run);
}

void UnitAIModule::Chase(UnitBase* target) {
  currentTarget = target;
  StartChase();
}

void UnitAIModule::StartChase() {
  // No destination is set here; UpdateChase sends the first one when it finds the path cooldown
  // run out.
  Enter(UnitAIState::Chase);
  if (UnitMovementModule* m = movementModule.get()) m->SetMovementType(UnitMovementType::Run);
  PlayMoving(UnitAnimationType::Run);
  findClosestTargetTimer = 0;
}

void UnitAIModule::Attack() {
  Enter(UnitAIState::Attack);
  StopMoving();
  if (const UnitBase* target = currentTarget.get()) {
    const Vec3 to = target->transform().position() - transform().position();
    // The height difference is dropped so the unit stays upright. With the target straight above,
    // below or at the same spot there is no heading, and the old facing is kept.
    if (std::hypot(to.x, to.z) > 1e-6f) transform().SetRotation(Quat::LookRotation(Vec3{to.x, 0, to.z}, Vec3::Up()));
  }
  if (UnitAttackModule* a = attackModule.get()) a->Attack();
  const UnitBase* u = unitBase.get();
  // The swing plays at the attack speed, the same value that AttackInterval turns into the length
  // of the strike state.
  if (UnitAnimationModule* a = animationModule.get())
    a->PlayAnimation(UnitAnimationType::AttackMelee, u ? u->unitStatsCurrent.attackSpeed : 0);
}

void UnitAIModule::Death() {
  Enter(UnitAIState::Death);
  // Movement stays off through death and the wait that follows; UpdateRespawn turns it on again.
  if (UnitMovementModule* m = movementModule.get()) m->Deactivate();
  Play(UnitAnimationType::Die);
}

void UnitAIModule::Respawn() {
  Enter(UnitAIState::Respawn);
  if (UnitMovementModule* m = movementModule.get()) m->Deactivate();
}

void UnitAIModule::OnGetDamageExecute(UnitBase* damageSource, float, bool, UnitDamageType) {
  switch (aiState) {
    case UnitAIState::Sleep:
    case UnitAIState::Idle:
    case UnitAIState::Walk:
    case UnitAIState::Run:
    case UnitAIState::Patrol:
    case UnitAIState::Follow:
      // A hit wakes the unit whatever its search radius. If the source is null, UpdateChase finds
      // no target and searches for one itself.
      Chase(damageSource);
      break;
    default:
      break;  // a returning, chasing, striking, dead or inactive unit is not turned by a hit
  }
}

void UnitAIModule::OnDeathExecute(UnitBase&, const std::string&) { Death(); }

// ---- target search -----------------------------------------------------------------------------

bool UnitAIModule::TryFindTargets(float radius, bool ignoreCooldown) {
  const UnitBase* self = unitBase.get();
  // Non-combat units never look for enemies, so WakeCheck cannot draw them into a chase.
  if (!self || self->NonCombat()) return false;
  if (findTargetCooldown > 0 && !ignoreCooldown) return false;
  // The cooldown restarts whether or not anything is found. With the default 0.5 s, a resting unit
  // searches about twice a second rather than each frame.
  findTargetCooldown = AITuning().targetFindCooldown;
  FindTargets(radius);
  return !availableTargets.empty();
}

void UnitAIModule::FindTargets(float radius) {
  // The list is refilled in place: a search every half second allocates nothing once grown.
  availableTargets.clear();
  const UnitBase* self = unitBase.get();
  if (!self) return;
  for (Rigidbody* body :
       UnitTargetSearch::FindTaggedBodies(game(), transform().position(), radius, "Unit", searchBuffers_)) {
    UnitBase* u = body->GetComponent<UnitBase>();
    if (!u) continue;
    // Keeps living, fighting units of another team; the unit itself drops out because its team is
    // its own.
    if (u->UnitTeam() != self->UnitTeam() && u->IsAlive() && !u->NonCombat()) availableTargets.emplace_back(u);
  }
}

UnitBase* UnitAIModule::FindClosestTarget(std::vector<Handle<UnitBase>>& targets) const {
  // Prunes the caller's list as a side effect, since units can die or vanish after the search that
  // filled it.
  std::erase_if(targets, [](const Handle<UnitBase>& t) { return !t || !t->IsAlive(); });
  const Vec3 here = transform().position();
  UnitBase* closest = nullptr;
  float best = 0;
  for (const Handle<UnitBase>& t : targets) {
    const float d = Vec3::Distance(here, t->transform().position());
    // Strictly nearer wins, so a tie keeps the earlier entry: distances 3, 2, 2 pick the second.
    // An empty list gives null.
    if (!closest || d < best) {
      closest = t.get();
      best = d;
    }
  }
  return closest;
}

bool UnitAIModule::WakeCheck(float radius) {
  if (!TryFindTargets(radius, false)) return false;
  currentTarget = FindClosestTarget(availableTargets);
  StartChase();
  return true;
}

// ---- frame -------------------------------------------------------------------------------------

void UnitAIModule::Update() {
  // Set by UpdateDeath in an earlier update. It is tested before anything else so that a finished
  // unit takes no further step.
  if (removePending_) {
    game().Destroy(gameObject());
    return;
  }
  if (!complete_ || !unitBase) return;
  const float dt = game().time().deltaTime;
  // Time advances before the state step, so the limits tested below already include this frame.
  if (aiState != UnitAIState::Inactive) stateTime += dt;
  switch (aiState) {
    case UnitAIState::Inactive: break;
    case UnitAIState::Sleep: WakeCheck(sleepFindTargetRadius); break;
    case UnitAIState::Idle: WakeCheck(findTargetRadius); break;
    case UnitAIState::Return: UpdateReturn(); break;
    case UnitAIState::Walk:
    case UnitAIState::Run: UpdateWalkOrRun(); break;
    case UnitAIState::Patrol: UpdatePatrol(); break;
    case UnitAIState::Follow: UpdateFollow(); break;
    case UnitAIState::Chase: UpdateChase(); break;
    case UnitAIState::Attack:
      if (stateTime > AttackInterval()) StartChase();
      break;
    case UnitAIState::Death: UpdateDeath(dt); break;
    case UnitAIState::Respawn: UpdateRespawn(); break;
  }
  // Cooldowns run down after the state step: one set to 0.5 in a frame of 0.1 s stands at 0.4 when
  // the next frame begins.
  if (findTargetCooldown > 0) findTargetCooldown -= dt;
  if (pathFindCooldown > 0) pathFindCooldown -= dt;
}

void UnitAIModule::UpdateReturn() {
  // Enemies come before arrival, so a unit on its way home can be drawn into a new chase.
  if (WakeCheck(findTargetRadius)) return;
  if (GroundDistance(returnPosition) < AITuning().distanceThreshold) RunBaseState();
}

void UnitAIModule::UpdateWalkOrRun() {
  if (WakeCheck(findTargetRadius)) return;
  if (GroundDistance(targetPosition) >= AITuning().distanceThreshold) return;
  transform().SetRotation(targetRotation);
  RunBaseState();
  // Listeners are told last. If one gives a new command, that command stands; invoked earlier, it
  // would be overwritten by RunBaseState.
  OnTargetAchieved.Invoke();
}

void UnitAIModule::UpdatePatrol() {
  if (WakeCheck(findTargetRadius)) return;
  Vec3 point{};
  if (!PatrolPointPosition(patrolPointNumber, point)) {
    game().log().Warning(name() + " : the patrol route has a missing point; the unit stands idle.");
    StandIdle();
    return;
  }
  if (GroundDistance(point) >= kPatrolPointDistance) return;
  const int count = static_cast<int>(patrolPoints->size());
  // Wraps round at the end: on a route of three the numbers go 0, 1, 2, 0.
  patrolPointNumber = patrolPointNumber + 1 >= count ? 0 : patrolPointNumber + 1;
  if (!PatrolPointPosition(patrolPointNumber, point)) {
    game().log().Warning(name() + " : the patrol route has a missing point; the unit stands idle.");
    StandIdle();
    return;
  }
  SetDestination(point);
}

void UnitAIModule::UpdateFollow() {
  GameObject* target = followTarget.get();
  if (!target) {
    game().log().Warning(name() + " has no target to follow.");
    RunBaseState();
    return;
  }
  if (WakeCheck(findTargetRadius)) return;
  const Vec3 at = target->transform().position();
  const float d = Vec3::Distance(transform().position(), at);
  // The gap between the two distances keeps the unit from flickering between run and idle. With a
  // follow distance of 4 it sets off beyond 5, stops below 4, and in between carries on as it was.
  if (d > followDistance * 1.25f && pathFindCooldown <= 0) {
    if (UnitMovementModule* m = movementModule.get()) m->SetMovementType(UnitMovementType::Run);
    SetDestination(at);
    PlayMoving(UnitAnimationType::Run);
    pathFindCooldown = AITuning().pathFindCooldown;
  }
  if (d < followDistance) {
    StopMoving();
    Play(UnitAnimationType::Idle);
  }
}

void UnitAIModule::UpdateChase() {
  // A dead target is dropped here, so the search below replaces it in the same frame, without
  // waiting for the search cooldown.
  if (UnitBase* t = currentTarget.get(); t && !t->IsAlive()) currentTarget.reset();
  if (!currentTarget) {
    if (!TryFindTargets(findTargetRadius, true)) {
      RunBaseState();
      return;
    }
    currentTarget = FindClosestTarget(availableTargets);
    // Clears the wait left from the previous target, so the path to the new one is requested in
    // this frame unless it is already within reach.
    pathFindCooldown = 0;
    findClosestTargetTimer = 0;
  }
  const UnitBase* target = currentTarget.get();
  if (!target) return;
  const Vec3 at = target->transform().position();
  const float dTarget = Vec3::Distance(transform().position(), at);
  const float dHome = Vec3::Distance(transform().position(), returnPosition);
  // The attack module knows the reach: a shooter's is longer than its stats range.
  const UnitAttackModule* attack = attackModule.get();
  // Reach is tested before the leash, so a target close enough to strike is struck however far the
  // unit is from home.
  if (dTarget < (attack ? attack->AttackRange() : unitBase->unitStatsCurrent.attackRange)) {
    Attack();
  } else if (dHome >= chaseMaxRadius && dTarget > findTargetRadius) {
    RunBaseState();
  } else if (pathFindCooldown <= 0) {
    SetDestination(at);
    pathFindCooldown = AITuning().pathFindCooldown;
  }
}

void UnitAIModule::UpdateDeath(float dt) {
  // The sinking is scaled by frame time, so the body goes down at the same rate at any frame rate.
  if (stateTime > kSinkStart) transform().Translate(Vec3{0, -kSinkSpeed * dt, 0});
  if (stateTime <= kDeathLength) return;
  if (respawnAfterDeath) {
    Respawn();
  } else {
    // Entering Inactive stops the state clock and further steps; the object itself is destroyed at
    // the start of the next update.
    Enter(UnitAIState::Inactive);
    removePending_ = true;
  }
}

void UnitAIModule::UpdateRespawn() {
  // The time spent lying dead counts towards the respawn time, so it is taken off the wait. A
  // respawn time shorter than the death length revives the unit at the first step.
  if (stateTime <= respawnTimer - kDeathLength) return;
  // The unit is moved to its post and revived before movement is switched on, and the old targets
  // are dropped so that it does not resume the fight it died in.
  transform().SetPositionAndRotation(awakePosition, awakeRotation);
  unitBase->Revive();
  availableTargets.clear();
  currentTarget.reset();
  if (UnitMovementModule* m = movementModule.get()) m->Activate();
  StopMoving();
  RunBaseState();
}

}  // namespace isle
