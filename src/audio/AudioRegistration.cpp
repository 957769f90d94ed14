/*
 * Ties the type names found in data to the component classes of the sound code; a renamed class
 * must keep its old string here, or data using that name no longer matches.
 */
#include "audio/AudioRegistration.h"

#include "audio/AudioManager.h"
#include "audio/Footsteps.h"
#include "audio/PlaySurroudings.h"
#include "audio/SmoothSurroudings.h"
#include "platform/core/TypeRegistry.h"

namespace isle {

void RegisterAudioTypes(TypeRegistry& types) {
  types.Register<AudioManager>("AudioManager");
  types.Register<SmoothSurroudings>("SmoothSurroudings");
  types.Register<PlaySurroudings>("PlaySurroudings");
  types.Register<FootstepDefinition>("FootstepDefinition");
  types.Register<CustomFootstepSound>("CustomFootstepSound");
  types.Register<PlayFootstepSound>("PlayFootstepSound");
}

}  // namespace isle
