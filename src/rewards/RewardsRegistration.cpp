/*
 * Enters the reward components in the type table under fixed strings.
 */
#include "rewards/RewardsRegistration.h"

#include "platform/core/TypeRegistry.h"
#include "rewards/PickableBuff.h"
#include "rewards/ResourceGroundPack.h"
#include "rewards/RewardsManager.h"
#include "rewards/UIChestPopup.h"
#include "rewards/UIPopupBooster.h"

namespace isle {

// The strings, not the class names, are what data refers to, so they must stay put when a class is
// renamed.
void RegisterRewardsTypes(TypeRegistry& types) {
  types.Register<ResourceGroundPack>("ResourceGroundPack");
  types.Register<RewardsManager>("RewardsManager");
  types.Register<UIChestPopup>("UIChestPopup");
  types.Register<PickableBuff>("PickableBuff");
  types.Register<UIPopupBooster>("UIPopupBooster");
}

}  // namespace isle
