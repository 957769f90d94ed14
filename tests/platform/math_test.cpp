#include <gtest/gtest.h>

#include "platform/math/Quat.h"

namespace isle {
namespace {

TEST(Quat, EulerRoundTripsThroughEulerAngles) {
  Vec3 e{10, 200, 30};
  Vec3 back = Quat::Euler(e).EulerAngles();
  EXPECT_NEAR(back.x, e.x, 1e-3);
  EXPECT_NEAR(back.y, e.y, 1e-3);
  EXPECT_NEAR(back.z, e.z, 1e-3);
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
