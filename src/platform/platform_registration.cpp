#include "platform/platform_registration.h"

#include "platform/animation/Animator.h"
#include "platform/core/Camera.h"
#include "platform/core/TypeRegistry.h"

namespace isle {

void RegisterPlatformTypes(TypeRegistry& types) {
  types.Register<Animator>("Animator");
  types.Register<Camera>("Camera");
}

}  // namespace isle
