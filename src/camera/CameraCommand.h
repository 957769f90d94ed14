// One step of a scripted camera move: glide to an object and follow it, glide to a point,
// change the follow offset and rotation, wait, or stop following.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/References.h"
#include "platform/data/Enum.h"
#include "platform/data/Record.h"

namespace isle {

// A plain value record in which commandType decides what else is read. SetFollow uses
// commandTransform, MoveAbsolute uses commandPosition, and these two and MoveRelative may also
// blend the offset and rotation. Wait and CancelFollow use only the duration. CameraController
// copies commands into its queue and plays them from the front, while Describe exposes the same
// fields by name to level data.
enum class CameraCommandType { SetFollow = 0, CancelFollow = 1, MoveAbsolute = 2, MoveRelative = 3, Wait = 4 };
ISLE_ENUM(CameraCommandType, SetFollow, CancelFollow, MoveAbsolute, MoveRelative, Wait)

class CameraCommand {
 public:
  CameraCommandType commandType = CameraCommandType::SetFollow;
  // Read again on every frame of a SetFollow glide, so a moving object is still met at the end. If
  // it yields null, the position stays put while offset and rotation still blend.
  Handle<GameObject> commandTransform;
  // World position for the camera's proxy, used by MoveAbsolute alone.
  Vec3 commandPosition{};
  // While false, relativePosition is ignored and the present follow offset is kept. The separate
  // flag lets a zero offset be a real goal instead of meaning "not set".
  bool customRelativePosition = false;
  /// The follow offset to reach.
  Vec3 relativePosition{};
  // Works the same way for relativeRotation, independently of the offset flag.
  bool customRelativeRotation = false;
  /// The camera rotation to reach, Euler degrees.
  Vec3 relativeRotation{};
  /// Duration, seconds.
  float transitionTime = 0;

  CameraCommandType CommandType() const { return commandType; }
  GameObject* CommandTransform() const { return commandTransform.get(); }
  Vec3 CommandPosition() const { return commandPosition; }
  bool CustomRelativePosition() const { return customRelativePosition; }
  Vec3 RelativePostion() const { return relativePosition; }
  bool CustomRelativeRotation() const { return customRelativeRotation; }
  Vec3 RelativeRotation() const { return relativeRotation; }
  float TransitionTime() const { return transitionTime; }

  static CameraCommand CommandSetFollow(GameObject* commandTransform, float transitionTime);
  static CameraCommand CommandSetFollow(GameObject* commandTransform, Vec3 relativePosition, Vec3 relativeRotation,
                                        float transitionTime);
  static CameraCommand CommandCancelFollow(float transitionTime);
  static CameraCommand CommandMoveAbsolute(Vec3 commandPosition, float transitionTime);
  static CameraCommand CommandMoveAbsolute(Vec3 commandPosition, Vec3 relativePosition, Vec3 relativeRotation,
                                           float transitionTime);
  static CameraCommand CommandMoveRelative(Vec3 relativePosition, Vec3 relativeRotation, float transitionTime);
  static CameraCommand CommandWait(float transitionTime);

  static void Describe(FieldList<CameraCommand>& f) {
    f.Add("commandType", &CameraCommand::commandType)
        .Add("commandTransform", &CameraCommand::commandTransform)
        .Add("commandPosition", &CameraCommand::commandPosition)
        .Add("customRelativePosition", &CameraCommand::customRelativePosition)
        .Add("relativePosition", &CameraCommand::relativePosition)
        .Add("customRelativeRotation", &CameraCommand::customRelativeRotation)
        .Add("relativeRotation", &CameraCommand::relativeRotation)
        .Add("transitionTime", &CameraCommand::transitionTime);
  }
};

}  // namespace isle
