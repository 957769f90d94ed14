/*
 * Checks how curves and colour gradients turn a time into a value, with expected numbers worked
 * out by hand. Each case builds its keys directly or through a factory, calls Evaluate at chosen
 * times and compares the result. Curve keys are written as time, value, arriving tangent, leaving
 * tangent; gradient keys put the colour or alpha first and the time second. The last case reads
 * both types from JSON and evaluates what was read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/services/Curve.h"

namespace isle {
namespace {

// The four checks are non-fatal, so one bad sample reports each wrong channel. A failure points
// into this helper, so the label is what identifies the sample.
void ExpectColorNear(Color actual, Color expected, const char* what) {
  EXPECT_NEAR(actual.r, expected.r, 1e-5f) << what;
  EXPECT_NEAR(actual.g, expected.g, 1e-5f) << what;
  EXPECT_NEAR(actual.b, expected.b, 1e-5f) << what;
  EXPECT_NEAR(actual.a, expected.a, 1e-5f) << what;
}

// A curve with uneven spacing, non-zero tangents and a dip, so that every key is interior to a
// different kind of segment.
AnimationCurve Bumpy() {
  AnimationCurve c;
  c.keys = {{0, 1, 0, 2}, {0.5f, 3, -1, 4}, {2, -2, 0.5f, 0}, {3, 0.25f, 1, 1}};
  return c;
}

TEST(AnimationCurve, HitsEveryKeyValueExactly) {
  AnimationCurve c = Bumpy();
  for (const Keyframe& k : c.keys) EXPECT_EQ(c.Evaluate(k.time), k.value) << "t=" << k.time;
}

TEST(AnimationCurve, ClampsOutsideItsKeys) {
  AnimationCurve c = Bumpy();
  struct Case {
    float t, expected;
  };
  // The last key leaves with slope 1, yet 3.001 must still give 0.25: tangents do not extend the
  // curve past its ends.
  const Case cases[] = {{-1, 1}, {-1000, 1}, {3.001f, 0.25f}, {1e9f, 0.25f}};
  for (const Case& k : cases) EXPECT_EQ(c.Evaluate(k.t), k.expected) << "t=" << k.t;
  // NaN compares false with every key time, so it needs a defined answer: the first key's value,
  // 1.
  EXPECT_EQ(c.Evaluate(std::numeric_limits<float>::quiet_NaN()), 1);
}

TEST(AnimationCurve, LinearFollowsItsLine) {
  AnimationCurve c = AnimationCurve::Linear(1, 10, 3, 20);
  struct Case {
    float t, expected;
  };
  // The slope is (20 - 10) / (3 - 1) = 5, so t = 2.75 gives 10 + 1.75 * 5 = 18.75. Times 0 and 4
  // lie outside and take the end values.
  const Case cases[] = {{1, 10}, {2, 15}, {1.5f, 12.5f}, {2.75f, 18.75f}, {3, 20}, {0, 10}, {4, 20}};
  for (const Case& k : cases) EXPECT_NEAR(c.Evaluate(k.t), k.expected, 1e-5f) << "t=" << k.t;
}

TEST(AnimationCurve, LinearWithEqualTimesDoesNotDivideByZero) {
  AnimationCurve c = AnimationCurve::Linear(2, 5, 2, 9);
  // The slope would be 4 / 0 here, so the tangent has to fall back to 0. At the shared time itself
  // either value would pass; later times must give the second, 9.
  EXPECT_EQ(c.keys[0].outTangent, 0);
  EXPECT_FALSE(std::isnan(c.Evaluate(2)));
  EXPECT_EQ(c.Evaluate(3), 9);
}

TEST(AnimationCurve, ConstantIsFlat) {
  AnimationCurve c = AnimationCurve::Constant(0, 1, 4.5f);
  for (float t : {-1.0f, 0.0f, 0.3f, 0.99f, 2.0f}) EXPECT_EQ(c.Evaluate(t), 4.5f) << "t=" << t;
}

TEST(AnimationCurve, EaseInOutIsSymmetricFlatEndedAndMonotonic) {
  AnimationCurve c = AnimationCurve::EaseInOut(0, 0, 2, 1);
  EXPECT_NEAR(c.Evaluate(1), 0.5f, 1e-6f);
  // Smoothstep: 3s^2 - 2s^3 at s = 0.25 is 0.15625, slower than the straight line's 0.25.
  EXPECT_NEAR(c.Evaluate(0.5f), 0.15625f, 1e-6f);
  // Time 1.5 mirrors 0.5 around the midpoint, so the two results must add up to 1.
  EXPECT_NEAR(c.Evaluate(1.5f), 1 - 0.15625f, 1e-6f);
  // Starts below the curve's lowest value, 0, so the first sample passes.
  float previous = -1;
  for (int i = 0; i <= 40; ++i) {
    float v = c.Evaluate(i * 0.05f);
    EXPECT_GE(v, previous);
    previous = v;
  }
}

TEST(AnimationCurve, TangentsShapeTheSegment) {
  // Both values 0, so only the leaving tangent (slope 4) contributes.
  AnimationCurve c;
  c.keys = {{0, 0, 0, 4}, {1, 0, 0, 0}};
  // h10(0.5) = 0.125, so 4 * 0.125 = 0.5.
  EXPECT_NEAR(c.Evaluate(0.5f), 0.5f, 1e-6f);
  // With dt = 2 the same slopes produce twice the bulge.
  c.keys[1].time = 2;
  // Time 1 is again the middle of the segment, and the tangent term scales with its length: 0.125
  // * 2 * 4 = 1.
  EXPECT_NEAR(c.Evaluate(1), 1.0f, 1e-6f);
}

TEST(AnimationCurve, InfiniteTangentMakesAStep) {
  const float inf = std::numeric_limits<float>::infinity();
  AnimationCurve c;
  // The first segment has the infinity on its leaving side, the second on its arriving side.
  // Either one must hold the left key's value until the next key's time is reached.
  c.keys = {{0, 1, 0, inf}, {1, 5, 0, 0}, {2, 7, inf, 0}};
  EXPECT_EQ(c.Evaluate(0.5f), 1);
  EXPECT_EQ(c.Evaluate(0.999f), 1);
  EXPECT_EQ(c.Evaluate(1), 5);
  EXPECT_EQ(c.Evaluate(1.5f), 5);
  EXPECT_EQ(c.Evaluate(2), 7);
}

TEST(AnimationCurve, EmptyAndSingleKeyCurves) {
  AnimationCurve empty;
  EXPECT_EQ(empty.Evaluate(0.5f), 0);
  AnimationCurve one;
  one.keys = {{3, 8, 1, 1}};
  EXPECT_EQ(one.Evaluate(-10), 8);
  EXPECT_EQ(one.Evaluate(3), 8);
  EXPECT_EQ(one.Evaluate(10), 8);
}

TEST(AnimationCurve, SortKeysRepairsOutOfOrderData) {
  AnimationCurve c;
  c.keys = {{2, 20, 10, 10}, {0, 0, 10, 10}, {1, 10, 10, 10}};
  c.SortKeys();
  ASSERT_EQ(c.keys.size(), 3u);
  EXPECT_EQ(c.keys[0].time, 0);
  EXPECT_EQ(c.keys[2].time, 2);
  EXPECT_NEAR(c.Evaluate(1.5f), 15, 1e-5f);
}

TEST(AnimationCurve, UnsortedKeysStillGiveFiniteValues) {
  AnimationCurve c;
  c.keys = {{1, 1, 0, 0}, {5, 2, 0, 0}, {2, 3, 0, 0}, {4, 4, 0, 0}};
  // Unsorted keys have no agreed shape, so just finiteness is required, from before the smallest
  // time to past the largest.
  for (float t = -1; t < 7; t += 0.25f) EXPECT_TRUE(std::isfinite(c.Evaluate(t))) << t;
}

TEST(Gradient, BlendsColourAndAlphaSeparately) {
  Gradient g;
  g.colorKeys = {{Color(1, 0, 0), 0}, {Color(0, 0, 1), 1}};
  g.alphaKeys = {{1, 0}, {0, 0.5f}};
  ExpectColorNear(g.Evaluate(0), Color(1, 0, 0, 1), "t=0");
  // Alpha runs from 1 to 0 over half the time colour takes, so at 0.25 colour is a quarter of the
  // way and alpha is halfway.
  ExpectColorNear(g.Evaluate(0.25f), Color(0.75f, 0, 0.25f, 0.5f), "t=0.25");
  ExpectColorNear(g.Evaluate(0.5f), Color(0.5f, 0, 0.5f, 0), "t=0.5");
  ExpectColorNear(g.Evaluate(1), Color(0, 0, 1, 0), "t=1");
}

TEST(Gradient, BlendsBetweenTheRightPairOfSeveralKeys) {
  Gradient g;
  g.colorKeys = {{Color(0, 0, 0), 0}, {Color(1, 1, 1), 0.2f}, {Color(1, 0, 0), 0.6f},
                 {Color(0, 1, 0), 1}};
  ExpectColorNear(g.Evaluate(0.1f), Color(0.5f, 0.5f, 0.5f, 1), "t=0.1");
  ExpectColorNear(g.Evaluate(0.2f), Color(1, 1, 1, 1), "t=0.2");
  // Between the keys at 0.2 and 0.6 this is (0.5 - 0.2) / 0.4 = 0.75 of the way from white to red,
  // leaving 0.25 of green and blue.
  ExpectColorNear(g.Evaluate(0.5f), Color(1, 0.25f, 0.25f, 1), "t=0.5");
  ExpectColorNear(g.Evaluate(0.8f), Color(0.5f, 0.5f, 0, 1), "t=0.8");
}

TEST(Gradient, ClampsOutsideItsKeysAndIgnoresKeyColourAlpha) {
  Gradient g;
  // The colours carry alpha 0 so that any use of it would show up against the expected 0.25 and
  // 0.75.
  g.colorKeys = {{Color(0.2f, 0.4f, 0.6f, 0.0f), 0.3f}, {Color(1, 1, 1, 0.0f), 0.7f}};
  g.alphaKeys = {{0.25f, 0.4f}, {0.75f, 0.6f}};
  ExpectColorNear(g.Evaluate(0), Color(0.2f, 0.4f, 0.6f, 0.25f), "before");
  ExpectColorNear(g.Evaluate(1), Color(1, 1, 1, 0.75f), "after");
}

TEST(Gradient, EmptyKeyListsDefaultToOpaqueWhite) {
  Gradient g;
  ExpectColorNear(g.Evaluate(0.5f), Color(1, 1, 1, 1), "empty");
  g.alphaKeys = {{0.5f, 0}};
  ExpectColorNear(g.Evaluate(0.5f), Color(1, 1, 1, 0.5f), "alpha only");
}

TEST(Gradient, SortKeysOrdersBothLists) {
  Gradient g;
  g.colorKeys = {{Color(0, 0, 1), 1}, {Color(1, 0, 0), 0}};
  g.alphaKeys = {{0, 1}, {1, 0}};
  g.SortKeys();
  ExpectColorNear(g.Evaluate(0.5f), Color(0.5f, 0, 0.5f, 0.5f), "mid");
  EXPECT_EQ(g.colorKeys[0].time, 0);
  EXPECT_EQ(g.alphaKeys[0].time, 0);
}

}  // namespace
}  // namespace isle

#include "platform/data/JsonRecord.h"

namespace isle {
namespace {

TEST(CurveData, CurvesAndGradientsReadFromLevelData) {
  JsonReadContext ctx(ReadMode::Strict, "curve.json");
  // The first key leaves out both tangents, and strict mode must still accept it.
  auto curve = FromJson<AnimationCurve>(
      R"({"keys": [{"time": 0, "value": 1}, {"time": 1, "value": 3, "inTangent": 2}]})", ctx);
  ASSERT_TRUE(curve) << ctx.errors.front();
  EXPECT_FLOAT_EQ(curve->Evaluate(1), 3);
  auto g = FromJson<Gradient>(
      R"({"colorKeys": [{"color": {"r": 1, "g": 0, "b": 0, "a": 1}, "time": 0}], "alphaKeys": []})", ctx);
  ASSERT_TRUE(g);
  EXPECT_FLOAT_EQ(g->Evaluate(0.5f).r, 1);
}

}  // namespace
}  // namespace isle
