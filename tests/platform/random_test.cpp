/*
 * Checks the generator in two ways: by exact equality where a sequence must repeat, and by bounds
 * or rough statistics where the spread matters. Seeds are fixed, so the statistical tests draw the
 * same numbers on each run. Draws advance one state, so the order and number of calls decide the
 * values that follow.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <vector>

#include "platform/services/Random.h"

namespace isle {
namespace {

TEST(Random, MatchesThePublishedPcg32ReferenceOutputs) {
  Random rng(42, 54);
  const uint32_t expected[] = {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u,
                               0x83d2f293u, 0xbfa4784bu, 0xcbed606eu};
  for (uint32_t e : expected) EXPECT_EQ(rng.NextUInt32(), e);
}

TEST(Random, SameSeedGivesSameSequenceOfEveryKindOfDraw) {
  Random a(12345), b(12345);
  for (int i = 0; i < 200; ++i) {
    // Exact float comparison is right here: equal states must give equal bits. Mixing the kinds of
    // draw also shows that each uses up the same amount of state in both generators.
    EXPECT_EQ(a.Value(), b.Value());
    EXPECT_EQ(a.Range(-3, 17), b.Range(-3, 17));
    EXPECT_EQ(a.Range(-2.5f, 9.0f), b.Range(-2.5f, 9.0f));
    Vec3 pa = a.InsideUnitSphere(), pb = b.InsideUnitSphere();
    EXPECT_EQ(pa, pb);
  }
}

TEST(Random, DifferentSeedsDiverge) {
  Random a(1), b(2);
  int same = 0;
  for (int i = 0; i < 100; ++i) same += a.NextUInt32() == b.NextUInt32();
  EXPECT_LT(same, 3);
}

TEST(Random, ReseedRestartsTheSequence) {
  Random rng(7);
  std::vector<uint32_t> first;
  for (int i = 0; i < 10; ++i) first.push_back(rng.NextUInt32());
  rng.Reseed(99);
  Random other(99);
  EXPECT_EQ(rng.NextUInt32(), other.NextUInt32());
  rng.Reseed(7);
  for (uint32_t v : first) EXPECT_EQ(rng.NextUInt32(), v);
}

TEST(Random, ValueStaysInUnitIntervalAndSpreadsOverIt) {
  Random rng(3);
  float lo = 1, hi = 0;
  double sum = 0;
  constexpr int kDraws = 20000;
  for (int i = 0; i < kDraws; ++i) {
    float v = rng.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
    sum += v;
  }
  EXPECT_LT(lo, 0.01f);
  EXPECT_GT(hi, 0.99f);
  // The mean of 20000 even draws strays by about 0.289 / sqrt(20000) = 0.002, so 0.02 is a wide
  // margin.
  EXPECT_NEAR(sum / kDraws, 0.5, 0.02);
}

TEST(Random, FloatRangeHoldsItsBounds) {
  struct Case {
    float min, max;
  };
  // Covers reversed bounds, equal bounds, a range only some float steps wide, where rounding could
  // pass the end, and the full float span, where max - min overflows to infinity.
  const Case cases[] = {{0, 100}, {-1, 1}, {5, 5.0001f}, {-1000, -999}, {3, -2}, {7, 7},
                        {0, 1e-30f}, {-1e30f, 1e30f}, {-FLT_MAX, FLT_MAX}};
  Random rng(11);
  for (const Case& c : cases) {
    float lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
    for (int i = 0; i < 2000; ++i) {
      float v = rng.Range(c.min, c.max);
      ASSERT_TRUE(std::isfinite(v)) << c.min << ".." << c.max;
      ASSERT_GE(v, lo) << c.min << ".." << c.max;
      ASSERT_LE(v, hi) << c.min << ".." << c.max;
    }
  }
}

TEST(Random, IntRangeHoldsItsBoundsAndCoversEveryValue) {
  struct Case {
    int min, maxExclusive;
  };
  const Case cases[] = {{0, 1}, {0, 2}, {0, 10}, {-5, 5}, {100, 107}, {-20, -17}};
  Random rng(5);
  for (const Case& c : cases) {
    std::vector<int> seen(c.maxExclusive - c.min, 0);
    for (int i = 0; i < 500; ++i) {
      int v = rng.Range(c.min, c.maxExclusive);
      ASSERT_GE(v, c.min) << c.min << ".." << c.maxExclusive;
      ASSERT_LT(v, c.maxExclusive) << c.min << ".." << c.maxExclusive;
      // The asserts above stop the test before a value outside the range could index past the
      // vector.
      ++seen[v - c.min];
    }
    for (size_t k = 0; k < seen.size(); ++k) {
      EXPECT_GT(seen[k], 0) << "value " << c.min + static_cast<int>(k) << " never drawn";
    }
  }
}

TEST(Random, IntRangeIsEvenlySpread) {
  Random rng(8);
  int counts[6] = {};
  constexpr int kDraws = 60000;
  for (int i = 0; i < kDraws; ++i) ++counts[rng.Range(0, 6)];
  // The expected count is 10000 with a standard deviation near 91, so 600 catches a real bias and
  // not noise.
  for (int c : counts) EXPECT_NEAR(c, kDraws / 6, 600);
}

TEST(Random, IntRangeReturnsMinWithoutDrawingWhenEmpty) {
  Random rng(21), reference(21);
  EXPECT_EQ(rng.Range(4, 4), 4);
  EXPECT_EQ(rng.Range(9, 3), 9);
  // Equal next outputs show that neither empty range used up a draw, so such calls don't shift
  // later values.
  EXPECT_EQ(rng.NextUInt32(), reference.NextUInt32());
}

TEST(Random, IntRangeSurvivesTheWholeIntSpan) {
  Random rng(2);
  bool negative = false, positive = false;
  for (int i = 0; i < 200; ++i) {
    // The span is 2^32 - 1, which doesn't fit an int, so computing max - min in signed arithmetic
    // would overflow.
    int v = rng.Range(INT_MIN, INT_MAX);
    ASSERT_LT(v, INT_MAX);
    negative |= v < 0;
    positive |= v > 0;
  }
  EXPECT_TRUE(negative);
  EXPECT_TRUE(positive);
}

TEST(Random, UnitSpherePointsLieWithinRadiusOneAndFillIt) {
  Random rng(17);
  float maxLen = 0;
  int outerShell = 0;
  Vec3 mean{};
  constexpr int kDraws = 5000;
  for (int i = 0; i < kDraws; ++i) {
    Vec3 p = rng.InsideUnitSphere();
    ASSERT_LE(p.SqrLength(), 1.0f);
    maxLen = std::max(maxLen, p.Length());
    outerShell += p.Length() > 0.8f;  // about half the volume: 1 - 0.8^3 = 0.488
    mean += p * (1.0f / kDraws);
  }
  EXPECT_GT(maxLen, 0.95f);
  // Points must be even by volume: a radius drawn evenly from 0 to 1 would put just 0.2 of them
  // beyond 0.8.
  EXPECT_NEAR(outerShell / static_cast<double>(kDraws), 0.488, 0.04);
  EXPECT_LT(mean.Length(), 0.05f);
}

TEST(Random, UnitCirclePointsLieWithinRadiusOneAndFillIt) {
  Random rng(19);
  int outerRing = 0;
  constexpr int kDraws = 5000;
  for (int i = 0; i < kDraws; ++i) {
    Vec2 p = rng.InsideUnitCircle();
    ASSERT_LE(p.SqrLength(), 1.0f);
    outerRing += p.Length() > 0.5f;  // three quarters of the area
  }
  // Even by area means 1 - 0.5^2 = 0.75; an evenly drawn radius would give 0.5.
  EXPECT_NEAR(outerRing / static_cast<double>(kDraws), 0.75, 0.03);
}

}  // namespace
}  // namespace isle
