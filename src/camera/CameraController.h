// The level's camera: the virtual camera follows a proxy (the service object) that this
// controller moves, copying its current target (normally the player) or running queued camera
// commands one after another, each a timed interpolation. Works late in the frame, after all
// per-frame work: first the follow, then the commands.
#pragma once

#include <vector>

#include "camera/CameraCommand.h"
#include "camera/CameraShake.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Component.h"
#include "platform/core/Game.h"

namespace isle {

/// Marks the proxy object the virtual camera follows; no behaviour.
class CameraServiceObject : public Component {};

class CameraController : public Component {
 public:
  Handle<GameObject> currentTarget;
  Handle<GameObject> serviceObject;
  std::vector<CameraCommand> commandsQueue;
  float transitionTimeCurrent = 0;
  Vec3 transitionStartWorldPosition{};
  Vec3 transitionStartRelativePosition{};
  Vec3 transitionStartRelativeRotation{};

  static void Describe(FieldList<CameraController>& f) { f.Add("commandsQueue", &CameraController::commandsQueue); }

  static CameraController* Instanse(const Game& game) { return game.Instance<CameraController>(); }
  /// The follow offset and camera rotation (Euler) found when the controller was created.
  static Vec3 DefaultOffset(Game& game);
  static Vec3 DefaultRotation(Game& game);

  void AddCommand(const CameraCommand& command);
  void AddCommand(const std::vector<CameraCommand>& commands);
  /// Finishes the running command (a SetFollow still makes its object the target), then
  /// empties the queue.
  void ClearCommandQueue();
  void Shake(float power, float duration);

  void Awake() override;
  void LateUpdate() override;

 private:
  void StartHead();
  void FinishHead();
  Vec3 FollowOffset() const;
  void SetFollowOffset(Vec3 offset);

  Handle<VirtualCamera> virtualCamera_;
  Handle<CameraTransposer> transposer_;
  Handle<CameraShake> cameraShake_;
};

}  // namespace isle
