/*
 * Feeds scripted touches to Swipe and Zoom and checks what their static accessors report for the
 * game. Touchscreen owns a game with both components on one object. Each of its frames opens the
 * input frame, lets the test feed touches and then steps the game, so an expectation after a frame
 * sees the result of that frame's touches.
 */
#include <gtest/gtest.h>

#include "camera/Swipe.h"
#include "platform/core/Game.h"
#include "platform/input/Input.h"

namespace isle {
namespace {

struct Touchscreen {
  Game game;
  Touchscreen() {
    GameObject& o = game.CreateObject("Gestures");
    o.AddComponent<Swipe>();
    o.AddComponent<Zoom>();
    // One frame without touches passes before a test feeds its first one.
    game.Frame(1.0 / 60);
  }
  template <class F>
  void Frame(F&& feed) {
    Input& in = Input::Of(game);
    in.BeginFrame();
    feed(in);
    game.Frame(1.0 / 60);
  }
  void Frame() {
    Frame([](Input&) {});
  }
};

TEST(Swipe, ATapGivesTwoPointsEndedAndCountsAsHorizontal) {
  Touchscreen t;
  t.Frame([](Input& in) { in.TouchDown(1, {100, 100}); });
  EXPECT_EQ(Swipe::SwipePhase(t.game), SwipePhase::Began);
  t.Frame([](Input& in) { in.TouchUp(1, {100, 100}); });
  EXPECT_EQ(Swipe::SwipePhase(t.game), SwipePhase::Ended);
  // The press and the lift each give a point, even at the same place. The vector is then zero, and
  // a tie between the axes counts as horizontal.
  EXPECT_EQ(Swipe::Points(t.game).size(), 2u);
  EXPECT_EQ(Swipe::Distance(t.game), 0);
  EXPECT_TRUE(Swipe::IsHorizontal(t.game));
  EXPECT_FALSE(Swipe::IsVertical(t.game));
}

TEST(Swipe, AMovingFingerRecordsItsPathAndASecondFingerClearsIt) {
  Touchscreen t;
  t.Frame([](Input& in) { in.TouchDown(1, {100, 100}); });
  t.Frame([](Input& in) { in.TouchMove(1, {100, 130}); });
  t.Frame([](Input& in) { in.TouchMove(1, {105, 170}); });
  EXPECT_EQ(Swipe::SwipePhase(t.game), SwipePhase::Moved);
  // From the first point to the last: 105 - 100 = 5 and 170 - 100 = 70. The last frame alone gives
  // 5 and 170 - 130 = 40.
  EXPECT_EQ(Swipe::Vector(t.game), Vec2(5, 70));
  EXPECT_EQ(Swipe::VectorLastFrame(t.game), Vec2(5, 40));
  EXPECT_TRUE(Swipe::IsVertical(t.game));
  // Three points span two frames.
  EXPECT_NEAR(Swipe::Time(t.game), 2.0 / 60, 1e-6);
  t.Frame();  // resting finger: nothing changes
  EXPECT_EQ(Swipe::Points(t.game).size(), 3u);
  t.Frame([](Input& in) { in.TouchDown(2, {300, 300}); });
  EXPECT_EQ(Swipe::SwipePhase(t.game), SwipePhase::Nothing);
  EXPECT_TRUE(Swipe::Points(t.game).empty());
  // A diagonal counts as horizontal.
  t.Frame([](Input& in) { in.TouchUp(2, {300, 300}); in.TouchUp(1, {105, 170}); });
  // An empty frame separates the lift of both fingers from the new swipe.
  t.Frame();
  t.Frame([](Input& in) { in.TouchDown(3, {0, 0}); });
  t.Frame([](Input& in) { in.TouchMove(3, {50, 50}); });
  EXPECT_TRUE(Swipe::IsHorizontal(t.game));
  EXPECT_FALSE(Swipe::IsVertical(t.game));
}

TEST(Zoom, APinchWideningByTenPixelsGivesTenThenLiftingGivesZero) {
  Touchscreen t;
  t.Frame([](Input& in) { in.TouchDown(1, {100, 100}); in.TouchDown(2, {200, 100}); });
  EXPECT_EQ(Zoom::Distance(t.game), 0) << "the first pinch frame only measures";
  t.Frame([](Input& in) { in.TouchMove(1, {95, 100}); in.TouchMove(2, {205, 100}); });
  // The gap grows from 200 - 100 = 100 to 205 - 95 = 110.
  EXPECT_FLOAT_EQ(Zoom::Distance(t.game), 10);
  t.Frame([](Input& in) { in.TouchUp(2, {205, 100}); });
  t.Frame();
  EXPECT_EQ(Zoom::Distance(t.game), 0);
}

}  // namespace
}  // namespace isle
