#include "platform/platform_registration.h"

#include "platform/animation/Animator.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Camera.h"
#include "platform/core/TypeRegistry.h"

namespace isle {

void RegisterPlatformTypes(TypeRegistry& types) {
  types.Register<Animator>("Animator");
  types.Register<Camera>("Camera");
  types.Register<CameraNoise>("CameraNoise");
  types.Register<CameraTransposer>("CameraTransposer");
  types.Register<VirtualCamera>("VirtualCamera");
}

}  // namespace isle
