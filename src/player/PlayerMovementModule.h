// Walking the player character: with the on-screen joystick (any deflection walks at full
// speed, turning toward the stick) or, in the alternative input mode, to a tapped point of the
// ground. The speed comes from the unit core's current stats, so every bonus takes effect at once.
//
// Two interchangeable modules share one implementation (`PlayerAgentMovement`) and differ only
// in the agent they drive: `PlayerMovementModuleNavMesh` the navigation-mesh agent,
// `PlayerMovementModulePathA` the path-following agent.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/References.h"
#include "platform/data/Enum.h"
#include "platform/data/Record.h"
#include "platform/navigation/NavAgents.h"

namespace isle {

class UnitBase;
class PlayerAnimationModule;

enum class MovementInputType { Joystick = 0, Click = 1 };
ISLE_ENUM(MovementInputType, Joystick, Click)

/// What the player root needs of a movement module.
class PlayerMovementModule : public Component {
 public:
  virtual bool IsMoving() const = 0;
  virtual float CurrentAnimationMultiplier() const = 0;
  virtual void Activate() = 0;
  virtual void Deactivate() = 0;
};

/// The joystick and click logic shared by the agent-driven modules. Each frame while active:
/// push the speed settings to the agent, handle one frame of the configured input, run the
/// moving timer down. While inactive nothing happens, the timer included.
class PlayerAgentMovement : public PlayerMovementModule {
 public:
  /// How far a tap may reach (metres) and which layers it may hit (8 and 9: the ground).
  static constexpr float kClickRayLength = 100;
  static constexpr uint32_t kClickLayerMask = 768;
  /// Seconds the module keeps counting as moving after the last movement input.
  static constexpr float kMoveHoldTime = 0.1f;

  Handle<UnitBase> unitBase;
  /// Declared for the player's composition; movement does not use it.
  Handle<PlayerAnimationModule> animationModule;
  MovementInputType inputType = MovementInputType::Joystick;
  /// Run-animation speed per unit of movement speed.
  float movementAnimationMultiplier = 0.25f;
  /// Turning rate, degrees per second.
  float rotationSpeed = 720;
  /// The module counts as moving while this is above 0 (seconds).
  float moveTimer = 0;
  bool isActive = true;

  bool IsMoving() const override { return moveTimer > 0; }
  /// The unit core's current movement speed (m/s); 0 without a unit core.
  float MovementSpeed() const;
  float CurrentAnimationMultiplier() const override { return MovementSpeed() * movementAnimationMultiplier; }
  void Activate() override { isActive = true; }
  void Deactivate() override { isActive = false; }

  void Awake() override;
  void Update() override;

  /// Pushes the speed, turning rate and acceleration (speed × 10) to the agent.
  void UpdateAgent();
  /// One frame of joystick input: walk along the stick at full speed and turn toward it.
  void UpdateJoystickInput();
  /// One frame of click input: a press casts a ray from the main camera through the pointer;
  /// a hit on the ground becomes the agent's destination.
  void UpdateClickInput();

 protected:
  template <class T>
  static void DescribeShared(FieldList<T>& f) {
    f.Add("inputType", &T::inputType)
        .Add("movementAnimationMultiplier", &T::movementAnimationMultiplier)
        .Add("rotationSpeed", &T::rotationSpeed);
  }
  /// The agent this module drives (empty before the start of play or once it is destroyed).
  virtual NavAgentBase* Agent() const = 0;
  virtual void PushSettings(NavAgentBase& agent, float speed, float turnRate, float acceleration) = 0;
  /// Moves the agent by a world offset for one frame of stick input.
  virtual void MoveBy(NavAgentBase& agent, Vec3 offset) = 0;
};

/// Drives the navigation-mesh agent on the same object; a stick moves it by an offset along
/// the mesh.
class PlayerMovementModuleNavMesh : public PlayerAgentMovement {
 public:
  Handle<NavMeshAgent> agent;

  static void Describe(FieldList<PlayerMovementModuleNavMesh>& f) { DescribeShared(f); }

  void Start() override;

 protected:
  NavAgentBase* Agent() const override { return agent.get(); }
  void PushSettings(NavAgentBase& a, float speed, float turnRate, float acceleration) override;
  void MoveBy(NavAgentBase& a, Vec3 offset) override { a.Move(offset); }
};

/// Drives the path-following agent on the same object (a `PlayerPathfind` counts); a stick
/// teleports it to the offset position, clearing its path.
class PlayerMovementModulePathA : public PlayerAgentMovement {
 public:
  Handle<PathAgent> aiPath;

  static void Describe(FieldList<PlayerMovementModulePathA>& f) { DescribeShared(f); }

  void Start() override;

 protected:
  NavAgentBase* Agent() const override { return aiPath.get(); }
  void PushSettings(NavAgentBase& a, float speed, float turnRate, float acceleration) override;
  void MoveBy(NavAgentBase& a, Vec3 offset) override;
};

}  // namespace isle
