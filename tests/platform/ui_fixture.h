// A headless game with a UI system, a screen and one screen-space canvas, for the UI tests.
#pragma once

#include <gtest/gtest.h>

#include "platform/core/Game.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

namespace isle::test {

inline constexpr double kStep = 1.0 / 60.0;

struct UIWorld {
  UIWorld() : ui(UISystem::Of(game)), input(Input::Of(game)) {
    game.log().SetCapture(true);
    game.log().SetQuiet(true);
    ui.SetScreen({720, 1280, 320});
    canvas = &MakeCanvas("Canvas", 0);
  }

  Canvas& MakeCanvas(const std::string& name, int sortingOrder) {
    GameObject& o = game.CreateObject(name);
    o.AddComponent<RectTransform>();
    Canvas& c = o.AddComponent<Canvas>();
    c.sortingOrder = sortingOrder;
    o.AddComponent<CanvasScaler>();
    return c;
  }

  /// A UI object under `parent` (the canvas by default) with a fixed rectangle.
  RectTransform& Make(const std::string& name, Vec2 anchor, Vec2 size, Vec2 position = {},
                      Transform* parent = nullptr) {
    GameObject& o = game.CreateObject(name, parent ? parent : &canvas->transform());
    RectTransform& rt = o.AddComponent<RectTransform>();
    rt.SetFixed(anchor, size, position);
    return rt;
  }

  /// A frame with the given input events fed before it.
  template <class Feed>
  void FrameWith(Feed feed) {
    input.BeginFrame();
    feed(input);
    game.Frame(kStep);
  }
  void Frame() {
    input.BeginFrame();
    game.Frame(kStep);
  }
  /// A touch going down at `down` in one frame and up at `up` in the next.
  void Tap(Vec2 down, Vec2 up, int finger = 0) {
    FrameWith([&](Input& in) { in.TouchDown(finger, down); });
    FrameWith([&](Input& in) { in.TouchUp(finger, up); });
    Frame();
  }
  void Tap(Vec2 at) { Tap(at, at); }

  Game game;
  UISystem& ui;
  Input& input;
  Canvas* canvas = nullptr;
};

class UITest : public ::testing::Test, public UIWorld {};

inline void ExpectRect(const Rect& actual, const Rect& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.width, expected.width, tolerance);
  EXPECT_NEAR(actual.height, expected.height, tolerance);
}

}  // namespace isle::test
