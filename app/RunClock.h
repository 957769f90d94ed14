// The device clock a run of the app gives the game. A windowed run reads the system's local
// time; a headless run, which plays faster than real time, reads a clock that starts at the
// system's local time and moves on by each frame's step, so the real-time timers (a wishing
// well, a locked zone) follow the game played and a seeded run plays the same whatever the
// machine's speed. Either is shifted by `--clock-offset` seconds, so a test can play, quit and
// start again "an hour later".
#pragma once

#include <cstdint>
#include <memory>

#include "platform/services/DeviceClock.h"

namespace isle {

/// The system clock shifted by a fixed number of ticks.
class ShiftedDeviceClock final : public DeviceClock {
 public:
  explicit ShiftedDeviceClock(int64_t offsetTicks) : offsetTicks_(offsetTicks) {}
  int64_t NowTicks() const override { return system_.NowTicks() + offsetTicks_; }
  Reachability InternetReachability() const override { return system_.InternetReachability(); }

 private:
  SystemDeviceClock system_;
  int64_t offsetTicks_;
};

/// Ticks of `seconds`, rounded to the nearest tick and held within ±100 years (a wilder value
/// would overflow the clock's 64-bit ticks).
int64_t ClockOffsetTicks(double seconds);

/// A clock for a headless run: the system's local time now, shifted by `offsetTicks`, moved on
/// by hand after every frame.
std::shared_ptr<ManualDeviceClock> SteppedRunClock(int64_t offsetTicks);

}  // namespace isle
