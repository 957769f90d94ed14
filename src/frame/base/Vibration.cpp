/*
 * Passes a pulse on to the haptics service only if its type is known and the stored setting allows
 * it.
 */
#include "frame/base/Vibration.h"

#include "platform/haptics/Haptics.h"
#include "platform/store/PreferenceStore.h"

namespace isle {

bool Vibration::VibrationOn(const PreferenceStore& prefs) { return prefs.GetInt(kKeyVibrationOn, 1) != 0; }

void Vibration::SetVibrationOn(PreferenceStore& prefs, bool on) { prefs.SetInt(kKeyVibrationOn, on ? 1 : 0); }

void Vibration::Vibrate(int vibrationType) {
  // Must come before the cast below, which turns the number into a HapticImpulse unchecked.
  if (vibrationType < 0 || vibrationType > 2) return;
  if (!VibrationOn(game().prefs())) return;
  HapticsService::Of(game()).Impulse(static_cast<HapticImpulse>(vibrationType));
}

}  // namespace isle
