// The device's wall clock and network state, behind an interface so that the simulation never
// reads real time directly: the game asks a DeviceClock, the app passes a SystemDeviceClock and
// tests pass a ManualDeviceClock they move by hand.
//
// Time scale: "ticks" of 100 ns counted from 0001-01-01 00:00:00 in the proleptic Gregorian
// calendar, in the device's LOCAL time (the scale .NET calls DateTime.Ticks). Local time means
// the count jumps when the time zone or daylight-saving offset changes; code that measures
// durations across such a change sees the jump. 1970-01-01 00:00 is kUnixEpochTicks.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/data/Enum.h"

namespace isle {

inline constexpr int64_t kTicksPerMillisecond = 10'000;
inline constexpr int64_t kTicksPerSecond = 10'000'000;
inline constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
inline constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
inline constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;
/// Ticks at 1970-01-01 00:00:00.
inline constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

/// Ticks at a calendar date and time of day (proleptic Gregorian, no time zone applied).
/// Fields beyond their usual range (or negative) carry over, so month 13 is January of the next
/// year and day 32 of January is 1 February. Years 1..9999 are the meaningful range.
int64_t TicksFromDateTime(int year, int month, int day, int hour = 0, int minute = 0,
                          int second = 0);

/// Whether the internet can be reached, and how.
enum class Reachability { NotReachable = 0, ReachableViaCarrier = 1, ReachableViaLocalArea = 2 };
ISLE_ENUM(Reachability, NotReachable, ReachableViaCarrier, ReachableViaLocalArea)

class DeviceClock {
 public:
  virtual ~DeviceClock() = default;
  /// Current local time in ticks (see the top of this file).
  virtual int64_t NowTicks() const = 0;
  virtual Reachability InternetReachability() const = 0;
};

/// The real clock: local time from the system clock and the C library's time-zone rules
/// (localtime_r). Reachability is not probed; it reads ReachableViaLocalArea unless the app sets
/// another state (for example from an OS connectivity callback). Safe to use from any thread.
class SystemDeviceClock final : public DeviceClock {
 public:
  explicit SystemDeviceClock(Reachability reachability = Reachability::ReachableViaLocalArea)
      : reachability_(reachability) {}

  int64_t NowTicks() const override;
  Reachability InternetReachability() const override { return reachability_.load(); }
  void SetReachability(Reachability reachability) { reachability_.store(reachability); }

 private:
  std::atomic<Reachability> reachability_;
};

/// A clock that only moves when told to, for tests and replays.
class ManualDeviceClock final : public DeviceClock {
 public:
  explicit ManualDeviceClock(int64_t ticks = 0,
                             Reachability reachability = Reachability::ReachableViaLocalArea)
      : ticks_(ticks), reachability_(reachability) {}

  int64_t NowTicks() const override { return ticks_; }
  Reachability InternetReachability() const override { return reachability_; }

  void SetTicks(int64_t ticks) { ticks_ = ticks; }
  /// Moves the clock by `ticks` (negative moves it back, like a user changing the date).
  void AdvanceTicks(int64_t ticks) { ticks_ += ticks; }
  /// Moves the clock by `seconds`, rounded to the nearest tick.
  void AdvanceSeconds(double seconds);
  void SetReachability(Reachability reachability) { reachability_ = reachability; }

 private:
  int64_t ticks_;
  Reachability reachability_;
};

}  // namespace isle
