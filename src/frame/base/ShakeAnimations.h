// Shakes any object: position, rotation and a small scale shake that fade out together.
// Class-wide `instance`: set by every instance on creation (the last one created wins).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Game.h"

namespace isle {

class ShakeAnimations : public Component {
 public:
  struct Slot {
    Handle<ShakeAnimations> instance;
  };
  static ShakeAnimations* instance(Game& game) { return game.Statics<Slot>().instance.get(); }

  void Awake() override { game().Statics<Slot>().instance = Handle<ShakeAnimations>(this); }
  /// After `delay` seconds, shakes `obj` for `duration` seconds: position and rotation with
  /// strength `streight`, scale with strength 0.1; vibrato 10, randomness 90.
  void Shake(GameObject& obj, float duration, float streight, float delay);
};

}  // namespace isle
