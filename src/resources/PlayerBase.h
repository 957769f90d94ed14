// The level's player as the world's objects below the player see it: resources, units, items,
// the UI parts and buildings reach the player through this base instead of the player's own
// headers. The player root derives from it and registers as the level's player under this type
// as well, so `PlayerBase::Instanse` and the player root's own look-up name the same object.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Game.h"

namespace isle {

class PlayerInventoryModule;

class PlayerBase : public Component {
 public:
  /// The level's player, or null when there is none (or it was destroyed).
  static PlayerBase* Instanse(const Game& game) { return game.Instance<PlayerBase>(); }

  /// The player's inventory, or null.
  virtual PlayerInventoryModule* InventoryModule() const = 0;
  /// A hit on a resource did (almost) nothing: the first time, the player explains that the
  /// tool is too weak.
  virtual void OnWeakResourceHit() = 0;
  /// Grants experience (a killed monster's reward): collected towards the next level, with a
  /// level-up whenever it suffices. Nothing (with a diagnostic line) without an experience
  /// module.
  virtual void AddExperience(float experienceAmount) = 0;
  /// The card totals changed: the player's artifacts module recomputes its bonuses (nothing
  /// without one).
  virtual void UpdateArtsBuffs() = 0;
};

}  // namespace isle
