// Rotations as unit quaternions and 4x4 affine matrices (column-major, column vectors).
// Euler angles are in degrees, applied Z, then X, then Y (yaw last), the usual order for a
// y-up world where yaw turns about +y.
#pragma once

#include "platform/math/Vector.h"

namespace isle {

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;

  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr bool operator==(const Quat&) const = default;

  static constexpr Quat Identity() { return {}; }
  static Quat AngleAxis(float degrees, Vec3 axis);
  static Quat Euler(Vec3 degrees);
  static Quat Euler(float x, float y, float z) { return Euler(Vec3{x, y, z}); }
  /// Rotation that turns +z toward `forward` with +y as near to `up` as possible.
  static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
  static Quat Slerp(Quat a, Quat b, float t);
  static float Angle(Quat a, Quat b);

  Quat operator*(Quat o) const;
  Vec3 operator*(Vec3 v) const;
  Quat Inverse() const { return {-x, -y, -z, w}; }
  Quat Normalized() const;
  /// Euler angles in degrees, each in [0, 360).
  Vec3 EulerAngles() const;
};

struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Mat4 Identity() { return {}; }
  static Mat4 TRS(Vec3 t, Quat r, Vec3 s);
  static Mat4 Perspective(float fovYDegrees, float aspect, float nearZ, float farZ);
  static Mat4 LookAt(Vec3 eye, Vec3 target, Vec3 up);
  static Mat4 Ortho(float left, float right, float bottom, float top, float nearZ, float farZ);

  Mat4 operator*(const Mat4& o) const;
  Vec3 MultiplyPoint(Vec3 p) const;
  Vec3 MultiplyVector(Vec3 v) const;
  /// Homogeneous transform, returning w in `outW`.
  Vec3 MultiplyPointW(Vec3 p, float& outW) const;
  Mat4 Inverse() const;
  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }
};

}  // namespace isle
