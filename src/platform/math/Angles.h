// Pi and the degree/radian factors: the one definition the runtime and the game use. Each is the
// value the code has always computed with (bit for bit), so seeded runs stay the same: float
// code takes the float constants, the audio synthesis (double) takes kPiD.
#pragma once

#include <numbers>

namespace isle {

/// Pi in single precision: the float nearest to pi (0x40490FDB).
inline constexpr float kPi = std::numbers::pi_v<float>;
/// Pi in double precision, for code that computes in double.
inline constexpr double kPiD = std::numbers::pi;
/// Radians per degree in single precision: the float nearest to pi / 180 (0x3C8EFA35).
inline constexpr float kDegToRad = float(std::numbers::pi / 180);
/// Degrees per radian in single precision: the float nearest to 180 / pi (0x42652EE1); not the
/// same as 180.0f / kPi, which rounds one step lower.
inline constexpr float kRadToDeg = float(180 / std::numbers::pi);

}  // namespace isle
