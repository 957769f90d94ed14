#include "platform/platform_registration.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Camera.h"
#include "platform/core/TypeRegistry.h"

namespace isle {

void RegisterPlatformTypes(TypeRegistry& types) {
  types.Register<Camera>("Camera");
  types.Register<AudioSource>("AudioSource");
}

}  // namespace isle
