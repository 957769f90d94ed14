#include "rewards/RewardsRegistration.h"

#include "platform/core/TypeRegistry.h"
#include "rewards/ResourceGroundPack.h"

namespace isle {

void RegisterRewardsTypes(TypeRegistry& types) { types.Register<ResourceGroundPack>("ResourceGroundPack"); }

}  // namespace isle
