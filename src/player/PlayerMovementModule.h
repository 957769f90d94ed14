// Walking the player character: with the on-screen joystick (any deflection walks at full
// speed, turning toward the stick) or, in the alternative input mode, to a tapped point of the
// ground. The speed comes from the unit core's current stats, so every bonus takes effect at once.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/References.h"
#include "platform/data/Enum.h"
#include "platform/data/Record.h"
#include "platform/navigation/NavAgents.h"

namespace isle {

class Player;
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

/// Drives the navigation-mesh agent on the same object.
class PlayerMovementModuleNavMesh : public PlayerMovementModule {
 public:
  Handle<Player> player;
  Handle<UnitBase> unitBase;
  Handle<PlayerAnimationModule> animationModule;
  MovementInputType inputType = MovementInputType::Joystick;
  /// Run-animation speed per unit of movement speed.
  float movementAnimationMultiplier = 0.25f;
  /// Turning rate, degrees per second.
  float rotationSpeed = 720;
  Handle<NavMeshAgent> agent;
  /// The module counts as moving while this is above 0 (seconds).
  float moveTimer = 0;
  bool isActive = true;

  static void Describe(FieldList<PlayerMovementModuleNavMesh>& f) {
    f.Add("inputType", &PlayerMovementModuleNavMesh::inputType)
        .Add("movementAnimationMultiplier", &PlayerMovementModuleNavMesh::movementAnimationMultiplier)
        .Add("rotationSpeed", &PlayerMovementModuleNavMesh::rotationSpeed);
  }

  bool IsMoving() const override { return moveTimer > 0; }
  float MovementSpeed() const;
  float CurrentAnimationMultiplier() const override { return MovementSpeed() * movementAnimationMultiplier; }
  void Activate() override { isActive = true; }
  void Deactivate() override { isActive = false; }

  void Awake() override;
  void Start() override;
  void Update() override;

  void UpdateAgent();
  void UpdateJoystickInput();
  void UpdateClickInput();
};

}  // namespace isle
