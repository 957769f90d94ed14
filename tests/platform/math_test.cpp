#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "platform/math/Angles.h"
#include "platform/math/Quat.h"

namespace isle {
namespace {

// Seeded runs depend on these bits: each constant must be the very float the code computed with
// before there was one definition, whichever way that copy spelled it.
TEST(Angles, TheConstantsAreBitForBitTheValuesTheCodeHasAlwaysUsed) {
  struct Case {
    const char* spelling;
    float constant;
    float literal;
  };
  const Case cases[] = {
      {"3.14159265358979f", kPi, 3.14159265358979f},
      {"3.1415927f", kPi, 3.1415927f},
      {"3.14159265f", kPi, 3.14159265f},
      {"6.2831853f", 2 * kPi, 6.2831853f},
      {"0.017453292f", kDegToRad, 0.017453292f},
      {"0.0174532925f", kDegToRad, 0.0174532925f},
      {"57.29578f", kRadToDeg, 57.29578f},
      {"57.2957795f", kRadToDeg, 57.2957795f},
  };
  for (const Case& c : cases)
    EXPECT_EQ(std::bit_cast<uint32_t>(c.constant), std::bit_cast<uint32_t>(c.literal)) << c.spelling;
  EXPECT_EQ(std::bit_cast<uint64_t>(kPiD), std::bit_cast<uint64_t>(3.141592653589793)) << "double pi";
  EXPECT_NE(kRadToDeg, 180.0f / kPi) << "180 / pi rounded once, not 180.0f / (float)pi";
}

TEST(Quat, EulerRoundTripsThroughEulerAngles) {
  Vec3 e{10, 200, 30};
  Vec3 back = Quat::Euler(e).EulerAngles();
  EXPECT_NEAR(back.x, e.x, 1e-3);
  EXPECT_NEAR(back.y, e.y, 1e-3);
  EXPECT_NEAR(back.z, e.z, 1e-3);
}

// A rotation is held by either of two opposite quaternions (a restored one is built from its
// angles, the scene's came from its file): both must read back as the same angles, bit for bit,
// and a zero angle never as -0, which a saved record would then write as "-0.0".
TEST(Quat, EulerAnglesOfARotationAreTheSameBitsFromEitherQuaternionAndNeverMinusZero) {
  const Vec3 rotations[] = {{0, 0, 0}, {0, 90, 0}, {0, 180, 0}, {0, 270, 0}, {90, 0, 0}, {0, 0, 270}};
  for (Vec3 e : rotations) {
    const Quat q = Quat::Euler(e);
    const Quat opposite{-q.x, -q.y, -q.z, -q.w};
    const Vec3 a = q.EulerAngles();
    const Vec3 b = opposite.EulerAngles();
    const float angles[] = {a.x, a.y, a.z, b.x, b.y, b.z};
    for (float angle : angles) EXPECT_FALSE(std::signbit(angle)) << e.x << " " << e.y << " " << e.z;
    EXPECT_EQ(std::bit_cast<uint32_t>(a.x), std::bit_cast<uint32_t>(b.x)) << e.y;
    EXPECT_EQ(std::bit_cast<uint32_t>(a.y), std::bit_cast<uint32_t>(b.y)) << e.y;
    EXPECT_EQ(std::bit_cast<uint32_t>(a.z), std::bit_cast<uint32_t>(b.z)) << e.y;
  }
}

TEST(Quat, YawTurnsForwardTowardPlusX) {
  Vec3 v = Quat::Euler(0, 90, 0) * Vec3::Forward();
  EXPECT_NEAR(v.x, 1, 1e-5);
  EXPECT_NEAR(v.z, 0, 1e-5);
}

TEST(Mat4, InverseUndoesTrs) {
  Mat4 m = Mat4::TRS({1, 2, 3}, Quat::Euler(20, 40, 60), {2, 2, 2});
  Vec3 p = m.Inverse().MultiplyPoint(m.MultiplyPoint({4, 5, 6}));
  EXPECT_NEAR(p.x, 4, 1e-4);
  EXPECT_NEAR(p.y, 5, 1e-4);
  EXPECT_NEAR(p.z, 6, 1e-4);
}

}  // namespace
}  // namespace isle
