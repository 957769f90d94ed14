// The player as its equipment and its character model see it: the equipment reads the look,
// rebuilds the animation after the character model is replaced and plays the celebration
// pose; the character model takes the player's buffs from the same object. It extends
// `PlayerBase`, and the player root derives from it, so items include this face instead of the
// player's own headers.
#pragma once

#include "items/PlayerCharacterType.h"
#include "resources/PlayerBase.h"
#include "units/UnitAnimationType.h"

namespace isle {

class PlayerWearerBase : public PlayerBase {
 public:
  /// The player's current look.
  virtual PlayerCharacterType CharacterType() const = 0;
  /// Lets the animation pick up the running clips on a replaced character model (nothing
  /// without an animation module).
  virtual void ReloadAnimation() = 0;
  /// Plays an action clip through the player's animation (nothing without an animation
  /// module).
  virtual void PlayActionAnimation(UnitAnimationType animation, bool restartAnimation, float speed,
                                   float customAnimationTime) = 0;
};

}  // namespace isle
