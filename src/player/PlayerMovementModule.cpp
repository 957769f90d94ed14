#include "player/PlayerMovementModule.h"

#include "frame/GameMaths.h"
#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UISystem.h"
#include "player/Player.h"
#include "ui/UIController.h"
#include "units/UnitBase.h"

namespace isle {

void PlayerMovementModuleNavMesh::Awake() {
  unitBase = Handle<UnitBase>(GetComponent<UnitBase>());
  player = Handle<Player>(GetComponent<Player>());
}

void PlayerMovementModuleNavMesh::Start() { agent = Handle<NavMeshAgent>(GetComponent<NavMeshAgent>()); }

float PlayerMovementModuleNavMesh::MovementSpeed() const {
  const UnitBase* u = unitBase.get();
  return u ? u->unitStatsCurrent.movementSpeed : 0;
}

void PlayerMovementModuleNavMesh::Update() {
  if (!isActive) return;
  UpdateAgent();
  switch (inputType) {
    case MovementInputType::Click: UpdateClickInput(); break;
    case MovementInputType::Joystick: UpdateJoystickInput(); break;
  }
  moveTimer -= game().time().deltaTime;
}

void PlayerMovementModuleNavMesh::UpdateAgent() {
  NavMeshAgent* a = agent.get();
  if (!a) return;
  float speed = MovementSpeed();
  a->speed = speed;
  a->angularSpeed = rotationSpeed;
  a->acceleration = speed * 10;
}

void PlayerMovementModuleNavMesh::UpdateJoystickInput() {
  UIController* ui = UIController::Instanse(game());
  Joystick* stick = ui ? ui->Joystick() : nullptr;
  if (!stick) return;
  Vec2 dir = stick->Direction();
  Vec3 d{dir.x, 0, dir.y};
  if (d.Length() == 0) return;
  moveTimer = 0.1f;
  float dt = game().time().deltaTime;
  Vec3 offset = d.Normalized() * (MovementSpeed() * dt);
  if (NavMeshAgent* a = agent.get()) a->Move(offset);
  float target = GameMaths::Vector2ToDegree(dir);
  float current = transform().eulerAngles().y;
  float yaw = GameMaths::DirectDegree(current, target, rotationSpeed * dt);
  transform().SetRotation(Quat::Euler(0, yaw, 0));
}

void PlayerMovementModuleNavMesh::UpdateClickInput() {
  NavMeshAgent* a = agent.get();
  if (a && Vec3::Distance(transform().position(), a->destination()) > 0.1f) moveTimer = 0.1f;
  const Input& input = Input::Of(game());
  if (!input.primaryButtonDown()) return;
  Camera* camera = Camera::Main(game());
  if (!camera || !a) return;
  Vec2 screen{UISystem::Of(game()).screen().width, UISystem::Of(game()).screen().height};
  Ray ray = camera->ScreenPointToRay(input.pointerPosition(), screen);
  if (auto hit = Physics::Raycast(game(), ray.origin, ray.direction, 100, 768, QueryTriggers::Ignore))
    a->SetDestination(hit->point);
}

}  // namespace isle
