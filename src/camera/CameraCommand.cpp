/*
 * Builds camera commands as plain values and touches no camera. Each factory starts from a default
 * command, sets its type and time, and fills the fields that belong to that type. The longer
 * overloads call the shorter ones and then add a custom position and rotation.
 */
#include "camera/CameraCommand.h"

namespace isle {

namespace {
// Fields not set here keep their defaults, so each factory must add what its type needs.
CameraCommand Make(CameraCommandType type, float transitionTime) {
  CameraCommand c;
  c.commandType = type;
  c.transitionTime = transitionTime;
  return c;
}
// Each value is set together with its flag, so a zero vector given on purpose can be told from one
// that was never set.
void Customise(CameraCommand& c, Vec3 relativePosition, Vec3 relativeRotation) {
  c.customRelativePosition = true;
  c.relativePosition = relativePosition;
  c.customRelativeRotation = true;
  c.relativeRotation = relativeRotation;
}
}  // namespace

CameraCommand CameraCommand::CommandSetFollow(GameObject* commandTransform, float transitionTime) {
  CameraCommand c = Make(CameraCommandType::SetFollow, transitionTime);
  // Stored as a handle, since the target may be gone by the time the command is carried out.
  c.commandTransform = Handle<GameObject>(commandTransform);
  return c;
}

CameraCommand CameraCommand::CommandSetFollow(GameObject* commandTransform, Vec3 relativePosition,
                                              Vec3 relativeRotation, float transitionTime) {
  CameraCommand c = CommandSetFollow(commandTransform, transitionTime);
  Customise(c, relativePosition, relativeRotation);
  return c;
}

CameraCommand CameraCommand::CommandCancelFollow(float transitionTime) {
  return Make(CameraCommandType::CancelFollow, transitionTime);
}

CameraCommand CameraCommand::CommandMoveAbsolute(Vec3 commandPosition, float transitionTime) {
  CameraCommand c = Make(CameraCommandType::MoveAbsolute, transitionTime);
  c.commandPosition = commandPosition;
  return c;
}

CameraCommand CameraCommand::CommandMoveAbsolute(Vec3 commandPosition, Vec3 relativePosition, Vec3 relativeRotation,
                                                 float transitionTime) {
  CameraCommand c = CommandMoveAbsolute(commandPosition, transitionTime);
  Customise(c, relativePosition, relativeRotation);
  return c;
}

CameraCommand CameraCommand::CommandMoveRelative(Vec3 relativePosition, Vec3 relativeRotation, float transitionTime) {
  // Here the relative values are the whole move, so there is no shorter overload and
  // commandPosition keeps its default.
  CameraCommand c = Make(CameraCommandType::MoveRelative, transitionTime);
  Customise(c, relativePosition, relativeRotation);
  return c;
}

CameraCommand CameraCommand::CommandWait(float transitionTime) { return Make(CameraCommandType::Wait, transitionTime); }

}  // namespace isle
