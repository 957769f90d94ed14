/*
 * Pins down the angle, easing, arithmetic and chance helpers with tables of inputs and expected
 * results. Angles are degrees wrapped into the range from 0 up to but not including 360, and the
 * turning helpers build on that wrapping. The chance checks use seeded generators, so they give
 * the same outcome on each run.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "frame/base/GameMaths.h"
#include "platform/services/Random.h"

namespace isle {
namespace {

// In degrees. Neighbouring floats near 720 are about 0.00006 apart, so wrapping costs some
// precision, and this leaves ample room for it.
constexpr float kAngleTolerance = 1e-3f;

TEST(GameMaths, NormalizeDegreeWrapsIntoZeroTo360) {
  struct Case {
    float in, out;
  };
  const Case cases[] = {
      {-30, 330}, {720, 0}, {-720, 0}, {0, 0},      {359.5f, 359.5f}, {360, 0},
      {-360, 0},  {725, 5}, {-1, 359}, {-725, 355}, {180, 180},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(GameMaths::NormalizeDegree(c.in), c.out, kAngleTolerance) << c.in;
  }
}

// Adding 360 to a tiny negative angle rounds to exactly 360 in float, because the values just
// below 360 are about 0.00003 apart. The result has to stay below 360 even then, so callers can
// rely on the half-open range.
TEST(GameMaths, NormalizeDegreeNeverReturns360) {
  for (float tiny : {-1e-6f, -1e-10f, -1e-30f}) {
    float r = GameMaths::NormalizeDegree(tiny);
    EXPECT_GE(r, 0.0f) << tiny;
    EXPECT_LT(r, 360.0f) << tiny;
  }
}

TEST(GameMaths, DirectDegreeTurnsTheShortWayWithoutOvershooting) {
  struct Case {
    float start, target, step, expected;
  };
  // In the last row the direct difference is 200, so the short turn is 160 downwards. The step
  // exceeds that whether taken as 1000 or wrapped to 280, and the result stops at 300.
  const Case cases[] = {
      {350, 10, 5, 355},     // across 0, increasing
      {350, 10, 50, 10},     // the step is larger than the turn: stop at the target
      {10, 350, 5, 5},       // across 0, decreasing
      {0, 180, 10, 10},      // exactly opposite from below: increasing
      {180, 0, 10, 170},     // exactly opposite from above: decreasing
      {90, 90, 30, 90},      // already there
      {10, 20, 100, 20},     // never past the target going up
      {20, 10, 100, 10},     // never past the target going down
      {0, 90, 0, 0},         // a zero step stays
      {0, 90, -350, 10},     // a negative step counts as its normalised value (10)
      {0, 90, -300, 60},     // (60)
      {-10, 370, 5, 355},    // inputs are normalised first: 350 toward 10, up across 0
      {720, -90, 45, 315},   // 0 toward 270: the short way is down through 360
      {100, 300, 1000, 300}, // 200 apart: the short way is down, and the step clamps
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(GameMaths::DirectDegree(c.start, c.target, c.step), c.expected, kAngleTolerance)
        << c.start << " -> " << c.target << " by " << c.step;
  }
}

// From 300 up through 0 to 40 is 100 degrees: fourteen steps cover 98, the fifteenth is cut to the
// last 2, and the other five must leave the angle alone. Comparing the distance before and after
// each step catches overshooting or swinging around the target.
TEST(GameMaths, DirectDegreeRepeatedStepsConvergeAndStay) {
  float angle = 300;
  for (int i = 0; i < 20; ++i) {
    float before = GameMaths::DeltaAngleNoSign(angle, 40);
    angle = GameMaths::DirectDegree(angle, 40, 7);
    float after = GameMaths::DeltaAngleNoSign(angle, 40);
    EXPECT_LE(after, before + kAngleTolerance);
  }
  EXPECT_NEAR(angle, 40, kAngleTolerance);  // 100 degrees of turn in 7-degree steps
}

// The result lies between 0 and 180 and carries no direction. For 100 and 290 the difference is
// 190, so the turn the other way, 170, is the answer.
TEST(GameMaths, DeltaAngleNoSignIsTheShortestTurn) {
  struct Case {
    float a, b, expected;
  };
  const Case cases[] = {
      {0, 0, 0},     {10, 350, 20},  {350, 10, 20},  {0, 180, 180},
      {90, 270, 180}, {-30, 30, 60}, {720, 45, 45},  {100, 290, 170},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(GameMaths::DeltaAngleNoSign(c.a, c.b), c.expected, kAngleTolerance)
        << c.a << " vs " << c.b;
  }
}

// Degrees grow clockwise from +y, so x is the sine of the angle and y the cosine, unlike the usual
// mathematical convention that starts at +x.
TEST(GameMaths, VectorsAndDegreesUseTheCompassConvention) {
  struct Case {
    Vec2 v;
    float degree;
  };
  const Case cases[] = {
      {{1, 0}, 90}, {{0, -1}, 180}, {{-1, 0}, 270}, {{0, 1}, 0}, {{1, 1}, 45}, {{-1, 1}, 315},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(GameMaths::Vector2ToDegree(c.v), c.degree, kAngleTolerance)
        << c.v.x << "," << c.v.y;
    Vec2 back = GameMaths::DegreeToVector2(c.degree);
    // The angle keeps no length, so the way back can only give the unit vector: (1, 1) returns as
    // about (0.707, 0.707).
    Vec2 unit = c.v.Normalized();
    EXPECT_NEAR(back.x, unit.x, 1e-5f) << c.degree;
    EXPECT_NEAR(back.y, unit.y, 1e-5f) << c.degree;
  }
  Vec2 r = GameMaths::RadianToVector2(3.1415927f / 2);
  EXPECT_NEAR(r.x, 1, 1e-6f);
  EXPECT_NEAR(r.y, 0, 1e-6f);
}

// The heading is that of second minus first: (5, 3) - (2, 3) = (3, 0), which points to 90.
// Swapping the arguments turns it by 180.
TEST(GameMaths, DegreeBetweenVectorsIsTheHeadingFromFirstToSecond) {
  EXPECT_NEAR(GameMaths::DegreeBetweenVectors({2, 3}, {5, 3}), 90, kAngleTolerance);
  EXPECT_NEAR(GameMaths::DegreeBetweenVectors({5, 3}, {2, 3}), 270, kAngleTolerance);
  EXPECT_NEAR(GameMaths::DegreeBetweenVectors({1, 1}, {1, -4}), 180, kAngleTolerance);
  EXPECT_NEAR(GameMaths::DegreeBetweenVectors({-1, -1}, {0, 0}), 45, kAngleTolerance);
}

TEST(GameMaths, SmoothNumbersHaveTheirShapes) {
  struct Case {
    float (*f)(float);
    const char* name;
    float n, expected;
  };
  // The Hill values fit 4n(1 - n), as in 4 * 0.25 * 0.75 = 0.75. HighPlane fits four times that,
  // capped at 1: 16 * 0.05 * 0.95 = 0.76, so it climbs quickly and stays flat in between. Rise2
  // fits 1 - (1 - n)², fast at first, while Rise1 is a sine that starts and ends slowly.
  const Case cases[] = {
      {GameMaths::HighPlaneSmoothNumber, "HighPlane", 0.5f, 1},
      {GameMaths::HighPlaneSmoothNumber, "HighPlane", 0, 0},
      {GameMaths::HighPlaneSmoothNumber, "HighPlane", 1, 0},
      {GameMaths::HighPlaneSmoothNumber, "HighPlane", 0.9f, 1},     // 0.9 * 1.6 = 1.44, capped
      {GameMaths::HighPlaneSmoothNumber, "HighPlane", 0.05f, 0.76f},
      {GameMaths::HillSmoothNumber, "Hill", 0.5f, 1},
      {GameMaths::HillSmoothNumber, "Hill", 0, 0},
      {GameMaths::HillSmoothNumber, "Hill", 1, 0},
      {GameMaths::HillSmoothNumber, "Hill", 0.25f, 0.75f},
      {GameMaths::RiseSmoothNumber2, "Rise2", 0, 0},
      {GameMaths::RiseSmoothNumber2, "Rise2", 1, 1},
      {GameMaths::RiseSmoothNumber2, "Rise2", 0.5f, 0.75f},
      {GameMaths::RiseSmoothNumber1, "Rise1", 0, 0},
      {GameMaths::RiseSmoothNumber1, "Rise1", 0.25f, 0.146411f},
      {GameMaths::RiseSmoothNumber1, "Rise1", 0.5f, 0.49975f},
      {GameMaths::RiseSmoothNumber1, "Rise1", 1, 1},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(c.f(c.n), c.expected, 1e-5f) << c.name << "(" << c.n << ")";
  }
}

TEST(GameMaths, RiseSmoothNumber1UsesItsRoundedConstants) {
  // sin(0.5 * 3.14 - 1.5705) = sin(-0.0005): a hair below one half, not exactly 0.5.
  float mid = GameMaths::RiseSmoothNumber1(0.5f);
  EXPECT_LT(mid, 0.5f);
  // An exact half would miss this value by 0.00025, far more than the tolerance, so replacing the
  // constants with a precise pi fails here.
  EXPECT_NEAR(mid, (std::sin(-0.0005f) + 1) * 0.5f, 1e-6f);
}

TEST(GameMaths, MathOperationAppliesEachOperation) {
  struct Case {
    float a, b;
    GameMathOperationType op;
    float expected;
  };
  const Case cases[] = {
      {6, 3, GameMathOperationType::Add, 9},
      {6, 3, GameMathOperationType::Subtract, 3},
      {6, 3, GameMathOperationType::Multiply, 18},
      {6, 3, GameMathOperationType::Divide, 2},
      {6, 3, static_cast<GameMathOperationType>(7), 9},   // unknown operations add
      {6, 3, static_cast<GameMathOperationType>(-1), 9},
      {-2, 0.5f, GameMathOperationType::Divide, -4},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(GameMaths::MathOperation(c.a, c.b, c.op), c.expected)
        << c.a << " op " << static_cast<int>(c.op) << " " << c.b;
  }
  // Division by zero follows the floating-point rules and gives infinity, not an error or a
  // fallback value.
  EXPECT_TRUE(std::isinf(GameMaths::MathOperation(1, 0, GameMathOperationType::Divide)));
  EXPECT_EQ(GameMaths::Subtract(1, 4), -3);
  EXPECT_EQ(GameMaths::Multiply(-2, 4), -8);
}

TEST(GameMaths, OperationTypeIsDescribed) {
  // The count comes from the enum's description, so adding an operation means updating this test
  // too.
  EXPECT_EQ(EnumCount<GameMathOperationType>(), 4u);
  EXPECT_EQ(EnumName(GameMathOperationType::Divide), "Divide");
}

TEST(GameMaths, CheckRandomPassesWhenTheRollExceedsTheValue) {
  struct Case {
    float value;
    double expectedRate;
  };
  // The value is the percentage that fails: a roll from 0 to 100 must exceed it, so 30 passes
  // about 70% of the time. Values below 0 always pass and values above 100 never do.
  const Case cases[] = {{-1, 1.0}, {0, 1.0}, {30, 0.7}, {75, 0.25}, {100, 0.0}, {150, 0.0}};
  constexpr int kRolls = 20000;
  for (const Case& c : cases) {
    Random rng(1234);
    int passed = 0;
    for (int i = 0; i < kRolls; ++i) passed += GameMaths::CheckRandom(c.value, rng);
    // With 20000 rolls the standard deviation of the rate is about 0.003, so 0.015 is a wide
    // margin.
    EXPECT_NEAR(passed / static_cast<double>(kRolls), c.expectedRate, 0.015) << c.value;
  }
}

// Three generators with one seed yield the same sequence. They stay in step over 50 rounds only if
// each check draws exactly one number from the generator it is given.
TEST(GameMaths, CheckRandomFollowsItsRandomSource) {
  Random a(77), b(77), roll(77);
  for (int i = 0; i < 50; ++i) {
    bool expected = roll.Range(0.0f, 100.0f) > 40;
    EXPECT_EQ(GameMaths::CheckRandom(40, a), expected);
    EXPECT_EQ(GameMaths::CheckRandom(40, b), expected);
  }
}

}  // namespace
}  // namespace isle
