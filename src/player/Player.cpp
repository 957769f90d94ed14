#include "player/Player.h"

#include "items/PlayerItemModule.h"
#include "platform/core/Transform.h"
#include "player/PlayerAnimationModule.h"
#include "player/PlayerCore.h"
#include "player/PlayerExperienceModule.h"
#include "resources/InventoryModule.h"
#include "units/UnitBase.h"

namespace isle {

void Player::SetAnimationModule(PlayerAnimationModule* module) { animationModule = module; }

void Player::Awake() {
  if (!game().RegisterInstance(*this)) return;
  startPosition = transform().position();
  unitBase = GetComponent<UnitBase>();
  inventoryModule = GetComponent<PlayerInventoryModule>();
  experienceModule = GetComponent<PlayerExperienceModule>();
  itemModule = GetComponent<PlayerItemModule>();
  animationModule = GetComponent<PlayerAnimationModule>();
  if (Transform* core = transform().Find("UnitCore")) {
    playerCoreObject = &core->gameObject();
    playerCore = core->gameObject().GetComponent<PlayerCore>();
  }
  if (PlayerCore* core = playerCore.get()) core->Init(this);
  characterType = game().Statics<PlayerStatics>().staticCharacterType;
}

}  // namespace isle
