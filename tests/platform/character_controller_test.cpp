/*
 * Moves a CharacterController through a small scene of flat ground and one wall, and checks where
 * it ends up and whether it stands on the ground. Each test sets a start position, then walks at a
 * fixed velocity for a number of frames, with one SimpleMove before each Game::Frame. Gravity acts
 * during these moves too, so a walk with zero velocity is how a test lets the body fall or settle.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Game.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"

namespace isle {
namespace {

constexpr double kStep = 1.0 / 60.0;

// Flat ground (layer 8) over 0..20 m in x and z, a wall on layer 9 standing across x = 12, and
// a controller at `start`.
struct Walker {
  Game game;
  // Points to a component owned by the game above, so it is valid only while its object exists.
  CharacterController* controller = nullptr;

  explicit Walker(Vec3 start) {
    game.log().SetQuiet(true);
    GameObject& ground = game.CreateObject("ground");
    ground.SetLayer(8);
    // 21 points at a spacing of 1 m span 20 m each way, all at height 0.
    ground.AddComponent<MeshCollider>().SetHeightfield({0, 0, 0}, 1, 21, 21, std::vector<float>(21 * 21, 0.0f));
    GameObject& wall = game.CreateObject("wall");
    wall.SetLayer(9);
    // The position is the centre of the box: half of its height of 3 puts its foot on the ground.
    wall.transform().SetPosition({12, 1.5f, 10});
    wall.AddComponent<BoxCollider>().SetSize({1, 3, 20});
    GameObject& body = game.CreateObject("body");
    body.transform().SetPosition(start);
    controller = &body.AddComponent<CharacterController>();
  }
  void Walk(Vec3 velocity, int frames) {
    for (int i = 0; i < frames; ++i) {
      controller->SimpleMove(velocity);
      game.Frame(kStep);
    }
  }
  Vec3 Position() const { return controller->transform().position(); }
};

TEST(CharacterController, FallsUnderGravityAndLandsOnTheGround) {
  Walker w({5, 3, 5});
  w.Walk({}, 30);
  EXPECT_FALSE(w.controller->isGrounded());
  // Half a second of fall from rest: about 1.2 m (g t² / 2 with per-frame steps).
  EXPECT_NEAR(w.Position().y, 3 - 1.27f, 0.1f);
  EXPECT_LT(w.controller->velocity().y, -4) << "falling faster and faster";
  w.Walk({}, 60);
  EXPECT_TRUE(w.controller->isGrounded());
  EXPECT_NEAR(w.Position().y, 0, 1e-3);
  EXPECT_NEAR(w.Position().x, 5, 1e-4) << "no horizontal drift from falling";
}

TEST(CharacterController, WalksWithTheVelocityAndSlidesAlongWalls) {
  const struct {
    const char* what;
    Vec3 velocity;
    Vec3 expected;  // after 2 s from (5, 0, 5)
  } cases[] = {
      {"along the ground", {0, 0, 3}, {5, 0, 11}},
      {"backwards", {-2, 0, 0}, {1, 0, 5}},
      {"into the wall: stops short of it", {3, 0, 0}, {12 - 0.5f - 0.5f - 0.02f, 0, 5}},
      {"slanting into the wall: slides along it", {3, 0, 2}, {12 - 0.5f - 0.5f - 0.02f, 0, 9}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Walker w({5, 0, 5});
    // Two frames at rest let the controller find the ground, so the walk starts grounded.
    w.Walk({}, 2);
    ASSERT_TRUE(w.controller->isGrounded());
    w.Walk(c.velocity, 120);
    EXPECT_NEAR(w.Position().x, c.expected.x, 0.05f);
    EXPECT_NEAR(w.Position().y, c.expected.y, 1e-3f);
    EXPECT_NEAR(w.Position().z, c.expected.z, 0.05f);
  }
}

TEST(CharacterController, WalksOffAnEdgeAndFalls) {
  Walker w({19, 0, 5});
  w.Walk({}, 2);
  // Half a metre along the edge keeps it on the ground, so what follows is due to leaving the
  // edge.
  w.Walk({0, 0, -3}, 10);
  EXPECT_TRUE(w.controller->isGrounded());
  // At 3 m/s the edge, 1 m away, is reached after about 20 frames, which leaves the rest of the 60
  // for the fall.
  w.Walk({3, 0, 0}, 60);
  EXPECT_FALSE(w.controller->isGrounded()) << "no ground beyond x = 20";
  EXPECT_LT(w.Position().y, -0.5f);
}

}  // namespace
}  // namespace isle
