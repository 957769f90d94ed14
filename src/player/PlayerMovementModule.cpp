/*
 * Moves the character once per frame from either the stick or taps, through whichever agent the
 * concrete module supplies. Update pushes the speed settings first, so the frame's movement uses
 * the current stats, then reads the input and last runs moveTimer down. Both inputs refill that
 * timer, which is what IsMoving reads. Start fetches the agent; until then the steps that need one
 * are skipped.
 */
#include "player/PlayerMovementModule.h"

#include "frame/base/GameMaths.h"
#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UISystem.h"
#include "ui/UIController.h"
#include "units/UnitBase.h"

namespace isle {

// ---- shared ----------------------------------------------------------------------------------

void PlayerAgentMovement::Awake() {
  unitBase = Handle<UnitBase>(GetComponent<UnitBase>());
}

float PlayerAgentMovement::MovementSpeed() const {
  const UnitBase* u = unitBase.get();
  return u ? u->unitStatsCurrent.movementSpeed : 0;
}

void PlayerAgentMovement::Update() {
  if (!isActive) return;
  UpdateAgent();
  switch (inputType) {
    case MovementInputType::Click: UpdateClickInput(); break;
    case MovementInputType::Joystick: UpdateJoystickInput(); break;
  }
  moveTimer -= game().time().deltaTime;
}

void PlayerAgentMovement::UpdateAgent() {
  NavAgentBase* a = Agent();
  if (!a) return;
  float speed = MovementSpeed();
  // Acceleration of ten times the speed reaches full speed from rest in 0.1 s, whatever the speed:
  // 5 m/s gets 50 m/s².
  PushSettings(*a, speed, rotationSpeed, speed * 10);
}

void PlayerAgentMovement::UpdateJoystickInput() {
  UIController* ui = UIController::Instanse(game());
  Joystick* stick = ui ? ui->Joystick() : nullptr;
  if (!stick) return;
  Vec2 dir = stick->Direction();
  Vec3 d{dir.x, 0, dir.y};
  if (d.Length() == 0) return;
  moveTimer = kMoveHoldTime;
  float dt = game().time().deltaTime;
  // Normalizing drops the amount of deflection: at 5 m/s and a 0.02 s frame, a half-pushed and a
  // fully pushed stick both give 0.1 m.
  Vec3 offset = d.Normalized() * (MovementSpeed() * dt);
  if (NavAgentBase* a = Agent()) MoveBy(*a, offset);
  float target = GameMaths::Vector2ToDegree(dir);
  float current = transform().eulerAngles().y;
  // The last argument limits the turn per frame: 720 degrees per second over 0.02 s allows 14.4
  // degrees.
  float yaw = GameMaths::DirectDegree(current, target, rotationSpeed * dt);
  transform().SetRotation(Quat::Euler(0, yaw, 0));
}

void PlayerAgentMovement::UpdateClickInput() {
  NavAgentBase* a = Agent();
  // Comes before the press test so that walking toward an earlier tap keeps the timer filled in
  // frames without a press. Within 0.1 m of the destination the timer is left to run out.
  if (a && Vec3::Distance(transform().position(), a->destination()) > 0.1f) moveTimer = kMoveHoldTime;
  const Input& input = Input::Of(game());
  if (!input.primaryButtonDown()) return;
  Camera* camera = Camera::Main(game());
  if (!camera || !a) return;
  Ray ray = camera->ScreenPointToRay(input.pointerPosition(), UISystem::Of(game()).screenSize());
  if (auto hit = Physics::Raycast(game(), ray.origin, ray.direction, kClickRayLength, kClickLayerMask,
                                  QueryTriggers::Ignore))
    a->SetDestination(hit->point);
}

// ---- navigation-mesh agent -------------------------------------------------------------------

void PlayerMovementModuleNavMesh::Start() { agent = Handle<NavMeshAgent>(GetComponent<NavMeshAgent>()); }

void PlayerMovementModuleNavMesh::PushSettings(NavAgentBase& a, float speed, float turnRate, float acceleration) {
  // The cast relies on Agent() returning nothing but the NavMeshAgent held in `agent`.
  auto& n = static_cast<NavMeshAgent&>(a);
  n.speed = speed;
  n.angularSpeed = turnRate;
  n.acceleration = acceleration;
}

// ---- path-following agent --------------------------------------------------------------------

void PlayerMovementModulePathA::Start() { aiPath = Handle<PathAgent>(GetComponent<PathAgent>()); }

void PlayerMovementModulePathA::PushSettings(NavAgentBase& a, float speed, float turnRate, float acceleration) {
  auto& p = static_cast<PathAgent&>(a);
  p.maxSpeed = speed;
  p.rotationSpeed = turnRate;
  p.maxAcceleration = acceleration;
}

void PlayerMovementModulePathA::MoveBy(NavAgentBase& a, Vec3 offset) {
  static_cast<PathAgent&>(a).Teleport(transform().position() + offset, true);
}

}  // namespace isle
