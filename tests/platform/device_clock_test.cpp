#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "platform/services/DeviceClock.h"

namespace isle {
namespace {

TEST(DeviceClockTicks, CalendarDatesMatchTheDateTimeScale) {
  struct Case {
    int y, mo, d, h, mi, s;
    int64_t ticks;
  };
  // Reference values computed independently (Python's datetime, days since 0001-01-01 x 1e7).
  const Case cases[] = {
      {1, 1, 1, 0, 0, 0, 0},
      {1, 1, 2, 0, 0, 0, kTicksPerDay},
      {1970, 1, 1, 0, 0, 0, 621355968000000000},
      {2000, 1, 1, 0, 0, 0, 630822816000000000},
      {2024, 2, 29, 12, 34, 56, 638448068960000000},
      {9999, 12, 31, 23, 59, 59, 3155378975990000000},
      {2024, 13, 1, 0, 0, 0, 638712864000000000},   // month 13 is next January
      {2024, 0, 1, 0, 0, 0, 638369856000000000},    // month 0 is last December
      {2024, 12, 32, 0, 0, 0, 638712864000000000},  // day 32 of December
      {2025, 1, 1, 0, 0, -1, 638712864000000000 - kTicksPerSecond},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TicksFromDateTime(c.y, c.mo, c.d, c.h, c.mi, c.s), c.ticks)
        << c.y << "-" << c.mo << "-" << c.d << " " << c.h << ":" << c.mi << ":" << c.s;
  }
  EXPECT_EQ(kUnixEpochTicks, TicksFromDateTime(1970, 1, 1));
  EXPECT_EQ(kTicksPerDay, 864'000'000'000);
}

TEST(SystemDeviceClock, ReadsTheCurrentLocalTime) {
  // Independent route: Unix seconds plus the zone's offset from UTC, on the DateTime scale.
  std::time_t before = std::time(nullptr);
  SystemDeviceClock clock;
  int64_t ticks = clock.NowTicks();
  std::time_t after = std::time(nullptr);
  std::tm local{};
  ASSERT_NE(localtime_r(&before, &local), nullptr);
  int64_t expectedBefore = kUnixEpochTicks + (before + local.tm_gmtoff) * kTicksPerSecond;
  int64_t expectedAfter =
      kUnixEpochTicks + (after + local.tm_gmtoff) * kTicksPerSecond + kTicksPerSecond;
  // Well inside the one-day bound any offset mistake would break, the reading lies between the
  // two whole-second readings around it.
  EXPECT_LT(std::llabs(ticks - expectedBefore), kTicksPerDay);
  EXPECT_GE(ticks, expectedBefore);
  EXPECT_LE(ticks, expectedAfter);
}

TEST(SystemDeviceClock, HasSubSecondResolution) {
  SystemDeviceClock clock;
  // Twenty readings all landing on whole seconds would mean the fraction is dropped.
  bool fractional = false;
  for (int i = 0; i < 20 && !fractional; ++i) fractional = clock.NowTicks() % kTicksPerSecond != 0;
  EXPECT_TRUE(fractional);
}

TEST(SystemDeviceClock, ReachabilityDefaultsToLocalAreaAndCanBeSet) {
  SystemDeviceClock clock;
  EXPECT_EQ(clock.InternetReachability(), Reachability::ReachableViaLocalArea);
  clock.SetReachability(Reachability::NotReachable);
  EXPECT_EQ(clock.InternetReachability(), Reachability::NotReachable);
  SystemDeviceClock carrier(Reachability::ReachableViaCarrier);
  EXPECT_EQ(carrier.InternetReachability(), Reachability::ReachableViaCarrier);
}

TEST(ManualDeviceClock, MovesOnlyWhenTold) {
  const int64_t start = TicksFromDateTime(2024, 6, 1, 9, 0, 0);
  ManualDeviceClock manual(start);
  const DeviceClock& clock = manual;
  EXPECT_EQ(clock.NowTicks(), start);
  EXPECT_EQ(clock.NowTicks(), start);

  manual.AdvanceTicks(5 * kTicksPerMinute);
  EXPECT_EQ(clock.NowTicks(), TicksFromDateTime(2024, 6, 1, 9, 5, 0));
  manual.AdvanceSeconds(1.5);
  EXPECT_EQ(clock.NowTicks(), TicksFromDateTime(2024, 6, 1, 9, 5, 1) + 5'000'000);
  manual.AdvanceSeconds(0.00000004);  // 0.4 ticks rounds away
  EXPECT_EQ(clock.NowTicks(), TicksFromDateTime(2024, 6, 1, 9, 5, 1) + 5'000'000);
  manual.AdvanceTicks(-kTicksPerDay);
  EXPECT_EQ(clock.NowTicks(), TicksFromDateTime(2024, 5, 31, 9, 5, 1) + 5'000'000);
  manual.SetTicks(42);
  EXPECT_EQ(clock.NowTicks(), 42);
}

TEST(ManualDeviceClock, ReachabilityIsSettable) {
  ManualDeviceClock clock(0, Reachability::NotReachable);
  EXPECT_EQ(clock.InternetReachability(), Reachability::NotReachable);
  clock.SetReachability(Reachability::ReachableViaCarrier);
  EXPECT_EQ(clock.InternetReachability(), Reachability::ReachableViaCarrier);
  EXPECT_EQ(EnumName(clock.InternetReachability()), "ReachableViaCarrier");
}

}  // namespace
}  // namespace isle
