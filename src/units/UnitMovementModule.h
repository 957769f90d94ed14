// Moves a unit over the navigation mesh for its AI: drives the sibling path-following agent,
// whose speed comes from the unit's current `movementSpeed` (read every frame, so buffs and stat
// changes show on the next frame) and the walk/run choice.
//
// Speeds, with s the current movement speed (units per second):
//   Run:  agent speed s, acceleration 10 s, run animation factor s x runAnimationMultiplier.
//   Walk: agent speed s x walkSpeedMultiplier, acceleration 10 x that, walk animation factor
//         s x walkSpeedMultiplier x walkAnimationMultiplier.
//
// Arrival is the AI's business (it measures its own distances: 0.15 units at a post, 0.25 at a
// patrol point), so the agent is told to walk on to within 0.05 units of its destination
// instead of braking at its own, wider end distance.
//
// While the agent is switched off (a dead unit) every command leaves it alone. Without an agent
// or a unit the speeds read as 0 and the commands do nothing.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/data/Enum.h"
#include "platform/data/Record.h"
#include "platform/math/Vector.h"

namespace isle {

class PathAgent;
class UnitBase;

enum class UnitMovementType { Walk = 0, Run = 1 };
ISLE_ENUM(UnitMovementType, Walk, Run)

class UnitMovementModule : public Component {
 public:
  /// The sibling unit core and path-following agent, found on creation.
  Handle<UnitBase> unitBase;
  Handle<PathAgent> agent;
  /// Walking speed = running speed x this.
  float walkSpeedMultiplier = 0.25f;
  /// Extra factor on the walk animation speed.
  float walkAnimationMultiplier = 1;
  /// Run animation speed = running speed x this.
  float runAnimationMultiplier = 0.25f;
  /// Turning speed given to the agent, degrees per second.
  float rotationSpeed = 720;
  UnitMovementType movementType = UnitMovementType::Run;

  /// The agent's end distance: below every arrival distance of the AI (units).
  static constexpr float kAgentEndDistance = 0.05f;

  void Awake() override;
  void Update() override { UpdateAgent(); }

  /// Walk: s x walkSpeedMultiplier; any other gait: s.
  float CurrentSpeed() const;
  /// The speed factor for the gait's animation (see the header).
  float CurrentAnimationMultiplier() const;
  /// Straight-line distance from the unit to the agent's destination (0 without an agent).
  float DestinationDistance() const;

  /// The agent takes the new gait at the next frame's update.
  void SetMovementType(UnitMovementType type) { movementType = type; }
  /// Walks to `position` (the agent resumes if it was stopped).
  void SetDestination(Vec3 position);
  /// Stands still: the destination becomes the unit's own place (unless it is there already),
  /// then the agent is stopped.
  void Stop();
  /// Moves the agent by (position - own position) in one step, along the mesh.
  void Teleport(Vec3 position);
  /// Moves the agent by the normalised `direction` x s x frame time, along the mesh.
  void Move(Vec3 direction);
  /// Switches the agent on / off.
  void Activate();
  void Deactivate();

  static void Describe(FieldList<UnitMovementModule>& f) {
    f.Add("walkSpeedMultiplier", &UnitMovementModule::walkSpeedMultiplier)
        .Add("walkAnimationMultiplier", &UnitMovementModule::walkAnimationMultiplier)
        .Add("runAnimationMultiplier", &UnitMovementModule::runAnimationMultiplier)
        .Add("rotationSpeed", &UnitMovementModule::rotationSpeed)
        .Add("movementType", &UnitMovementModule::movementType);
  }

 protected:
  /// s x walkSpeedMultiplier.
  float WalkSpeed() const { return RunSpeed() * walkSpeedMultiplier; }
  /// s, the unit's current movement speed.
  float RunSpeed() const;

 private:
  /// Hands the gait's speed, turning speed and acceleration to the agent.
  void UpdateAgent();
  /// The agent when it is switched on, else null.
  PathAgent* LiveAgent() const;
};

}  // namespace isle
