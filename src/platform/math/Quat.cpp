/*
 * Rotation and matrix arithmetic for placing objects and viewing them. Quaternions are built from
 * an axis, Euler angles or a view direction, combined by multiplication, and turned into a matrix
 * by `TRS`. Matrices are stored column by column, element (row, column) at m[column * 4 + row],
 * with the translation in m[12] to m[14]. In products of either kind the right-hand operand acts
 * first. Rotating a vector and `TRS` both assume a unit quaternion, which is why the builders
 * normalise their results or start from a normalised axis.
 */
#include "platform/math/Quat.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Angles.h"

namespace isle {

namespace {
// Into [0, 360). A zero angle comes out as +0: asin and atan2 give -0 for a -0 argument, which
// one of a rotation's two quaternions produces and the other does not, and -0 would make the
// same rotation read (and be saved) differently depending on how it was last set.
float Wrap360(float d) {
  // `fmod` keeps the sign, so -370 becomes -10 here and 350 after the loop.
  d = std::fmod(d, 360.0f);
  while (d < 0) d += 360.0f;
  // A tiny negative angle plus 360 can round to exactly 360, which must read as 0.
  if (d >= 360.0f) d -= 360.0f;
  return d == 0.0f ? 0.0f : d;
}
}  // namespace

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  Vec3 n = axis.Normalized();
  // A quaternion holds half the angle: a turn of 90 degrees stores the sine and cosine of 45.
  float h = degrees * kDegToRad * 0.5f;
  float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quat Quat::Euler(Vec3 d) {
  // Applied to a vector: first about z, then x, then y.
  Quat qx = AngleAxis(d.x, Vec3::Right());
  Quat qy = AngleAxis(d.y, Vec3::Up());
  Quat qz = AngleAxis(d.z, Vec3::Forward());
  return (qy * qx * qz).Normalized();
}

Quat Quat::operator*(Quat o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::operator*(Vec3 v) const {
  // Expands q * v * conjugate(q) into two cross products. For 90 degrees about y, u is (0, 0.707,
  // 0) and w is 0.707; the vector (0, 0, 1) gives t = (1.414, 0, 0) and ends as (1, 0, 0).
  Vec3 u{x, y, z};
  Vec3 t = Vec3::Cross(u, v) * 2.0f;
  return v + t * w + Vec3::Cross(u, t);
}

Quat Quat::Normalized() const {
  float l = std::sqrt(x * x + y * y + z * z + w * w);
  // A length near zero has no direction to keep, so the result is no rotation instead of a
  // division by zero.
  if (l < 1e-8f) return Identity();
  return {x / l, y / l, z / l, w / l};
}

Vec3 Quat::EulerAngles() const {
  // Inverse of Euler(): R = Ry * Rx * Rz.
  float sinX = 2.0f * (w * x - y * z);
  // Rounding can push the value just past 1, where `asin` would return NaN.
  sinX = std::clamp(sinX, -1.0f, 1.0f);
  float ex, ey, ez;
  // With x near 90 or -90 degrees, y and z turn about the same axis and cannot be told apart, so z
  // is set to 0 and y takes the whole turn. The threshold lies about 0.8 degrees from the pole: an
  // x of 89.5 reads back as 90.
  if (std::fabs(sinX) > 0.9999f) {
    ex = std::copysign(90.0f, sinX);
    ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * kRadToDeg;
    ez = 0;
  } else {
    ex = std::asin(sinX) * kRadToDeg;
    ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * kRadToDeg;
    ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * kRadToDeg;
  }
  return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = forward.Normalized();
  if (f.SqrLength() < 1e-10f) return Identity();
  Vec3 r = Vec3::Cross(up, f).Normalized();
  // The cross product vanishes when `up` is parallel to `f`, so another reference is tried, then a
  // fixed side vector if `f` lies along that one too.
  if (r.SqrLength() < 1e-10f) r = Vec3::Cross(Vec3::Forward(), f).Normalized();
  if (r.SqrLength() < 1e-10f) r = Vec3::Right();
  // Recomputed from `f` and `r`, so the three axes are perpendicular even when the given `up`
  // leans.
  Vec3 u = Vec3::Cross(f, r);
  // Columns r, u, f form the rotation matrix.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  // The trace equals 4w² - 1, and each branch divides by four times a component known to be large.
  // Using the first branch throughout would fail for a half turn, where the trace is -1 and `s` is
  // 0. For no rotation the trace is 3, `s` is 4 and w comes out as 1.
  float trace = m00 + m11 + m22;
  Quat q;
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  float cosO = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // q and -q are the same rotation; flipping one makes the blend take the shorter way round.
  if (cosO < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    cosO = -cosO;
  }
  // Rotations less than about 3.6 degrees apart are blended linearly and normalised, as the
  // division by `so` below would lose precision and fail at 0.
  if (cosO > 0.9995f) {
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                a.w + (b.w - a.w) * t}
        .Normalized();
  }
  float o = std::acos(cosO);
  float so = std::sin(o);
  float wa = std::sin((1 - t) * o) / so, wb = std::sin(t * o) / so;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float Quat::Angle(Quat a, Quat b) {
  // The absolute value treats q and -q as equal. A dot product of 0.7071 gives 45 degrees, doubled
  // to 90.
  float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  d = std::min(d, 1.0f);
  return 2.0f * std::acos(d) * kRadToDeg;
}

Mat4 Mat4::TRS(Vec3 t, Quat q, Vec3 s) {
  Mat4 r;
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  // Each column of the rotation is multiplied by one scale factor, so a point is scaled along its
  // own axes, then rotated, then moved.
  r.m[0] = (1 - 2 * (yy + zz)) * s.x;
  r.m[1] = (2 * (xy + wz)) * s.x;
  r.m[2] = (2 * (xz - wy)) * s.x;
  r.m[3] = 0;
  r.m[4] = (2 * (xy - wz)) * s.y;
  r.m[5] = (1 - 2 * (xx + zz)) * s.y;
  r.m[6] = (2 * (yz + wx)) * s.y;
  r.m[7] = 0;
  r.m[8] = (2 * (xz + wy)) * s.z;
  r.m[9] = (2 * (yz - wx)) * s.z;
  r.m[10] = (1 - 2 * (xx + yy)) * s.z;
  r.m[11] = 0;
  r.m[12] = t.x;
  r.m[13] = t.y;
  r.m[14] = t.z;
  r.m[15] = 1;
  return r;
}

// `fovY` is the full vertical angle in degrees, and the view looks along -z. Depth runs from -1 at
// `n` to 1 at `f` after division by w: with n = 1 and f = 3, m[10] is -2 and m[14] is -3, so z =
// -3 gives 3 / 3 = 1.
Mat4 Mat4::Perspective(float fovY, float aspect, float n, float f) {
  Mat4 r;
  float t = 1.0f / std::tan(fovY * kDegToRad * 0.5f);
  for (float& v : r.m) v = 0;
  r.m[0] = t / aspect;
  r.m[5] = t;
  r.m[10] = (f + n) / (n - f);
  r.m[11] = -1;
  r.m[14] = 2 * f * n / (n - f);
  return r;
}

Mat4 Mat4::Ortho(float l, float rt, float b, float t, float n, float f) {
  Mat4 r;
  // Entries not written here, m[15] among them, keep the values a new `Mat4` has. With l = 0 and
  // rt = 800, x = 0 maps to -1 and x = 800 to 1.
  r.m[0] = 2 / (rt - l);
  r.m[5] = 2 / (t - b);
  r.m[10] = -2 / (f - n);
  r.m[12] = -(rt + l) / (rt - l);
  r.m[13] = -(t + b) / (t - b);
  r.m[14] = -(f + n) / (f - n);
  return r;
}

Mat4 Mat4::LookAt(Vec3 eye, Vec3 target, Vec3 up) {
  Vec3 f = (target - eye).Normalized();
  Vec3 s = Vec3::Cross(f, up).Normalized();
  Vec3 u = Vec3::Cross(s, f);
  Mat4 r;
  r.m[0] = s.x; r.m[4] = s.y; r.m[8] = s.z;
  r.m[1] = u.x; r.m[5] = u.y; r.m[9] = u.z;
  // Forward is negated, so a target 5 units ahead lands at z = -5, as `Perspective` expects.
  r.m[2] = -f.x; r.m[6] = -f.y; r.m[10] = -f.z;
  r.m[12] = -Vec3::Dot(s, eye);
  r.m[13] = -Vec3::Dot(u, eye);
  r.m[14] = Vec3::Dot(f, eye);
  return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int c = 0; c < 4; ++c)
    for (int rr = 0; rr < 4; ++rr) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += m[k * 4 + rr] * o.m[c * 4 + k];
      r.m[c * 4 + rr] = s;
    }
  return r;
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
  return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
          m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vec3 Mat4::MultiplyVector(Vec3 v) const {
  // Leaves out the translation, as suits directions and offsets.
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
          m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Vec3 Mat4::MultiplyPointW(Vec3 p, float& outW) const {
  // The returned point is not divided by `outW`. Under `Perspective` `outW` is -z, hence negative
  // behind the eye.
  outW = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
  return MultiplyPoint(p);
}

Mat4 Mat4::Inverse() const {
  const float* a = m;
  float inv[16];
  // Builds the transposed cofactors; dividing them by the determinant gives the inverse.
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
           a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
            a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
           a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  Mat4 r;
  // A nearly singular matrix yields a default `Mat4`, with no error. Small scales reach this too:
  // 0.00005 on all three axes has a determinant of about 1.25e-13.
  if (std::fabs(det) < 1e-12f) return r;
  float id = 1.0f / det;
  for (int i = 0; i < 16; ++i) r.m[i] = inv[i] * id;
  return r;
}

}  // namespace isle
