// The root of the player character: the one player of a level, through which every other
// subsystem reaches the player's modules.
//
// So far it registers as the level's player and finds the modules that exist: the unit core,
// the inventory and the experience module. The task choice, death handling and save join with
// the player's own rules.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Game.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"

namespace isle {

class UnitBase;
class PlayerInventoryModule;
class PlayerExperienceModule;

class Player : public Component {
 public:
  Handle<UnitBase> unitBase;
  Handle<PlayerInventoryModule> inventoryModule;
  Handle<PlayerExperienceModule> experienceModule;

  /// Where the player stands when the level starts and after death, set on creation.
  Vec3 startPosition{};

  static Player* Instanse(Game& game) { return game.Instance<Player>(); }

  void Awake() override;
  /// Puts the player back at `startPosition`.
  void ReturnToStartPosition() { transform().SetPosition(startPosition); }
};

}  // namespace isle
