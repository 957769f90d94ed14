// Haptic pulses: 0 light, 1 medium, 2 heavy impact; any other value does nothing.
// Single instance of the level (class-wide `instance`).
//
// The player can switch vibration off (the pause panel): the choice is kept in the preference
// store under "vibrationOn" (int, 1 on, 0 off; no key means on) and read at every pulse, so it
// holds from the moment it is stored and across restarts.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Game.h"

namespace isle {

class PreferenceStore;

class Vibration : public Component {
 public:
  /// Stored int: 1 (or no key) vibration on, 0 off.
  static constexpr const char* kKeyVibrationOn = "vibrationOn";

  static Vibration* instance(const Game& game) { return game.Instance<Vibration>(); }

  /// Whether the player's setting lets pulses through.
  static bool VibrationOn(const PreferenceStore& prefs);
  /// Stores the player's setting (written to the file at the store's next save).
  static void SetVibrationOn(PreferenceStore& prefs, bool on);

  void Awake() override { game().RegisterInstance(*this); }
  /// One pulse of the given strength, unless vibration is switched off.
  void Vibrate(int vibrationType);
};

}  // namespace isle
