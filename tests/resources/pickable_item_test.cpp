/*
 * Checks the flight of items and the pickable items built on it, frame by frame. A movement module
 * carries an object to a point or a followed target, by fixed time or by accelerating speed, and
 * signals its end once. A pickable item uses that module twice: a short hop to a landing place,
 * then a flight to the receiver, whose inventory changes on arrival. The item is then destroyed,
 * so tests that outlive it watch it through a handle. With the fixed step, durations become exact
 * frame counts.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "frame/base/GameSettings.h"
#include "game_registration.h"
#include "platform/core/Game.h"
#include "platform/core/TypeRegistry.h"
#include "resources/FlyingItemMovementModule.h"
#include "resources/InventoryModule.h"
#include "resources/PickableItemBase.h"

namespace isle {
namespace {

using enum ResourceType;
constexpr double kStep = 1.0 / 60.0;

// Rises from 0 to 1 at the middle and returns to 0, with the slopes of the parabola 4t(1 - t). A
// flight therefore starts and ends at its own height, and its multiplier is the height at the
// peak.
AnimationCurve Arc() {
  AnimationCurve c;
  c.keys = {{0, 0, 4, 4}, {0.5f, 1, 0, 0}, {1, 0, -4, -4}};
  return c;
}

// A height of 0 makes the path a straight line, which lets tests compare positions without the
// arc.
FlyingItemStats FixedTime(float seconds, float height) {
  FlyingItemStats s;
  s.reachType = FlyingItemReachType::FixedTime;
  s.flyReachTime = seconds;
  s.flyHeightMultiplier = height;
  s.flyHeightCurve = Arc();
  return s;
}

FlyingItemStats FixedSpeed(float speed, float acceleration) {
  FlyingItemStats s;
  s.reachType = FlyingItemReachType::FixedSpeed;
  s.flyReachSpeed = speed;
  s.flyReachAcceleration = acceleration;
  s.flyHeightCurve = Arc();
  return s;
}

// An eps of 0 demands exact equality, used where nothing may move at all.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class FlightTest : public ::testing::Test {
 protected:
  FlightTest() {
    RegisterGameTypes(game.types());
    game.log().SetCapture(true);
    game.log().SetQuiet(true);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) game.Frame(kStep);
  }
  // Every mover made here adds to the same finished counter, so a test that makes several must
  // reset it in between.
  FlyingItemMovementModule& Mover(Vec3 at = {}) {
    GameObject& o = game.CreateObject("Mover");
    o.transform().SetPosition(at);
    auto& m = o.AddComponent<FlyingItemMovementModule>();
    m.OnFinish.Add([this] { ++finished; });
    return m;
  }
  bool Logged(const std::string& text) {
    for (const LogLine& l : game.log().Lines())
      if (l.text.find(text) != std::string::npos) return true;
    return false;
  }
  Game game;
  int finished = 0;
};

TEST_F(FlightTest, FixedTimeIsHalfwayWithTheArcAtHalfTimeAndArrivesExactlyAtItsEnd) {
  FlyingItemMovementModule& m = Mover({0, 0, 0});
  m.SetStats(FixedTime(1, 2));
  m.Move(Vec3{10, 0, 4});
  Frames(30);
  // Half of 60 frames puts the mover halfway along x and z, while the arc is at its peak of 1
  // times 2, giving (5, 2, 2).
  ExpectNear(m.transform().position(), {5, Arc().Evaluate(0.5f) * 2, 2});
  EXPECT_TRUE(m.InProgress());
  // 59 frames in all, one short of the full second, so an early finish would be caught.
  Frames(29);
  EXPECT_EQ(finished, 0);
  Frames(1);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(m.InProgress());
  ExpectNear(m.transform().position(), {10, 0, 4});
  Frames(10);
  EXPECT_EQ(finished, 1) << "a finished move stays finished";
}

TEST_F(FlightTest, FixedSpeedAcceleratesAndEndsWithinTwoFramesOfTravel) {
  FlyingItemMovementModule& m = Mover({0, 0, 0});
  m.SetStats(FixedSpeed(5, 10));
  m.Move(Vec3{20, 0, 0});
  Frames(30);
  // Starting at 5 and gaining 10 per second, the speed after half a second is 5 + 10 * 0.5 = 10.
  EXPECT_NEAR(m.CurrentSpeed(), 10, 1e-3f);
  EXPECT_TRUE(m.InProgress());
  // Before each frame: had the remaining distance after the step already been within twice
  // the step, the flight must end in that frame, and not before.
  for (int i = 0; i < 200 && m.InProgress(); ++i) {
    // Repeats the module's own order: the speed rises first and the step is taken with the new
    // speed. At speed 10 the next step is about 10.17 / 60 = 0.17, so the flight would end with
    // 0.34 or less remaining.
    float speedNext = m.CurrentSpeed() + 10 * static_cast<float>(kStep);
    float step = speedNext * static_cast<float>(kStep);
    float remaining = 20 - m.CurrentPosition().x - step;
    Frames(1);
    EXPECT_EQ(!m.InProgress(), remaining <= 2 * step + 1e-4f) << "frame " << i << " remaining " << remaining;
  }
  EXPECT_EQ(finished, 1);
  // The last stretch of up to two steps is not left over: the mover is put exactly on the target.
  ExpectNear(m.transform().position(), {20, 0, 0});
}

TEST_F(FlightTest, ZeroDistanceAndZeroTimeFinishOnTheFirstFrame) {
  struct Case {
    FlyingItemStats stats;
    Vec3 target;
  };
  // The first case starts on its own target; the second has a real distance but no time to cover
  // it.
  for (const Case& c : {Case{FixedSpeed(5, 10), {1, 1, 1}}, Case{FixedTime(0, 3), {4, 0, 0}}}) {
    finished = 0;
    FlyingItemMovementModule& m = Mover({1, 1, 1});
    m.SetStats(c.stats);
    m.Move(c.target);
    Frames(1);
    EXPECT_EQ(finished, 1);
    ExpectNear(m.transform().position(), c.target);
  }
}

TEST_F(FlightTest, AFollowedTargetIsReachedWhereItMovedTo) {
  GameObject& target = game.CreateObject("Target");
  target.transform().SetPosition({5, 0, 0});
  FlyingItemMovementModule& m = Mover();
  m.SetStats(FixedTime(1, 0));
  m.Move(&target);
  Frames(30);
  // Moved halfway through the flight. The end point must come from the target's current place and
  // not from the one it had when the flight began.
  target.transform().SetPosition({0, 0, 8});
  Frames(30);
  EXPECT_EQ(finished, 1);
  ExpectNear(m.transform().position(), {0, 0, 8});
}

TEST_F(FlightTest, AFollowedTargetDestroyedMidFlightIsReachedWhereItWasLastSeen) {
  GameObject& target = game.CreateObject("Target");
  target.transform().SetPosition({6, 0, 0});
  FlyingItemMovementModule& m = Mover();
  m.SetStats(FixedTime(1, 0));
  m.Move(&target);
  Frames(20);
  game.Destroy(target);
  // 20 and 40 frames make up the full second: losing the target neither ends the flight early nor
  // prolongs it.
  Frames(40);
  EXPECT_EQ(finished, 1);
  ExpectNear(m.transform().position(), {6, 0, 0});
  EXPECT_TRUE(Logged("Mover has no target to follow."));
}

TEST_F(FlightTest, StopMoveKeepsThePlaceAndDoesNotFinishAndTheStatsAreAPrivateCopy) {
  FlyingItemMovementModule& m = Mover();
  FlyingItemStats stats = FixedTime(1, 0);
  m.SetStats(stats);
  // Changes the caller's stats after they were handed over. If the module shared them, the flight
  // would now last 100 s and have no curve.
  stats.flyReachTime = 100;
  stats.flyHeightCurve.keys.clear();
  EXPECT_EQ(m.Stats().flyReachTime, 1);
  EXPECT_EQ(m.Stats().flyHeightCurve.keys.size(), 3u);
  m.Move(Vec3{10, 0, 0});
  Frames(15);
  m.StopMove();
  Vec3 at = m.transform().position();
  Frames(60);
  EXPECT_EQ(finished, 0);
  ExpectNear(m.transform().position(), at);
  // 15 of 60 frames is a quarter of the way, so the mover stops at 2.5 of 10.
  EXPECT_NEAR(at.x, 2.5f, 1e-4f);
}

TEST_F(FlightTest, TestFlyingItemAppliesItsStatsAndClearsItsFlag) {
  GameObject& target = game.CreateObject("Target");
  target.transform().SetPosition({3, 0, 0});
  FlyingItemMovementModule& m = Mover();
  auto& tester = m.gameObject().AddComponent<TestFlyingItem>();
  tester.target = &target;
  tester.stats = FixedTime(0.5f, 0);
  tester.move = true;
  // The flight takes 30 frames; the extra one leaves room for the tester to notice its flag.
  Frames(31);
  EXPECT_FALSE(tester.move);
  EXPECT_EQ(finished, 1);
  ExpectNear(m.transform().position(), {3, 0, 0});
}

// ---- pickable items ------------------------------------------------------------------------

class PickableTest : public FlightTest {
 protected:
  // Builds the layout an item expects: a core below the root, with the model and the trigger below
  // the core. No references are set here, so the item must find these parts itself when it is
  // created.
  PickableTest() {
    GameObject& t = game.CreateTemplate("Pickable_Oak");
    auto& item = t.AddComponent<PickableItemBase>();
    item.resource = ResourceBase(Oak, 1);
    t.AddComponent<FlyingItemMovementModule>();
    GameObject& core = game.CreateTemplate("PickableItemCore", &t.transform());
    game.CreateTemplate("Model", &core.transform());
    game.CreateTemplate("Trigger", &core.transform());
    itemTemplate = &t;
    stats.dropRadius = 2;
    // The hop lasts 30 frames and the flight 60, so delivery falls on frame 90. The frame counts
    // in the tests below rest on these two values.
    stats.dropStats = FixedTime(0.5f, 1);
    stats.flyStats = FixedTime(1, 0);
    stats.rotationSpeed = 90;
    GameObject& r = game.CreateObject("Receiver");
    r.transform().SetPosition({10, 0, 0});
    receiver = &r.AddComponent<InventoryModule>();
  }
  // The reference is valid only until the item removes itself after delivery, so tests that run
  // past that point take a Handle first.
  PickableItemBase& Item(Vec3 at = {}) {
    GameObject& copy = game.Instantiate(*itemTemplate, at, Quat::Identity());
    return *copy.GetComponent<PickableItemBase>();
  }
  GameObject* itemTemplate = nullptr;
  PickableItemDropStats stats;
  InventoryModule* receiver = nullptr;
};

TEST_F(PickableTest, CreationFindsTheLayoutAndKeepsTheTriggerOff) {
  PickableItemBase& item = Item();
  ASSERT_TRUE(item.coreObject && item.modelObject && item.triggerObject && item.movementModule);
  EXPECT_FALSE(item.triggerObject->activeSelf());
  EXPECT_TRUE(item.modelObject->activeSelf());
  EXPECT_EQ(item.State(), PickableItemState::Drop);
}

TEST_F(PickableTest, AnAddItemHopsThenFliesAndIsCountedOnceOnArrival) {
  PickableItemBase& item = Item({0, 0, 0});
  Handle<PickableItemBase> h(&item);
  item.InitDropStats(stats);
  item.SetTarget(receiver, &receiver->gameObject(), PickItemMode::Add);
  // The amount is set after the hop has started and still reaches the receiver, so it is not fixed
  // by SetTarget().
  item.SetAmount(3);
  EXPECT_EQ(item.State(), PickableItemState::Drop);
  ASSERT_TRUE(item.movementModule->InProgress());
  // The landing place varies within the drop radius, so it is read back and checked against the
  // radius of 2 instead of a fixed point.
  Vec3 landing = item.movementModule->targetPosition;
  EXPECT_EQ(landing.y, 0) << "the landing keeps the height";
  EXPECT_LE(std::hypot(landing.x, landing.z), 2 + 1e-4f);

  Frames(30);  // the hop of 0.5 s
  EXPECT_EQ(item.State(), PickableItemState::Fly);
  ExpectNear(item.transform().position(), landing);
  EXPECT_EQ(receiver->GetAmount(Oak), 0);
  Frames(59);
  EXPECT_EQ(receiver->GetAmount(Oak), 0);
  Frames(1);  // the flight of 1 s
  EXPECT_EQ(receiver->GetAmount(Oak), 3);
  EXPECT_EQ(item.State(), PickableItemState::Deactivated);
  EXPECT_FALSE(item.modelObject->activeSelf());
  EXPECT_TRUE(h) << "destroyed one frame after delivery";
  Frames(1);
  EXPECT_FALSE(h);
  Frames(30);
  EXPECT_EQ(receiver->GetAmount(Oak), 3) << "counted once";
}

TEST_F(PickableTest, RemoveModeReducesTheReceiversStoreAndAnImpossibleRemoveIsIgnored) {
  receiver->AddAmount(ResourceBase(Oak, 5));
  struct Case {
    int amount;
    int left;
  };
  // The cases share one store that begins with 5: taking 2 leaves 3, asking for 7 is refused whole
  // and leaves 3, and taking 3 empties it.
  for (const Case& c : {Case{2, 3}, Case{7, 3}, Case{3, 0}}) {
    PickableItemBase& item = Item();
    Handle<PickableItemBase> h(&item);
    item.InitDropStats(stats);
    item.SetTarget(receiver, Vec3{10, 0, 0}, PickItemMode::Remove);
    item.SetAmount(c.amount);
    // 90 frames to deliver, one more until the item is destroyed, and one to spare.
    Frames(92);
    EXPECT_EQ(receiver->GetAmount(Oak), c.left) << c.amount;
    EXPECT_FALSE(h) << "the item disappears either way";
  }
}

TEST_F(PickableTest, AReceiverDestroyedMidFlightLosesTheItemWithALineAndTheItemStillGoes) {
  PickableItemBase& item = Item();
  Handle<PickableItemBase> h(&item);
  item.InitDropStats(stats);
  item.SetTarget(receiver, &receiver->gameObject(), PickItemMode::Add);
  item.SetAmount(2);
  // The hop takes 30 of these frames, so the receiver is lost 20 frames into the flight. The 60
  // that follow cover the remaining 40 and the removal.
  Frames(50);
  game.Destroy(receiver->gameObject());
  Frames(60);
  EXPECT_FALSE(h);
  // Two lines are expected: one from the movement, which goes on to the last known place, and one
  // at delivery, when there is no inventory to add to.
  EXPECT_TRUE(Logged("Pickable_Oak has no target to follow."));
  EXPECT_TRUE(Logged("Pickable_Oak has no target inventory; Oak: 2 is lost."));
}

TEST_F(PickableTest, DropStatsAreTheSourcesValuesSpunEitherWayAndLeftUnchanged) {
  bool sawLeft = false, sawRight = false;
  // If both directions are equally likely, 24 items all spinning the same way happens about once
  // in eight million runs.
  for (int i = 0; i < 24; ++i) {
    PickableItemBase& item = Item();
    item.InitDropStats(stats);
    float s = item.SpinSpeed();
    // Only the sign may differ, so the size must equal the 90 of the settings exactly.
    EXPECT_EQ(std::fabs(s), 90);
    (s < 0 ? sawLeft : sawRight) = true;
    EXPECT_EQ(item.CurrentStats().dropRadius, 2);
  }
  EXPECT_TRUE(sawLeft && sawRight);
  EXPECT_EQ(stats.rotationSpeed, 90) << "the shared settings are not changed";
}

TEST_F(PickableTest, WithoutOwnSettingsTheFirstFrameUsesTheTemplatesOrTheGameSettings) {
  GameObject& settingsObject = game.CreateObject("Settings");
  auto& settings = settingsObject.AddComponent<GameSettings>();
  settings.ResourceDropStats.dropRadius = 0.25f;
  PickableItemBase& plain = Item();
  // Changed after the plain item was made, so that copy keeps its own unset flag and takes the
  // game settings, while the next copy inherits the custom stats.
  itemTemplate->GetComponent<PickableItemBase>()->useCustomStats = true;
  itemTemplate->GetComponent<PickableItemBase>()->customStats.dropRadius = 4;
  PickableItemBase& custom = Item();
  EXPECT_FALSE(plain.DropStatsInited());
  Frames(1);
  EXPECT_TRUE(plain.DropStatsInited() && custom.DropStatsInited());
  EXPECT_EQ(plain.CurrentStats().dropRadius, 0.25f);
  EXPECT_EQ(custom.CurrentStats().dropRadius, 4);
}

TEST_F(PickableTest, AtTimeScaleZeroItemsNeitherMoveNorSpin) {
  PickableItemBase& item = Item({1, 0, 1});
  item.InitDropStats(stats);
  item.SetTarget(receiver, Vec3{10, 0, 0}, PickItemMode::Add);
  // Ten of the hop's 30 frames, so the item is stopped in mid-air and still turning.
  Frames(10);
  Vec3 at = item.transform().position();
  Quat turn = item.transform().rotation();
  game.SetTimeScale(0);
  Frames(120);
  ExpectNear(item.transform().position(), at, 0);
  // The position must match exactly, but an angle computed from two rotations can carry a small
  // rounding error.
  EXPECT_NEAR(Quat::Angle(item.transform().rotation(), turn), 0, 1e-3f);
  EXPECT_EQ(item.State(), PickableItemState::Drop);
  game.SetTimeScale(1);
  Frames(10);
  // Ten frames at 90 degrees per second turn the item by about 15 degrees, far above the limit of
  // 1.
  EXPECT_GT(Quat::Angle(item.transform().rotation(), turn), 1);
}

}  // namespace
}  // namespace isle
