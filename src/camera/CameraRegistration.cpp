/*
 * Ties camera component classes to the name strings that data refers to, so changing a string here
 * breaks data that still uses the old one.
 */
#include "camera/CameraRegistration.h"

#include "camera/CameraController.h"
#include "camera/CameraFitWidth.h"
#include "camera/CameraShake.h"
#include "camera/Swipe.h"
#include "platform/core/TypeRegistry.h"

namespace isle {

void RegisterCameraTypes(TypeRegistry& types) {
  types.Register<CameraController>("CameraController");
  types.Register<CameraServiceObject>("CameraServiceObject");
  types.Register<CameraFitWidth>("CameraFitWidth");
  types.Register<CameraShake>("CameraShake");
  types.Register<Swipe>("Swipe");
  types.Register<Zoom>("Zoom");
}

}  // namespace isle
