/*
 * Turns a shift in seconds into clock ticks and builds the hand-stepped clock that starts from it.
 */
#include "app/RunClock.h"

#include <algorithm>
#include <cmath>

namespace isle {

int64_t ClockOffsetTicks(double seconds) {
  constexpr double kLimitSeconds = 100.0 * 365.25 * 24 * 3600;
  // NaN would pass through the clamp and has no integer value, so non-finite input means no shift.
  if (!std::isfinite(seconds)) return 0;
  const double held = std::clamp(seconds, -kLimitSeconds, kLimitSeconds);
  return static_cast<int64_t>(std::llround(held * static_cast<double>(kTicksPerSecond)));
}

std::shared_ptr<ManualDeviceClock> SteppedRunClock(int64_t offsetTicks) {
  return std::make_shared<ManualDeviceClock>(SystemDeviceClock().NowTicks() + offsetTicks);
}

}  // namespace isle
