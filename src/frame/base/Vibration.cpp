#include "frame/base/Vibration.h"

#include "platform/haptics/Haptics.h"

namespace isle {

void Vibration::Vibrate(int vibrationType) {
  if (vibrationType < 0 || vibrationType > 2) return;
  HapticsService::Of(game()).Impulse(static_cast<HapticImpulse>(vibrationType));
}

}  // namespace isle
