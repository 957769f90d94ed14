// The root of the player character: the one player of a level, through which every other
// subsystem reaches the player's modules.
//
// So far it registers as the level's player, finds its core and the modules that exist (the
// unit core, the inventory, the experience, equipment and animation modules) and keeps the
// chosen character look. The task choice, death handling and save join with
// the player's own rules.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Game.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"
#include "player/PlayerCharacterType.h"

namespace isle {

class UnitBase;
class PlayerInventoryModule;
class PlayerExperienceModule;
class PlayerItemModule;
class PlayerAnimationModule;
class PlayerCore;

/// Class-wide values of the player that outlive a level's player object.
struct PlayerStatics {
  /// The look chosen last; applied again when a level is loaded anew.
  PlayerCharacterType staticCharacterType = PlayerCharacterType::MaleWhite;
};

class Player : public Component {
 public:
  /// The "UnitCore" child and its core.
  Handle<GameObject> playerCoreObject;
  Handle<PlayerCore> playerCore;
  Handle<UnitBase> unitBase;
  Handle<PlayerInventoryModule> inventoryModule;
  Handle<PlayerItemModule> itemModule;
  Handle<PlayerExperienceModule> experienceModule;
  Handle<PlayerAnimationModule> animationModule;
  PlayerCharacterType characterType = PlayerCharacterType::MaleWhite;

  /// Where the player stands when the level starts and after death, set on creation.
  Vec3 startPosition{};

  static Player* Instanse(Game& game) { return game.Instance<Player>(); }

  PlayerItemModule* ItemModule() const { return itemModule.get(); }
  PlayerAnimationModule* AnimationModule() const { return animationModule.get(); }
  void SetAnimationModule(PlayerAnimationModule* module);
  PlayerCore* GetPlayerCore() const { return playerCore.get(); }
  PlayerCharacterType CharacterType() const { return characterType; }

  /// Finds the core and the sibling modules, initialises the core with this player and takes
  /// the class-wide character look.
  void Awake() override;
  /// Puts the player back at `startPosition`.
  void ReturnToStartPosition() { transform().SetPosition(startPosition); }
  static void Describe(FieldList<Player>& f) { f.Add("characterType", &Player::characterType); }
};

}  // namespace isle
