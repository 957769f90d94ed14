// The device clock a run hands the game: the offset flag's parsing, and the clock of a headless
// run, which moves only with the frames played.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "parse_args.h"
#include "app/RunClock.h"

namespace isle {
namespace {

TEST(CommandLineClock, TheClockOffsetTakesSecondsAndRefusesWhatIsNoNumber) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    double seconds;
  };
  // A number followed by other text, as in "60s", is refused whole. "nan" and "1e300" are valid
  // spellings of a double, yet they are refused too.
  const Case cases[] = {
      {{}, true, 0},
      {{"--clock-offset", "3600"}, true, 3600},
      {{"--clock-offset", "-90.5"}, true, -90.5},
      {{"--clock-offset", "an hour"}, false, 0},
      {{"--clock-offset", "60s"}, false, 0},
      {{"--clock-offset", ""}, false, 0},
      {{"--clock-offset", "nan"}, false, 0},
      {{"--clock-offset", "1e300"}, false, 0},
      {{"--clock-offset"}, false, 0},
  };
  for (const Case& c : cases) {
    CommandLine cl;
    std::string error;
    SCOPED_TRACE(c.args.empty() ? "(none)" : c.args.back());
    ASSERT_EQ(test::ParseArgs(c.args, cl, error), c.ok) << error;
    // Exact comparison works because 3600 and -90.5 have exact binary forms.
    if (c.ok) EXPECT_EQ(cl.clockOffsetSeconds, c.seconds);
  }
  EXPECT_NE(CommandLineUsage().find("--clock-offset S"), std::string::npos);
}

TEST(RunClock, AHeadlessClockStartsAtTheShiftedLocalTimeAndMovesOnlyWithTheFrames) {
  // Read before the clock is made, so the difference cannot fall below the offset; the upper bound
  // leaves 60 s for a slow machine.
  const int64_t before = SystemDeviceClock().NowTicks();
  auto clock = SteppedRunClock(ClockOffsetTicks(3600));
  const int64_t start = clock->NowTicks();
  EXPECT_GE(start - before, 3600 * kTicksPerSecond);
  EXPECT_LT(start - before, 3660 * kTicksPerSecond);
  EXPECT_EQ(clock->NowTicks(), start) << "no frame played, no time passed";
  for (int i = 0; i < 60; ++i) clock->AdvanceSeconds(1.0 / 60.0);
  // One frame is 10,000,000 / 60 = 166,666.67 ticks, so the tolerance allows one tick of rounding
  // per frame.
  EXPECT_NEAR(static_cast<double>(clock->NowTicks() - start), kTicksPerSecond, 60);
  // Sign and fraction both survive: -1.5 s times 10,000,000 ticks.
  EXPECT_EQ(ClockOffsetTicks(-1.5), -15'000'000);
}

}  // namespace
}  // namespace isle
