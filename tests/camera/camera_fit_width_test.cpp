#include <gtest/gtest.h>

#include <cmath>

#include "camera/CameraFitWidth.h"
#include "game_registration.h"
#include "platform/core/Camera.h"
#include "platform/core/Game.h"
#include "platform/core/GameObject.h"
#include "platform/math/Angles.h"
#include "platform/ui/UISystem.h"

namespace isle {
namespace {

// The horizontal view a camera shows on a screen of that shape, degrees.
float HorizontalView(const Camera& camera, float aspect) {
  return 2 * std::atan(std::tan(camera.fieldOfView * 0.5f * kPi / 180) * aspect) * 180 / kPi;
}

TEST(CameraFitWidth, TheHorizontalViewStaysTheSameOnEveryScreenShape) {
  struct Case {
    int width, height;
    float vertical;  // expected vertical field of view, degrees
  };
  // 23.142° across is what a 40° vertical view shows on a 720 x 1280 screen.
  for (const Case c : {Case{720, 1280, 40}, Case{720, 1560, 47.85f}, Case{1280, 720, 13.14f}}) {
    SCOPED_TRACE(c.height);
    Game game;
    RegisterGameTypes(game.types());
    UISystem::Of(game).SetScreen({c.width, c.height, 320});
    GameObject& o = game.CreateObject("Stage Camera");
    Camera& camera = o.AddComponent<Camera>();
    o.AddComponent<CameraFitWidth>().horizontalFieldOfView = 23.142f;
    game.Frame(1.0 / 60);
    EXPECT_NEAR(camera.fieldOfView, c.vertical, 0.05f);
    EXPECT_NEAR(HorizontalView(camera, static_cast<float>(c.width) / c.height), 23.142f, 0.01f);
  }
}

}  // namespace
}  // namespace isle
