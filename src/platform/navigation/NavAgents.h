// Agents that walk the scene's navigation mesh: `NavMeshAgent` (speed, angular speed,
// acceleration, stopping distance) and the path-following `PathAgent` (maximum speed, rotation
// speed, maximum acceleration, teleport, nearest-node queries, movement-plane conversion, a
// local-avoidance collision normal). Both are crowd agents of the graph's mesh (NavigationGraph.h)
// with local avoidance between them.
//
// Transform. The navigation system (NavigationSystem.h) advances the crowd after every
// component's Update and writes each agent's position (feet on the ground: the ground ray
// where it hits, the mesh otherwise) and, while it moves, its yaw back to the object's
// transform, so LateUpdate sees the frame's positions. `Move` and `Teleport` write the
// transform at once. An object moved by other code (a portal, a return to the start) drags
// its agent along: the agent is placed at the new position before the next crowd update,
// keeping its destination.
//
// Before the graph is built an agent is not on the mesh: moves do nothing and a destination is
// remembered and requested once the agent joins the mesh.
#pragma once

#include <optional>

#include "platform/core/Component.h"
#include "platform/data/Record.h"
#include "platform/math/Vector.h"
#include "platform/navigation/NavMeshWorld.h"
#include "platform/navigation/NavigationGraph.h"

namespace isle {

class NavigationSystem;

class NavAgentBase : public Component {
 public:
  /// Metres; the agent's clearance and height in the crowd.
  float radius = 0.5f;
  float height = 2.0f;
  /// Turn the object toward its walking direction.
  bool updateRotation = true;

  static void Describe(FieldList<NavAgentBase>& f) {
    f.Add("radius", &NavAgentBase::radius)
        .Add("height", &NavAgentBase::height)
        .Add("updateRotation", &NavAgentBase::updateRotation);
  }

  /// Walk to the mesh point nearest `target` (remembered while stopped or off the mesh).
  void SetDestination(Vec3 target);
  /// The requested destination; the agent's own position when it has none.
  Vec3 destination() const;
  bool hasDestination() const { return hasDestination_; }
  /// While stopped the agent brakes and stays; its destination is kept for when it resumes.
  bool isStopped() const { return stopped_; }
  void SetStopped(bool stopped);
  /// Moves by a world offset (y ignored) sliding along the mesh edges, keeping its path.
  void Move(Vec3 worldOffset);
  Vec3 velocity() const;
  /// Horizontal distance to the destination (0 without one).
  float remainingDistance() const;
  /// True once within the stopping distance of the destination; cleared by a new one.
  bool reachedDestination() const { return reached_; }
  /// True while the agent is on the mesh (the graph is built and it found a place).
  bool isOnNavMesh() const { return id_.value != 0; }

  void OnEnable() override;
  void OnDisable() override;

  // ---- used by the navigation system ----
  /// Joins the mesh, follows a transform moved by other code, pushes changed settings.
  void BeforeCrowdUpdate(NavMeshWorld& world);
  /// Reads the crowd's result (no transform is written yet, so ground rays of all agents see
  /// the same physics state).
  void AfterCrowdUpdate(NavMeshWorld& world, float dt);
  /// Writes the position and yaw read by AfterCrowdUpdate to the transform.
  void ApplyToTransform();
  /// Leaves the mesh (its world is going away or it was disabled).
  void Detach();

 protected:
  virtual float MaxSpeed() const = 0;
  virtual float MaxAcceleration() const = 0;
  virtual float TurnSpeed() const = 0;  ///< degrees per second
  virtual float StopDistance() const = 0;
  /// Joins the mesh when it can; true when on it.
  bool EnsureOnMesh();
  NavMeshWorld* world() const;
  void WriteTransform(NavMeshWorld& world);
  AgentId id() const { return id_; }
  void ClearPathKeepingPlace();
  Vec2 pendingNormal_{};
  bool hasPendingNormal_ = false;

 private:
  AgentParams Params() const;
  void RequestDestination(NavMeshWorld& world);

  AgentId id_;
  const NavMeshWorld* owner_ = nullptr;
  AgentParams pushed_;
  uint64_t writtenVersion_ = 0;
  Vec3 destination_{};
  bool hasDestination_ = false;
  bool stopped_ = false;
  bool reached_ = false;
  Vec3 beforeUpdate_{};
  Vec3 readPosition_{};
  float readYaw_ = 0;
  bool readRotation_ = false;
  bool readValid_ = false;
};

/// The navigation-mesh agent.
class NavMeshAgent : public NavAgentBase {
 public:
  float speed = 3.5f;            ///< metres per second
  float angularSpeed = 120;      ///< degrees per second
  float acceleration = 8;        ///< metres per second squared
  float stoppingDistance = 0;    ///< metres; arrival is also counted within 0.05 m

  static void Describe(FieldList<NavMeshAgent>& f) {
    NavAgentBase::Describe(f);
    f.Add("speed", &NavMeshAgent::speed)
        .Add("angularSpeed", &NavMeshAgent::angularSpeed)
        .Add("acceleration", &NavMeshAgent::acceleration)
        .Add("stoppingDistance", &NavMeshAgent::stoppingDistance);
  }

  /// Puts the agent at the mesh point nearest `position`, at rest, without a destination.
  bool Warp(Vec3 position);

 protected:
  float MaxSpeed() const override { return speed; }
  float MaxAcceleration() const override { return acceleration; }
  float TurnSpeed() const override { return angularSpeed; }
  float StopDistance() const override { return stoppingDistance; }
};

/// The path-following agent. Its movement plane is the world XZ plane: plane x = world x,
/// plane y = world z, elevation = world y.
class PathAgent : public NavAgentBase {
 public:
  float maxSpeed = 5;            ///< metres per second
  float rotationSpeed = 360;     ///< degrees per second
  float maxAcceleration = 10;    ///< metres per second squared
  float endReachedDistance = 0.2f;  ///< metres

  static void Describe(FieldList<PathAgent>& f) {
    NavAgentBase::Describe(f);
    f.Add("maxSpeed", &PathAgent::maxSpeed)
        .Add("rotationSpeed", &PathAgent::rotationSpeed)
        .Add("maxAcceleration", &PathAgent::maxAcceleration)
        .Add("endReachedDistance", &PathAgent::endReachedDistance);
  }

  /// Moves the agent to the mesh point nearest `position` at once. With `clearPath` it stands
  /// still without a destination afterwards; otherwise it walks on to its destination.
  void Teleport(Vec3 position, bool clearPath = true);
  /// The nearest point of the graph that passes the constraint's filters, or nullopt.
  std::optional<NearestNode> GetNearest(Vec3 position, const NearestNodeConstraint& constraint = {}) const;

  static Vec2 ToMovementPlane(Vec3 world) { return {world.x, world.z}; }
  static Vec3 ToWorld(Vec2 plane, float elevation = 0) { return {plane.x, elevation, plane.y}; }

  /// Tells local avoidance there is a wall: `normal` (movement plane, pointing away from the
  /// wall) removes from the next crowd update's movement the part that goes against it. Kept
  /// for one update.
  void SetCollisionNormal(Vec2 normal);
  Vec2 collisionNormal() const { return hasPendingNormal_ ? pendingNormal_ : Vec2{}; }

 protected:
  float MaxSpeed() const override { return maxSpeed; }
  float MaxAcceleration() const override { return maxAcceleration; }
  float TurnSpeed() const override { return rotationSpeed; }
  float StopDistance() const override { return endReachedDistance; }
};

}  // namespace isle
