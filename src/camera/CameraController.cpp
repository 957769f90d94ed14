/*
 * Plays the command queue as a small state machine. StartHead captures the starting pose of the
 * front command, LateUpdate blends from that pose by elapsed time, and FinishHead removes the
 * command and installs the target of a SetFollow. Position lives on the service object, offset on
 * the transposer and rotation on this object's own transform. Awake has to create the service
 * object first, because LateUpdate does nothing without it.
 */
#include "camera/CameraController.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace isle {

namespace {
struct CameraDefaults {
  Vec3 offset{};
  Vec3 rotation{};
};

Quat Nlerp(Quat a, Quat b, float t) {
  // A quaternion and its negative are the same rotation, so flipping b on a negative dot product
  // picks the shorter arc: 350 to 10 degrees turns 20 degrees through 0, not 340 back.
  if (a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w < 0) b = {-b.x, -b.y, -b.z, -b.w};
  return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
      .Normalized();
}
}  // namespace

Vec3 CameraController::DefaultOffset(Game& game) { return game.Statics<CameraDefaults>().offset; }

Vec3 CameraController::DefaultRotation(Game& game) { return game.Statics<CameraDefaults>().rotation; }

Vec3 CameraController::FollowOffset() const {
  const CameraTransposer* t = transposer_.get();
  return t ? t->followOffset : Vec3{};
}

void CameraController::SetFollowOffset(Vec3 offset) {
  if (CameraTransposer* t = transposer_.get()) t->followOffset = offset;
}

void CameraController::Awake() {
  // A controller that fails to register stops here, so it neither overwrites the shared defaults
  // nor creates a second proxy.
  if (!game().RegisterInstance(*this)) return;
  virtualCamera_ = Handle<VirtualCamera>(GetComponent<VirtualCamera>());
  transposer_ = Handle<CameraTransposer>(GetComponent<CameraTransposer>());
  cameraShake_ = Handle<CameraShake>(GetComponent<CameraShake>());
  if (!virtualCamera_) game().log().Warning(name() + " : has no virtual camera to drive.");

  // Recorded before any command runs, since commands change both values and CameraTrigger later
  // needs the originals to return to the player.
  CameraDefaults& defaults = game().Statics<CameraDefaults>();
  defaults.offset = FollowOffset();
  defaults.rotation = transform().eulerAngles();

  GameObject& service = game().CreateObject("Camera Service Object(created by VirtualCamera)");
  service.AddComponent<CameraServiceObject>();
  service.transform().SetPosition(transform().position());
  serviceObject = Handle<GameObject>(&service);

  if (VirtualCamera* vcam = virtualCamera_.get()) {
    // The authored follow target has to be read before the proxy replaces it on the virtual
    // camera.
    currentTarget = vcam->follow;
    vcam->follow = serviceObject;
  }
  if (GameObject* target = currentTarget.get()) service.transform().SetPosition(target->transform().position());
  // Commands loaded as data never passed through AddCommand, so the first is started here, once
  // the proxy stands where the glide should begin.
  if (!commandsQueue.empty()) StartHead();
}

void CameraController::AddCommand(const CameraCommand& command) {
  bool wasEmpty = commandsQueue.empty();
  commandsQueue.push_back(command);
  // Only a command entering an empty queue starts at once; later ones are started by LateUpdate
  // when they reach the front.
  if (wasEmpty) StartHead();
}

void CameraController::AddCommand(const std::vector<CameraCommand>& commands) {
  for (const CameraCommand& c : commands) AddCommand(c);
}

void CameraController::ClearCommandQueue() {
  if (commandsQueue.empty()) return;
  FinishHead();
  commandsQueue.clear();
}

void CameraController::Shake(float power, float duration) {
  if (CameraShake* s = cameraShake_.get()) s->Shake(power, duration);
}

// Needs a non-empty queue. The three types below drop the current target, otherwise LateUpdate
// would keep copying its position over the glide; MoveRelative and Wait go on following.
void CameraController::StartHead() {
  transitionTimeCurrent = 0;
  if (GameObject* service = serviceObject.get()) transitionStartWorldPosition = service->transform().position();
  transitionStartRelativePosition = FollowOffset();
  transitionStartRelativeRotation = transform().eulerAngles();
  CameraCommandType type = commandsQueue.front().commandType;
  if (type == CameraCommandType::SetFollow || type == CameraCommandType::CancelFollow ||
      type == CameraCommandType::MoveAbsolute)
    currentTarget.reset();
}

void CameraController::FinishHead() {
  const CameraCommand head = commandsQueue.front();
  // The new target is installed only now, so during the glide the per-frame follow stays out of
  // the way.
  if (head.commandType == CameraCommandType::SetFollow) currentTarget = head.commandTransform;
  commandsQueue.erase(commandsQueue.begin());
}

void CameraController::LateUpdate() {
  GameObject* service = serviceObject.get();
  if (!service) return;
  if (GameObject* target = currentTarget.get()) service->transform().SetPosition(target->transform().position());
  if (commandsQueue.empty()) return;

  const CameraCommand& head = commandsQueue.front();
  transitionTimeCurrent += game().time().deltaTime;
  // A 2 s command gives t = 0.25 after 0.5 s; a duration of zero or less gives 1 and lands on the
  // goal in one step.
  float t = head.transitionTime > 0 ? std::clamp(transitionTimeCurrent / head.transitionTime, 0.0f, 1.0f) : 1.0f;
  Vec3 p = service->transform().position();
  Vec3 o = FollowOffset();
  Vec3 r = transform().eulerAngles();
  bool moves = false;
  switch (head.commandType) {
    case CameraCommandType::SetFollow:
      if (GameObject* to = head.commandTransform.get())
        p = Vec3::Lerp(transitionStartWorldPosition, to->transform().position(), t);
      moves = true;
      break;
    case CameraCommandType::MoveAbsolute:
      p = Vec3::Lerp(transitionStartWorldPosition, head.commandPosition, t);
      moves = true;
      break;
    case CameraCommandType::MoveRelative:
      moves = true;
      break;
    // Neither type moves anything here: CancelFollow took effect in StartHead, and both merely let
    // their time run out.
    case CameraCommandType::CancelFollow:
    case CameraCommandType::Wait:
      break;
  }
  if (moves) {
    if (head.customRelativePosition) o = Vec3::Lerp(transitionStartRelativePosition, head.relativePosition, t);
    if (head.customRelativeRotation)
      r = Nlerp(Quat::Euler(transitionStartRelativeRotation), Quat::Euler(head.relativeRotation), t).EulerAngles();
  }
  service->transform().SetPosition(p);
  SetFollowOffset(o);
  transform().SetEulerAngles(r);
  // The final pose at t = 1 is already written. FinishHead erases the element that head refers to,
  // so head must not be read after it.
  if (transitionTimeCurrent > head.transitionTime) {
    FinishHead();
    if (!commandsQueue.empty()) StartHead();
  }
}

}  // namespace isle
