/*
 * Covers the path from raw touch, mouse and key events to what game code reads, and on to the
 * on-screen joystick. The Input cases feed events between calls to BeginFrame, which ends one
 * frame's edges and moves each touch to its next phase. The joystick cases build a small screen in
 * a fixture, feed events through FrameWith and read the resulting direction. Screen positions are
 * in pixels while the stick's range is in canvas units, at two pixels to the unit.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Game.h"
#include "platform/input/Input.h"
#include "platform/ui/Joystick.h"
#include "ui_fixture.h"

namespace isle::test {
namespace {

TEST(Input, TouchPhasesAcrossFrames) {
  Input in;
  struct Step {
    const char* what;
    std::function<void(Input&)> feed;
    int count;
    TouchPhase phase;
    Vec2 delta;
  } steps[] = {
      {"down", [](Input& i) { i.TouchDown(7, {10, 10}); }, 1, TouchPhase::Began, {0, 0}},
      {"held", [](Input&) {}, 1, TouchPhase::Stationary, {0, 0}},
      {"two moves in a frame add up",
       [](Input& i) {
         // The two moves go from {10, 10} to {20, 14} in total, so the frame's delta is {10, 4}
         // and not just the last move's {5, 4}.
         i.TouchMove(7, {15, 10});
         i.TouchMove(7, {20, 14});
       },
       1, TouchPhase::Moved, {10, 4}},
      {"still", [](Input&) {}, 1, TouchPhase::Stationary, {0, 0}},
      {"up", [](Input& i) { i.TouchUp(7, {20, 14}); }, 1, TouchPhase::Ended, {0, 0}},
      {"gone", [](Input&) {}, 0, TouchPhase::Began, {0, 0}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    in.BeginFrame();
    s.feed(in);
    ASSERT_EQ(in.touchCount(), s.count);
    // With no touch left there is nothing to index, so the phase and delta given in the "gone" row
    // are not read.
    if (s.count == 0) continue;
    const Touch& t = in.GetTouch(0);
    EXPECT_EQ(t.fingerId, 7);
    EXPECT_EQ(t.phase, s.phase);
    EXPECT_EQ(t.deltaPosition, s.delta);
    EXPECT_EQ(t.startPosition, (Vec2{10, 10}));
  }
}

TEST(Input, ADownAndUpInOneFrameEndsInTheNext) {
  Input in;
  in.BeginFrame();
  in.TouchDown(1, {5, 5});
  in.TouchMove(1, {6, 5});
  // The release cannot replace Began in the same frame, or readers would miss the press. The
  // position moves on to {8, 5} at once, while Ended waits for the next frame.
  in.TouchUp(1, {8, 5});
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(in.GetTouch(0).position, (Vec2{8, 5}));
  in.BeginFrame();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
  in.BeginFrame();
  EXPECT_EQ(in.touchCount(), 0);
}

TEST(Input, CancelledTouchesAndSeveralFingers) {
  Input in;
  in.BeginFrame();
  in.TouchDown(1, {1, 1});
  in.TouchDown(2, {2, 2});
  EXPECT_EQ(in.touchCount(), 2);
  in.BeginFrame();
  // A cancelled touch stays readable for the rest of this frame and is dropped by the next
  // BeginFrame. The pointer position then comes from finger 2.
  in.TouchCancel(1);
  EXPECT_EQ(in.FindTouch(1)->phase, TouchPhase::Canceled);
  EXPECT_EQ(in.FindTouch(2)->phase, TouchPhase::Stationary);
  in.TouchMove(1, {9, 9});
  EXPECT_EQ(in.FindTouch(1)->position, (Vec2{1, 1})) << "a cancelled touch no longer moves";
  in.BeginFrame();
  EXPECT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.pointerPosition(), (Vec2{2, 2}));
}

TEST(Input, MouseActsAsOneFingerAndReportsItsButton) {
  Input in;
  in.BeginFrame();
  in.MouseMove({100, 50});
  EXPECT_EQ(in.touchCount(), 0) << "hovering is no touch";
  EXPECT_EQ(in.pointerPosition(), (Vec2{100, 50}));
  in.MouseDown({100, 50});
  EXPECT_TRUE(in.primaryButtonDown());
  EXPECT_TRUE(in.primaryButtonHeld());
  ASSERT_NE(in.FindTouch(Input::kMouseFingerId), nullptr);
  in.BeginFrame();
  in.MouseMove({120, 50});
  // The press is an edge that lasts one frame, while the mouse touch lives on and reports its
  // movement of 20.
  EXPECT_FALSE(in.primaryButtonDown());
  EXPECT_EQ(in.FindTouch(Input::kMouseFingerId)->deltaPosition, (Vec2{20, 0}));
  in.BeginFrame();
  in.MouseUp({120, 50});
  EXPECT_TRUE(in.primaryButtonUp());
  EXPECT_FALSE(in.primaryButtonHeld());
  EXPECT_EQ(in.FindTouch(Input::kMouseFingerId)->phase, TouchPhase::Ended);
}

TEST(Input, KeysPressedHeldAndReleased) {
  Input in;
  in.BeginFrame();
  in.KeyDown(Key::W);
  in.KeyDown(Key::W);  // key repeat
  EXPECT_TRUE(in.GetKeyDown(Key::W));
  EXPECT_TRUE(in.GetKey(Key::W));
  EXPECT_FALSE(in.GetKeyDown(Key::A));
  in.BeginFrame();
  EXPECT_FALSE(in.GetKeyDown(Key::W));
  EXPECT_TRUE(in.GetKey(Key::W));
  in.KeyUp(Key::W);
  EXPECT_TRUE(in.GetKeyUp(Key::W));
  EXPECT_FALSE(in.GetKey(Key::W));

  in.BeginFrame();
  in.KeyDown(Key::Escape);
  // Pressed and released within one frame: the down edge shows now and the up edge is held back a
  // frame, so code polling once per frame sees both.
  in.KeyUp(Key::Escape);
  EXPECT_TRUE(in.GetKeyDown(Key::Escape)) << "a tap within one frame is seen down";
  EXPECT_FALSE(in.GetKeyUp(Key::Escape));
  in.BeginFrame();
  EXPECT_TRUE(in.GetKeyUp(Key::Escape)) << "... and up in the next";
  EXPECT_FALSE(in.GetKey(Key::Escape));
}

TEST(Input, KeyboardDirection) {
  Input in;
  in.BeginFrame();
  in.KeyDown(Key::W);
  in.KeyDown(Key::Right);
  // The diagonal is left at {1, 1}; scaling it to length 1 happens in the joystick. Letters and
  // arrows share the axes, so A cancels Right.
  EXPECT_EQ(in.KeyboardDirection(), (Vec2{1, 1}));
  in.KeyDown(Key::A);
  EXPECT_EQ(in.KeyboardDirection(), (Vec2{0, 1})) << "opposite keys cancel";
}

TEST(Input, OnePerGame) {
  Game a, b;
  Input::Of(a).BeginFrame();
  Input::Of(a).TouchDown(0, {1, 1});
  EXPECT_EQ(&Input::Of(a), &Input::Of(a));
  EXPECT_EQ(Input::Of(b).touchCount(), 0);
}

// ---- joystick ---------------------------------------------------------------------------

class JoystickTest : public UITest {
 public:
  JoystickTest() {
    ui.SetScreen({1440, 2560, 320});  // canvas scale 2
    RectTransform& area = Make("Joystick", {}, {});
    area.SetStretch();
    RectTransform& ring = Make("Background", {0.5f, 0.5f}, {200, 200}, {}, &area.transform());
    // The ring and knob take no raycasts, so a thumb landing where they are drawn does not count
    // as a touch on UI.
    ring.gameObject().AddComponent<Image>().raycastTarget = false;
    RectTransform& knob = Make("Handle", {0.5f, 0.5f}, {80, 80}, {}, &ring.transform());
    knob.gameObject().AddComponent<Image>().raycastTarget = false;
    stick = &area.gameObject().AddComponent<Joystick>();
    stick->handleRange = 100;
    stick->background = Handle<RectTransform>(&ring);
    stick->handle = Handle<RectTransform>(&knob);
    // Anchored to the top right corner at 100 units, the button covers the last 200 pixels in each
    // direction, x from 1240 and y from 2360.
    RectTransform& button = Make("Pause", {1, 1}, {100, 100});
    button.SetPivot({1, 1});
    button.gameObject().AddComponent<Image>();
    button.gameObject().AddComponent<Button>();
    // The first test expects the ring to be hidden before any touch, so one frame has to run here
    // after the stick's fields are set.
    Frame();
  }
  static void ExpectDirection(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  }
  Joystick* stick = nullptr;
};

TEST_F(JoystickTest, FollowsTheThumbFromWhereItLanded) {
  EXPECT_FALSE(stick->background->gameObject().activeSelf()) << "hidden until touched";
  FrameWith([](Input& in) { in.TouchDown(0, {400, 600}); });
  EXPECT_TRUE(stick->IsActive());
  EXPECT_TRUE(stick->background->gameObject().activeSelf());
  Rect ring = stick->background->worldRect();
  EXPECT_NEAR(ring.center().x, 400, 1e-2f) << "the ring appears under the thumb";
  EXPECT_NEAR(ring.center().y, 600, 1e-2f);
  ExpectDirection(stick->Direction(), {0, 0});

  // Thumb positions are absolute, and each direction is measured from the landing point {400,
  // 600}, not from the previous step. In the last row the thumb is 300 and 400 units away, a
  // length of 500, which is cut to 100 and leaves {0.6, 0.8}.
  struct Step {
    Vec2 thumb;
    Vec2 direction;
  } steps[] = {
      {{500, 600}, {0.5f, 0}},   // 100 px = 50 canvas units of a range of 100
      {{400, 400}, {0, -1}},     // 100 units down: full
      {{800, 600}, {1, 0}},      // beyond the range: clamped
      {{400 + 60, 600 + 80}, {0.3f, 0.4f}},
      {{400 + 600, 600 + 800}, {0.6f, 0.8f}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << s.thumb.x << ", " << s.thumb.y);
    FrameWith([&](Input& in) { in.TouchMove(0, s.thumb); });
    ExpectDirection(stick->Direction(), s.direction);
    EXPECT_NEAR(stick->Horizontal(), s.direction.x, 1e-4f);
    EXPECT_NEAR(stick->Vertical(), s.direction.y, 1e-4f);
  }
  Rect knob = stick->handle->worldRect();
  EXPECT_NEAR(knob.center().x, 400 + 0.6f * 100 * 2, 1e-2f) << "the knob sits at the clamped offset";

  FrameWith([](Input& in) { in.TouchUp(0, {1000, 1400}); });
  EXPECT_FALSE(stick->IsActive());
  ExpectDirection(stick->Direction(), {0, 0});
  EXPECT_FALSE(stick->background->gameObject().activeSelf());
}

TEST_F(JoystickTest, IgnoresTouchesThatBeganOnUIAndLaterFingers) {
  FrameWith([](Input& in) { in.TouchDown(0, {1400, 2500}); });  // on the pause button
  EXPECT_FALSE(stick->IsActive());
  FrameWith([](Input& in) { in.TouchMove(0, {700, 1200}); });
  EXPECT_FALSE(stick->IsActive()) << "a touch that began on UI never grabs the stick";
  FrameWith([](Input& in) { in.TouchDown(1, {300, 300}); });
  EXPECT_TRUE(stick->IsActive());
  FrameWith([](Input& in) {
    // If the later finger took over, the direction would read zero at its landing point. Finger 1
    // moves 200 pixels up, which is 100 units and full deflection.
    in.TouchDown(2, {900, 900});
    in.TouchMove(1, {300, 500});
  });
  ExpectDirection(stick->Direction(), {0, 1});
}

TEST_F(JoystickTest, KeysFeedTheSameDirectionNormalised) {
  FrameWith([](Input& in) {
    in.KeyDown(Key::W);
    in.KeyDown(Key::D);
  });
  const float h = std::sqrt(0.5f);
  ExpectDirection(stick->Direction(), {h, h});
  EXPECT_FALSE(stick->IsActive());
  FrameWith([](Input& in) { in.KeyUp(Key::W); });
  ExpectDirection(stick->Direction(), {1, 0});
  FrameWith([](Input& in) { in.TouchDown(0, {300, 300}); });
  // D is still held at this point, so a mix of both sources would show a sideways part. The thumb
  // alone gives straight down.
  FrameWith([](Input& in) { in.TouchMove(0, {300, 100}); });
  ExpectDirection(stick->Direction(), {0, -1});  // a held touch wins over keys
}

TEST_F(JoystickTest, DeadZoneReadsZero) {
  stick->deadZone = 0.2f;
  FrameWith([](Input& in) { in.TouchDown(0, {300, 300}); });
  FrameWith([](Input& in) { in.TouchMove(0, {330, 300}); });  // 15 units: 0.15
  ExpectDirection(stick->Direction(), {0, 0});
  // 60 pixels are 30 units, or 0.3. Past the dead zone the value is passed on as it is, not
  // stretched to start from zero at 0.2.
  FrameWith([](Input& in) { in.TouchMove(0, {360, 300}); });
  ExpectDirection(stick->Direction(), {0.3f, 0});
}

}  // namespace
}  // namespace isle::test
