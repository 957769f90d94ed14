/*
 * Copies the main camera's rotation onto its own object; without a main camera the object keeps
 * its last rotation.
 */
#include "frame/base/TransformGeneralOperations.h"

#include "platform/core/Camera.h"
#include "platform/core/Game.h"

namespace isle {

void TransformGeneralOperations::LateUpdate() {
  if (Camera* camera = Camera::Main(game()))
    transform().SetRotation(Quat::Euler(camera->transform().rotation().EulerAngles()));
}

}  // namespace isle
