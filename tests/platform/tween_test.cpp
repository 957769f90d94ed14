/*
 * Starts tweens in a real Game, advances it frame by frame and checks the values written, the
 * state of the handles and how often completion callbacks run. The fixture gives each test a fresh
 * game with one box; Play turns seconds into frames, and the results are read back from the
 * transform or from a captured local. Getters, setters and callbacks capture locals by reference,
 * so those locals have to outlive the frames that may still call them. The two Ease tests need no
 * game and check the curve function alone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Game.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenSystem.h"

namespace isle {
namespace {

constexpr double kStep = 1.0 / 60.0;

class TweenTest : public ::testing::Test {
 protected:
  void Play(double seconds) {
    // Rounds rather than truncates, because a quotient that lands a hair under 30 for 0.5 s would
    // otherwise lose a frame. 0.2 s gives 12 frames and 0.25 s gives 15.
    int frames = static_cast<int>(std::lround(seconds / kStep));
    for (int i = 0; i < frames; ++i) game.Frame(kStep);
  }
  // Declared before box and tr: members are initialised in declaration order, and both references
  // are obtained from this game.
  Game game;
  GameObject& box = game.CreateObject("box");
  Transform& tr = box.transform();
};

TEST_F(TweenTest, MoveIsHalfwayAtHalfTimeAndExactlyThereAtTheEnd) {
  TweenHandle h = Tweens::Move(game, tr, {10, 0, 0}, 1.f).SetEase(Ease::Linear);
  Play(0.5);
  EXPECT_NEAR(tr.position().x, 5.f, 1e-3f);
  EXPECT_TRUE(h.IsActive());
  Play(0.5);
  // Compared exactly, so the tween has to write its end value itself; sixty summed steps of 1/60
  // need not land on 10.
  EXPECT_EQ(tr.position(), (Vec3{10, 0, 0}));
  EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, GameTimeTweensHoldAtTimeScaleZeroWhileUnscaledOnesRun) {
  GameObject& other = game.CreateObject("other");
  Tweens::MoveLocal(game, tr, {4, 0, 0}, 1.f).SetEase(Ease::Linear);
  Tweens::MoveLocal(game, other.transform(), {4, 0, 0}, 1.f).SetEase(Ease::Linear).SetUpdate(true);
  game.SetTimeScale(0);
  Play(1.0);
  EXPECT_EQ(tr.localPosition(), Vec3{});
  EXPECT_EQ(other.transform().localPosition(), (Vec3{4, 0, 0}));
  game.SetTimeScale(1);
  // The second spent at scale zero must not count as progress: half of the 1 s duration now gives
  // 4 * 0.5 = 2, not the end value.
  Play(0.5);
  EXPECT_NEAR(tr.localPosition().x, 2.f, 1e-3f);
}

TEST_F(TweenTest, DelayPostponesTheStartAndTheReadingOfTheStartValue) {
  Tweens::Move(game, tr, {10, 0, 0}, 1.f).SetEase(Ease::Linear).SetDelay(0.5f);
  Play(0.25);
  tr.SetPosition({2, 0, 0});  // moved by something else while the tween waits
  // Brings the time to the 0.5 s delay. The tween then starts from the 2 written above; a start
  // value read at creation would have been 0.
  Play(0.25);
  EXPECT_NEAR(tr.position().x, 2.f, 1e-4f);
  Play(0.5);
  EXPECT_NEAR(tr.position().x, 6.f, 1e-3f);  // halfway from 2 to 10
  Play(0.5);
  EXPECT_EQ(tr.position().x, 10.f);
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (Ease e : EnumValues<Ease>()) {
    SCOPED_TRACE(std::string(EnumName(e)));
    EXPECT_EQ(EaseValue(e, 0), 0.f);
    EXPECT_EQ(EaseValue(e, 1), 1.f);
    EXPECT_EQ(EaseValue(e, -1), 0.f);  // clamped
    EXPECT_EQ(EaseValue(e, 2), 1.f);
  }
}

TEST(Ease, MidpointsAndOvershootHaveTheirShape) {
  // Worked values: OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, InOutQuad at 0.25 is 2 * 0.25 * 0.25 =
  // 0.125, and OutBounce first touches 1 at t = 1 / 2.75.
  struct Case { Ease ease; float t; float value; } cases[] = {
      {Ease::Linear, 0.5f, 0.5f},     {Ease::InQuad, 0.5f, 0.25f},   {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InCubic, 0.5f, 0.125f}, {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutSine, 0.5f, 0.5f},  {Ease::InOutCubic, 0.5f, 0.5f}, {Ease::OutBounce, 1 / 2.75f, 1.f},
  };
  for (const Case& c : cases) EXPECT_NEAR(EaseValue(c.ease, c.t), c.value, 1e-5f) << EnumName(c.ease);
  // The Back curves leave the range 0 to 1 between their ends, so the extremes are searched in
  // steps of 0.01 and compared with loose bounds.
  float maxOutBack = 0, minInBack = 0;
  for (int i = 0; i <= 100; ++i) {
    maxOutBack = std::max(maxOutBack, EaseValue(Ease::OutBack, i / 100.f));
    minInBack = std::min(minInBack, EaseValue(Ease::InBack, i / 100.f));
  }
  EXPECT_GT(maxOutBack, 1.05f);
  EXPECT_LT(minInBack, -0.05f);
}

TEST_F(TweenTest, CompletionCallbackRunsOnceAndKillCompleteJumpsToTheEnd) {
  int natural = 0, forced = 0;
  Tweens::Scale(game, tr, 2.f, 0.5f).OnComplete([&] { ++natural; });
  // Runs twice the tween's 0.5 s, so a callback repeated after the end would be counted.
  Play(1.0);
  EXPECT_EQ(natural, 1);
  EXPECT_EQ(tr.localScale(), (Vec3{2, 2, 2}));

  TweenHandle h = Tweens::MoveLocal(game, tr, {0, 3, 0}, 1.f).OnComplete([&] { ++forced; });
  Play(0.2);
  h.Kill(true);
  // The second call meets a tween that has already ended and must not run the callback again.
  h.Kill(true);
  Play(1.0);
  EXPECT_EQ(forced, 1);
  EXPECT_EQ(tr.localPosition(), (Vec3{0, 3, 0}));
}

TEST_F(TweenTest, KillWithoutCompletingLeavesTheValueWhereItWas) {
  int calls = 0;
  TweenHandle h = Tweens::MoveLocal(game, tr, {8, 0, 0}, 1.f).OnComplete([&] { ++calls; });
  Play(0.5);
  // No ease is set, so the test does not assume a halfway value; it records whatever was reached
  // and expects exactly that after the kill.
  Vec3 at = tr.localPosition();
  EXPECT_GT(at.x, 0.f);
  h.Kill();
  Play(1.0);
  EXPECT_EQ(tr.localPosition(), at);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, TweensOfADestroyedTargetEndSilently) {
  int calls = 0;
  float value = 0;
  Component& holder = box.AddComponent<Component>();
  Tweens::Move(game, tr, {5, 5, 5}, 1.f).OnComplete([&] { ++calls; });
  // This tween knows only a getter and a setter, so SetLink is what ties its life to the box,
  // through a component on it.
  Tweens::TweenFloat(game, [&] { return value; }, [&](float v) { value = v; }, 1.f, 1.f)
      .SetLink(holder)
      .OnComplete([&] { ++calls; });
  Play(0.2);
  game.Destroy(box);
  float last = value;
  // Longer than the 0.8 s both tweens had left, so a survivor would have finished and raised
  // calls.
  Play(1.5);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(value, last);
  EXPECT_EQ(TweenSystem::Of(game).ActiveCount(), 0);
}

TEST_F(TweenTest, KillingByTargetStopsOnlyThatTargetsTweens) {
  GameObject& other = game.CreateObject("other");
  Tweens::Move(game, tr, {1, 0, 0}, 1.f);
  Tweens::Scale(game, tr, 3.f, 1.f);
  TweenHandle keep = Tweens::Move(game, other.transform(), {1, 0, 0}, 1.f);
  // Both the move and the scale run on the box's transform, hence 2; passing the object covers
  // every property tweened on it.
  EXPECT_EQ(Tweens::Kill(game, box), 2);
  EXPECT_TRUE(keep.IsActive());
}

TEST_F(TweenTest, YoyoLoopsGoBackAndRestartLoopsRunUntilKilled) {
  TweenHandle yoyo = Tweens::MoveLocal(game, tr, {10, 0, 0}, 1.f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
  // The first loop runs 0 to 10 and the second back again, so 1.5 s is halfway home at 5 and 2 s
  // is exactly 0.
  Play(1.5);
  EXPECT_NEAR(tr.localPosition().x, 5.f, 1e-3f);
  Play(0.5);
  EXPECT_EQ(tr.localPosition().x, 0.f);
  EXPECT_FALSE(yoyo.IsActive());

  GameObject& spinner = game.CreateObject("spinner");
  TweenHandle forever = Tweens::Scale(game, spinner.transform(), 2.f, 0.25f).SetLoops(-1);
  Play(3.0);
  EXPECT_TRUE(forever.IsActive());
}

TEST_F(TweenTest, ACompletionCallbackCanStartTheNextTween) {
  Tweens::MoveLocal(game, tr, {1, 0, 0}, 0.5f).OnComplete([&] {
    Tweens::MoveLocal(game, tr, {1, 1, 0}, 0.5f).SetEase(Ease::Linear);
  });
  Play(0.5);
  EXPECT_EQ(tr.localPosition(), (Vec3{1, 0, 0}));
  Play(0.25);
  // y rises about 0.033 a frame, so a tolerance of 0.02 catches a follow-up tween that starts one
  // frame early or late.
  EXPECT_NEAR(tr.localPosition().y, 0.5f, 0.02f);
  Play(0.5);
  EXPECT_EQ(tr.localPosition(), (Vec3{1, 1, 0}));
}

TEST_F(TweenTest, ShakesStayWithinStrengthAndReturnToTheStart) {
  tr.SetLocalPosition({1, 2, 3});
  Quat startRotation = Quat::Euler(0, 30, 0);
  tr.SetLocalRotation(startRotation);
  Tweens::Shake shake;
  shake.duration = 1;
  shake.strength = {0.5f, 0.25f, 0.5f};
  Tweens::ShakePosition(game, tr, shake);
  Tweens::Shake turn;
  // The duration stays at its default, which must be at most 1 s for the checks after the 60
  // frames to hold.
  turn.strength = {10, 10, 10};
  Tweens::ShakeRotation(game, tr, turn);
  float maxOffset = 0;
  for (int i = 0; i < 60; ++i) {
    game.Frame(kStep);
    Vec3 d = tr.localPosition() - Vec3{1, 2, 3};
    ASSERT_LE(std::abs(d.x), 0.5f + 1e-5f);
    ASSERT_LE(std::abs(d.y), 0.25f + 1e-5f);
    ASSERT_LE(std::abs(d.z), 0.5f + 1e-5f);
    // Ten degrees on each of three axes combine to about 17, so 20 leaves some room.
    ASSERT_LE(Quat::Angle(tr.localRotation(), startRotation), 20.f);
    maxOffset = std::max(maxOffset, d.Length());
  }
  // Without this a shake that never moved anything would pass the bounds above.
  EXPECT_GT(maxOffset, 0.1f);
  EXPECT_EQ(tr.localPosition(), (Vec3{1, 2, 3}));
  EXPECT_NEAR(Quat::Angle(tr.localRotation(), startRotation), 0.f, 1e-3f);
  EXPECT_EQ(TweenSystem::Of(game).ActiveCount(), 0);
}

TEST_F(TweenTest, SnappedShakesWriteWholeUnits) {
  Tweens::Shake shake;
  shake.strength = {3, 3, 0};
  shake.snapping = true;
  // Keeps the shake at full strength, so the rounding is tested on offsets that do not fade
  // towards zero.
  shake.fadeOut = false;
  Tweens::ShakePosition(game, tr, shake);
  for (int i = 0; i < 30; ++i) {
    game.Frame(kStep);
    Vec3 p = tr.localPosition();
    ASSERT_EQ(p.x, std::round(p.x));
    ASSERT_EQ(p.y, std::round(p.y));
  }
}

TEST_F(TweenTest, ColourAndAlphaTweensWorkOverGettersAndSetters) {
  Color c{1, 0, 0, 1};
  Tweens::TweenColor(game, [&] { return c; }, [&](Color v) { c = v; }, Color{0, 0, 1, 1}, 0.5f)
      .SetEase(Ease::Linear);
  Play(0.5);
  EXPECT_EQ(c, (Color{0, 0, 1, 1}));
  // Starts from the blue left by the first tween; only the alpha may change.
  Tweens::TweenAlpha(game, [&] { return c; }, [&](Color v) { c = v; }, 0.f, 0.5f);
  Play(0.5);
  EXPECT_EQ(c, (Color{0, 0, 1, 0}));
}

}  // namespace
}  // namespace isle
