// The cards window as the card rules below the interface see it: the card keeper and the
// dropped card objects tell it about pickups and upgrades through this face, and show its HUD
// button and hint after the first card. The window (`ui/CardsUI`) derives from it and registers
// as the level's window under this type as well, so the items layer never includes the UI.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Game.h"
#include "platform/core/References.h"

namespace isle {

class CardsWindowBase : public Component {
 public:
  /// The HUD button that opens the window (shown once the first card was collected).
  Handle<GameObject> cardWindowBtn;
  /// The arrow pointing at that button after the first card.
  Handle<GameObject> arrowHint;

  /// The level's cards window, or null when there is none (or it was destroyed).
  static CardsWindowBase* Instanse(const Game& game) { return game.Instance<CardsWindowBase>(); }

  /// A tier of a type was upgraded: its texts, buttons and markers, the totals, a shake.
  virtual void CardUpgradeUiUpdate(int type, int tier) = 0;
  /// A card was picked up: the HUD button shakes (at most once per cool-down).
  virtual void PlayAnimOnCardWindowBtn() = 0;
  /// A card was picked up: the badge shows when some tier can now be upgraded.
  virtual void CheckAllUpgradePossibilityes() = 0;
};

}  // namespace isle
