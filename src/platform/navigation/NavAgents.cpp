/*
 * Keeps each agent component, its crowd agent in the NavMeshWorld and its object's transform in
 * step. Every frame runs BeforeCrowdUpdate, the crowd's own update, AfterCrowdUpdate and then
 * ApplyToTransform, in that order: the first pushes outside changes in, the second only reads
 * results, the last writes them out. A saved transform version tells the agent's own writes from
 * moves by other code. The wanted destination lives in the component, so it outlasts time spent
 * stopped or off the mesh and is requested again whenever the crowd agent is replaced.
 */
#include "platform/navigation/NavAgents.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Game.h"
#include "platform/math/Angles.h"
#include "platform/navigation/NavigationHost.h"

namespace isle {
namespace {

// Below this horizontal speed (m/s) an agent keeps its facing.
constexpr float kTurnMinSpeed = 0.05f;
// Arrival is counted within this distance even with a zero stopping distance (metres).
constexpr float kArrivalSlack = 0.05f;

// Height is left out because the ground height and the mesh height at one spot can differ.
float HorizontalDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Turns by the shorter way, at most `maxStep` degrees. From 350 to 10: -340 + 540 = 200, less 180
// gives +20, not -340. The 540 keeps the fmod argument positive for a `target` from atan2 and a
// `current` in [0, 360). The result may pass 360, which is harmless for building a rotation.
float TurnToward(float current, float target, float maxStep) {
  float delta = std::fmod(target - current + 540.0f, 360.0f) - 180.0f;
  return current + std::clamp(delta, -maxStep, maxStep);
}

}  // namespace

// ---- base ------------------------------------------------------------------------------------

NavMeshWorld* NavAgentBase::world() const {
  // Null both without a graph and while the graph is not ready, so callers need only one test.
  NavigationGraph* g = NavigationGraph::Of(game());
  if (!g || !g->IsReady()) return nullptr;
  return &g->world();
}

AgentParams NavAgentBase::Params() const {
  AgentParams p;
  p.radius = radius;
  p.height = height;
  // Negative speeds and accelerations from the derived class become 0 before they reach the crowd.
  p.maxSpeed = std::max(0.0f, MaxSpeed());
  p.maxAcceleration = std::max(0.0f, MaxAcceleration());
  return p;
}

bool NavAgentBase::EnsureOnMesh() {
  NavMeshWorld* w = world();
  if (!w) return false;
  // An id counts only together with the mesh that issued it. With another mesh in place the old id
  // is dropped and the agent joins afresh.
  if (id_ && owner_ == w) return true;
  id_ = {};
  // Remembered before joining so that BeforeCrowdUpdate compares later settings with what the
  // crowd was really given.
  pushed_ = Params();
  id_ = w->AddAgent(transform().position(), pushed_);
  // On failure `id_` stays empty, so the next call tries again from wherever the object then
  // stands.
  if (!id_) return false;
  owner_ = w;
  // A new crowd agent has no target; this passes on a destination that was set while off the mesh.
  if (hasDestination_ && !stopped_) RequestDestination(*w);
  WriteTransform(*w);
  return true;
}

void NavAgentBase::Detach() {
  if (id_ && owner_) {
    // `owner_` is only compared, never dereferenced, because that mesh may already be gone. If
    // another mesh is current there is nothing to remove from it.
    if (NavMeshWorld* w = world(); w == owner_) w->RemoveAgent(id_);
  }
  id_ = {};
  owner_ = nullptr;
}

void NavAgentBase::OnEnable() {
  // Registers even when the mesh is not there yet; joining is tried again in BeforeCrowdUpdate.
  NavigationHost::Of(game()).Add(*this);
  EnsureOnMesh();
}

void NavAgentBase::OnDisable() { Detach(); }

void NavAgentBase::RequestDestination(NavMeshWorld& w) {
  // Cleared on every request, so AfterCrowdUpdate checks for arrival again.
  reached_ = false;
  if (!w.SetDestination(id_, destination_))
    game().log().Warning(name() + " : destination is off the navigation mesh.");
}

void NavAgentBase::SetDestination(Vec3 target) {
  // Stored before anything can fail, so a stopped or off-mesh agent still requests it later.
  destination_ = target;
  hasDestination_ = true;
  reached_ = false;
  if (!stopped_ && EnsureOnMesh()) RequestDestination(*world());
}

Vec3 NavAgentBase::destination() const { return hasDestination_ ? destination_ : transform().position(); }

void NavAgentBase::SetStopped(bool stopped) {
  if (stopped_ == stopped) return;
  // Set before EnsureOnMesh, which reads it: an agent that joins during a stop call must not start
  // walking.
  stopped_ = stopped;
  if (!EnsureOnMesh()) return;
  if (stopped)
    world()->ClearDestination(id_);
  else if (hasDestination_)
    RequestDestination(*world());
}

void NavAgentBase::ClearPathKeepingPlace() {
  // Clears only this component's side. The callers have teleported the crowd agent or have none,
  // so the crowd holds no target either.
  hasDestination_ = false;
  reached_ = false;
}

void NavAgentBase::Move(Vec3 worldOffset) {
  if (!EnsureOnMesh()) return;
  NavMeshWorld& w = *world();
  w.MoveAlongSurface(id_, worldOffset);
  WriteTransform(w);
}

Vec3 NavAgentBase::velocity() const {
  NavMeshWorld* w = world();
  return (w && id_ && owner_ == w) ? w->AgentVelocity(id_) : Vec3{};
}

float NavAgentBase::remainingDistance() const {
  // Measured to the point that was asked for, while arrival is measured to the mesh point nearest
  // it. For a target beside the mesh this can stay above zero after reachedDestination() turns
  // true.
  return hasDestination_ ? HorizontalDistance(transform().position(), destination_) : 0;
}

void NavAgentBase::WriteTransform(NavMeshWorld& w) {
  transform().SetPosition(w.AgentPosition(id_));
  // Must be read after the write, or BeforeCrowdUpdate would take this write for a move by other
  // code.
  writtenVersion_ = transform().worldVersion();
}

void NavAgentBase::BeforeCrowdUpdate(NavMeshWorld& w) {
  if (!EnsureOnMesh()) return;
  if (transform().worldVersion() != writtenVersion_) {
    // Moved by other code since the last write: follow, keeping the destination.
    Vec3 p = transform().position();
    Vec3 now = w.AgentPosition(id_);
    // The version also changes without a sideways move. Only a shift of more than 0.1 mm in x or z
    // teleports, as a teleport costs the agent its speed and path.
    if (HorizontalDistance(p, now) > 1e-4f) {
      w.Teleport(id_, p);
      // The world's Teleport drops the target, so it has to be requested again.
      if (hasDestination_ && !stopped_) RequestDestination(w);
    }
    writtenVersion_ = transform().worldVersion();
  }
  AgentParams p = Params();
  if (p.radius != pushed_.radius || p.height != pushed_.height || p.maxSpeed != pushed_.maxSpeed ||
      p.maxAcceleration != pushed_.maxAcceleration) {
    pushed_ = p;
    w.SetAgentParams(id_, p);
  }
  // Taken after any teleport, so the wall correction in AfterCrowdUpdate measures the crowd's
  // movement alone.
  beforeUpdate_ = w.AgentPosition(id_);
}

void NavAgentBase::AfterCrowdUpdate(NavMeshWorld& w, float dt) {
  readRotation_ = false;
  if (!id_ || owner_ != &w) return;
  if (hasPendingNormal_) {
    // Take back the part of this update's movement that went into the wall.
    Vec3 after = w.AgentPosition(id_);
    Vec2 n = pendingNormal_.Normalized();
    Vec2 moved{after.x - beforeUpdate_.x, after.z - beforeUpdate_.z};
    // Negative when the agent moved against the normal. With n = (1, 0) and a movement of (-0.1,
    // 0.2), `into` is -0.1 and the agent is pushed back by +0.1 in x, keeping its 0.2 along the
    // wall.
    float into = Vec2::Dot(moved, n);
    if (into < 0) w.MoveAlongSurface(id_, Vec3{-n.x * into, 0, -n.y * into});
    hasPendingNormal_ = false;
  }
  // Comes after the wall correction so that arrival is judged at the corrected place.
  if (hasDestination_ && !stopped_ && !reached_ &&
      w.HasArrived(id_, std::max(StopDistance(), kArrivalSlack))) {
    // Set here because the world forgets the target on the next line and HasArrived would be false
    // from then on.
    reached_ = true;
    w.ClearDestination(id_);
  }
  readPosition_ = w.AgentPosition(id_);
  if (updateRotation) {
    Vec3 v = w.AgentVelocity(id_);
    if (std::hypot(v.x, v.z) > kTurnMinSpeed) {
      // atan2(x, z) makes yaw 0 face +z and 90 face +x.
      float target = std::atan2(v.x, v.z) * kRadToDeg;
      readYaw_ = TurnToward(transform().eulerAngles().y, target, TurnSpeed() * dt);
      readRotation_ = true;
    }
  }
  readValid_ = true;
}

void NavAgentBase::ApplyToTransform() {
  if (!readValid_) return;
  // Each result is applied once; without a new AfterCrowdUpdate a second call does nothing.
  readValid_ = false;
  // Builds the rotation from yaw alone, so any pitch or roll of the object is lost while it turns.
  if (readRotation_) transform().SetRotation(Quat::Euler(0, readYaw_, 0));
  transform().SetPosition(readPosition_);
  writtenVersion_ = transform().worldVersion();
}

// ---- navigation-mesh agent -------------------------------------------------------------------

bool NavMeshAgent::Warp(Vec3 position) {
  if (!EnsureOnMesh()) return false;
  NavMeshWorld& w = *world();
  // A failed teleport returns before the destination or the transform is touched.
  if (!w.Teleport(id(), position)) return false;
  ClearPathKeepingPlace();
  WriteTransform(w);
  return true;
}

// ---- path-following agent --------------------------------------------------------------------

void PathAgent::Teleport(Vec3 position, bool clearPath) {
  // When this joins the mesh, it does so at the object's old position; the teleport below then
  // moves the agent.
  if (!EnsureOnMesh()) {
    // Off the mesh the object still goes where it is told; it joins the mesh from there.
    transform().SetPosition(position);
    if (clearPath) ClearPathKeepingPlace();
    return;
  }
  NavMeshWorld& w = *world();
  if (!w.Teleport(id(), position)) return;
  if (clearPath)
    ClearPathKeepingPlace();
  else if (hasDestination() && !isStopped())
    SetDestination(destination());
  WriteTransform(w);
}

std::optional<NearestNode> PathAgent::GetNearest(Vec3 position, const NearestNodeConstraint& c) const {
  // Asks the graph directly instead of going through world(), so IsReady is not tested here.
  NavigationGraph* g = NavigationGraph::Of(game());
  if (!g) return std::nullopt;
  return g->GetNearest(position, c);
}

void PathAgent::SetCollisionNormal(Vec2 normal) {
  // A zero normal withdraws one set earlier in the frame.
  if (normal.SqrLength() <= 0) {
    hasPendingNormal_ = false;
    return;
  }
  // Need not have unit length, as AfterCrowdUpdate normalises it. The last call before the crowd
  // update wins.
  pendingNormal_ = normal;
  hasPendingNormal_ = true;
}

}  // namespace isle
