#include "player/Player.h"

#include "player/PlayerExperienceModule.h"
#include "resources/InventoryModule.h"
#include "units/UnitBase.h"

namespace isle {

void Player::Awake() {
  if (!game().RegisterInstance(*this)) return;
  startPosition = transform().position();
  unitBase = GetComponent<UnitBase>();
  inventoryModule = GetComponent<PlayerInventoryModule>();
  experienceModule = GetComponent<PlayerExperienceModule>();
}

}  // namespace isle
