/*
 * Converts between headings and directions, steps and compares angles, and shapes progress values.
 * Angles that are returned or compared go through NormalizeDegree first, and the branches of
 * DirectDegree and DeltaAngleNoSign depend on the [0, 360) range it gives. CheckRandom alone
 * changes outside state, by advancing the generator passed in.
 */
#include "frame/base/GameMaths.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Angles.h"
#include "platform/services/Random.h"

namespace isle {

namespace {
}  // namespace

Vec2 GameMaths::RadianToVector2(float radian) { return {std::sin(radian), std::cos(radian)}; }

Vec2 GameMaths::DegreeToVector2(float degree) {
  float r = degree * kDegToRad;
  return {std::sin(r), std::cos(r)};
}

float GameMaths::Vector2ToDegree(Vec2 vector) {
  // x comes first, the reverse of the usual atan2(y, x), so +y is 0 and angles grow clockwise:
  // (-1, 0) gives -90, then 270.
  return NormalizeDegree(std::atan2(vector.x, vector.y) / kPi * 180.0f);
}

float GameMaths::DegreeBetweenVectors(Vec2 v1, Vec2 v2) {
  return NormalizeDegree(std::atan2(v2.x - v1.x, v2.y - v1.y) / kPi * 180.0f);
}

float GameMaths::NormalizeDegree(float degree) {
  float d = std::fmod(degree, 360.0f);  // keeps the dividend's sign: (-360, 360)
  while (d < 0.0f) d += 360.0f;
  // A tiny negative remainder plus 360 rounds to 360 in single precision; keep [0, 360).
  return d >= 360.0f ? 0.0f : d;
}

float GameMaths::DirectDegree(float startDegree, float targetDegree, float degreeValue) {
  float a = NormalizeDegree(startDegree);
  float b = NormalizeDegree(targetDegree);
  if (degreeValue < 0.0f) degreeValue = NormalizeDegree(degreeValue);

  float sign = 1.0f;
  float left = 0.0f;  // the size of the short turn still to go
  if (b > a) {
    float d = b - a;
    if (d > 180.0f) {
      sign = -1.0f;
      left = a + (360.0f - b);
    } else {
      sign = 1.0f;
      left = d;
    }
  } else if (b < a) {
    float d = a - b;
    // Crossing 0/360 is shorter here: from 350 to 10, d is 340, so left = 10 + 10 = 20 going up; a
    // step of 15 reaches 365, which wraps to 5.
    if (d > 180.0f) {
      sign = 1.0f;
      left = (360.0f - a) + b;
    } else {
      sign = -1.0f;
      left = d;
    }
  }
  // The cap stops the turn exactly on the target; equal angles leave left at 0, so nothing moves.
  float step = std::min(degreeValue, left);
  return NormalizeDegree(a + sign * step);
}

float GameMaths::DeltaAngleNoSign(float degree1, float degree2) {
  float d = NormalizeDegree(degree2 - degree1);
  // Folds the long way round into the short one: 10 and 350 differ by 340, which becomes -20 and
  // returns as 20.
  if (d > 180.0f) d -= 360.0f;
  return std::fabs(d);
}

bool GameMaths::CheckRandom(float value, Random& random) {
  return random.Range(0.0f, 100.0f) > value;
}

float GameMaths::RiseSmoothNumber1(float number) {
  return (std::sin(number * 3.14f - 1.5705f) + 1.0f) * 0.5f;
}

float GameMaths::RiseSmoothNumber2(float number) { return (2.0f - number) * number; }

float GameMaths::HillSmoothNumber(float number) { return (4.0f - 4.0f * number) * number; }

float GameMaths::HighPlaneSmoothNumber(float number) {
  // Uncapped, the parabola would peak at 4 for 0.5. Only the top is limited, so inputs outside [0,
  // 1] give negative results.
  return std::min(number * (16.0f - 16.0f * number), 1.0f);
}

float GameMaths::MathOperation(float value1, float value2, GameMathOperationType operation) {
  switch (operation) {
    case GameMathOperationType::Subtract: return Subtract(value1, value2);
    case GameMathOperationType::Multiply: return Multiply(value1, value2);
    case GameMathOperationType::Divide: return Divide(value1, value2);
    case GameMathOperationType::Add:
    default: return Add(value1, value2);
  }
}

}  // namespace isle
