// Haptic pulses: 0 light, 1 medium, 2 heavy impact; any other value does nothing.
// Single instance of the level (class-wide `instance`).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Game.h"

namespace isle {

class Vibration : public Component {
 public:
  static Vibration* instance(const Game& game) { return game.Instance<Vibration>(); }

  void Awake() override { game().RegisterInstance(*this); }
  void Vibrate(int vibrationType);
};

}  // namespace isle
