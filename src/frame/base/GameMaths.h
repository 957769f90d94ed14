// Small angle, easing and arithmetic helpers shared by the game's subsystems.
//
// Angles are in degrees unless a name says radians. The game's heading convention is the
// compass one on the ground plane: 0 degrees points along +y of a Vec2 (world +z), 90 along +x,
// and angles grow clockwise seen from above; so a direction is (sin, cos) of its angle, not
// (cos, sin). Everything is single precision and stateless.
#pragma once

#include "platform/data/Enum.h"
#include "platform/math/Vector.h"

namespace isle {

class Random;

/// The operation MathOperation applies; stored in data as its integer.
enum class GameMathOperationType { Add = 0, Subtract = 1, Multiply = 2, Divide = 3 };
ISLE_ENUM(GameMathOperationType, Add, Subtract, Multiply, Divide)

class GameMaths {
 public:
  GameMaths() = delete;

  /// Unit direction of a heading in radians: (sin radian, cos radian).
  static Vec2 RadianToVector2(float radian);
  /// Unit direction of a heading in degrees: (sin, cos) of degree * kDegToRad.
  static Vec2 DegreeToVector2(float degree);
  /// Heading of a direction in degrees, in [0, 360): atan2(x, y) converted and normalised.
  /// The zero vector gives 0.
  static float Vector2ToDegree(Vec2 vector);
  /// Heading from point v1 toward point v2 in degrees, in [0, 360).
  static float DegreeBetweenVectors(Vec2 v1, Vec2 v2);

  /// Wraps any angle into [0, 360) (negative angles count back from 360).
  static float NormalizeDegree(float degree);

  /// Turns `startDegree` toward `targetDegree` the short way round by at most `degreeValue`
  /// degrees, never past the target; the result is normalised. A negative `degreeValue` is
  /// replaced by its normalised value (so -350 steps by 10). When the two are exactly opposite,
  /// the turn goes the way that does not cross 0/360.
  static float DirectDegree(float startDegree, float targetDegree, float degreeValue);

  /// Size of the shortest turn between two angles, in [0, 180].
  static float DeltaAngleNoSign(float degree1, float degree2);

  /// A percent roll: true when a number drawn uniformly in [0, 100] from `random` exceeds
  /// `value`. So value 0 is (almost) always true, 100 never, and 30 is true 70% of the time.
  /// Draws once from `random`.
  static bool CheckRandom(float value, Random& random);

  /// Easing curves over a normalised time n, meant for n in [0, 1].
  /// Sine ease-in-out: (sin(n * 3.14 - 1.5705) + 1) * 0.5; about 0 at 0 and 1 at 1.
  static float RiseSmoothNumber1(float number);
  /// Quadratic ease-out: (2 - n) * n; 0 at 0, 1 at 1.
  static float RiseSmoothNumber2(float number);
  /// Up and back down: (4 - 4n) * n; 0 at 0 and 1, peak 1 at 0.5.
  static float HillSmoothNumber(float number);
  /// Fast rise to a flat top and fast fall: min(n * (16 - 16n), 1); 1 over [~0.07, ~0.93].
  static float HighPlaneSmoothNumber(float number);

  /// Applies `operation` to the two values. Division does not guard against zero (IEEE
  /// results: inf or NaN). A value outside the enumeration adds.
  static float MathOperation(float value1, float value2, GameMathOperationType operation);
  static float Add(float value1, float value2) { return value1 + value2; }
  static float Subtract(float value1, float value2) { return value1 - value2; }
  static float Multiply(float value1, float value2) { return value1 * value2; }
  static float Divide(float value1, float value2) { return value1 / value2; }
};

}  // namespace isle
