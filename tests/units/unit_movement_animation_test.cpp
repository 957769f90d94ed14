/*
 * Drives a unit's movement, animation and attack modules directly, with the AI switched off or
 * standing aside so that it does not interfere. Most tests build a unit through the shared
 * fixture, run a frame, give a command to one module and then read the agent, the animator or the
 * position. Some effects show at once, such as the reported speed, while the agent's speed limits
 * follow on the next frame, so the frames between the steps matter.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/core/Transform.h"
#include "unit_ai_fixture.h"

namespace isle::unit_test {
namespace {

// A unit whose AI stays out of the way: inactive from its first frame, nobody near.
class UnitModulesTest : public UnitWorld {
 protected:
  // The tune callback changes the movement module before the first frame is run here. The AI is
  // switched off only after that frame.
  UnitAIModule& Unit(float movementSpeed = 4, const std::function<void(UnitMovementModule&)>& tune = {}) {
    UnitAIModule& ai = Monster({0, 0, 0}, [&](UnitAIModule& a, UnitBase& u) {
      u.unitStatsDefault.movementSpeed = movementSpeed;
      // The default tune is an empty function, and calling an empty std::function throws, so it is
      // tested first.
      if (tune) tune(*a.GetComponent<UnitMovementModule>());
    });
    Frames(1);
    ai.Deactivate();
    return ai;
  }
  static UnitMovementModule& Movement(UnitAIModule& ai) { return *ai.movementModule; }
  // Follows the pointers without a check, so it is not for units built without an agent, such as
  // Statue below.
  static PathAgent& Agent(UnitAIModule& ai) { return *ai.movementModule->agent; }
  static Animator& Anim(UnitAIModule& ai) { return *ai.animationModule->animator; }
};

// ---- movement ----------------------------------------------------------------------------------

TEST_F(UnitModulesTest, EachGaitGivesTheAgentItsSpeedAccelerationAndTheAnimationItsFactor) {
  struct Case {
    // The inputs for the sums below. Running uses the movement speed itself, and walking
    // multiplies it by walkSpeedMultiplier.
    float movementSpeed, walkSpeedMultiplier, walkAnimationMultiplier, runAnimationMultiplier;
    UnitMovementType type;
    // Expected results: acceleration is ten times the speed, and the animation factor is the speed
    // times the multiplier of the same gait. For the last row, walking is 6 × 0.5 = 3,
    // acceleration 30 and animation 3 × 2 = 6.
    float speed, acceleration, animation;
  };
  using enum UnitMovementType;
  const Case cases[] = {
      {4, 0.25f, 1, 0.25f, Run, 4, 40, 1},
      {4, 0.25f, 1, 0.25f, Walk, 1, 10, 1},
      {6, 0.5f, 2, 0.5f, Run, 6, 60, 3},
      {6, 0.5f, 2, 0.5f, Walk, 3, 30, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.movementSpeed) + " " + std::string(EnumName(c.type)));
    UnitAIModule& ai = Unit(c.movementSpeed, [&](UnitMovementModule& m) {
      m.walkSpeedMultiplier = c.walkSpeedMultiplier;
      m.walkAnimationMultiplier = c.walkAnimationMultiplier;
      m.runAnimationMultiplier = c.runAnimationMultiplier;
      m.rotationSpeed = 540;
    });
    UnitMovementModule& m = Movement(ai);
    m.SetMovementType(c.type);
    EXPECT_FLOAT_EQ(m.CurrentSpeed(), c.speed);
    EXPECT_FLOAT_EQ(m.CurrentAnimationMultiplier(), c.animation);
    // The module answers with the new speed at once, but the agent is given it in the next frame.
    Frames(1);
    EXPECT_FLOAT_EQ(Agent(ai).maxSpeed, c.speed);
    EXPECT_FLOAT_EQ(Agent(ai).maxAcceleration, c.acceleration);
    EXPECT_FLOAT_EQ(Agent(ai).rotationSpeed, 540);
    // Removes the unit before the next case puts another one on the same spot.
    game.Destroy(ai.gameObject());
    Frames(1);
  }
}

TEST_F(UnitModulesTest, AChangedMovementStatReachesTheAgentOnTheNextFrame) {
  UnitAIModule& ai = Unit();
  Movement(ai).SetMovementType(UnitMovementType::Run);
  Frames(1);
  ASSERT_FLOAT_EQ(Agent(ai).maxSpeed, 4);
  // Changes the current stats and not the defaults. The gait is not set again, so the module must
  // read the stat anew: 7, and ten times that for acceleration.
  ai.unitBase->unitStatsCurrent.movementSpeed = 7;
  Frames(1);
  EXPECT_FLOAT_EQ(Agent(ai).maxSpeed, 7);
  EXPECT_FLOAT_EQ(Agent(ai).maxAcceleration, 70);
}

// If the agent stopped farther out than AIDistanceThreshold, it would report arrival while
// DestinationDistance still said the unit was not there.
TEST_F(UnitModulesTest, TheAgentWalksOnToTheDestinationRatherThanBrakingAtItsOwnEndDistance) {
  UnitAIModule& ai = Unit();
  EXPECT_LE(Agent(ai).endReachedDistance, UnitMovementModule::kAgentEndDistance);
  Movement(ai).SetDestination({3, 0, 0});
  ASSERT_TRUE(Until([&] { return Agent(ai).reachedDestination(); }, 5));
  EXPECT_LT(Movement(ai).DestinationDistance(), settings->AIDistanceThreshold);
}

// Stop has two cases. At the destination it halts the agent and leaves the destination alone; on
// the way it also makes the current position the new destination, so the old target is given up.
TEST_F(UnitModulesTest, StopAtTheDestinationOnlyStopsAndElsewhereMakesTheSpotTheDestination) {
  UnitAIModule& ai = Unit();
  UnitMovementModule& m = Movement(ai);
  PathAgent& agent = Agent(ai);
  const Vec3 here = At(ai);
  m.SetDestination(here);
  m.Stop();
  EXPECT_TRUE(agent.isStopped());
  EXPECT_EQ(agent.destination(), here);

  m.SetDestination({5, 0, 0});
  EXPECT_FALSE(agent.isStopped()) << "a destination resumes the agent";
  Seconds(0.5);
  const Vec3 moved = At(ai);
  ASSERT_GT(moved.x, 0.3f);
  m.Stop();
  EXPECT_TRUE(agent.isStopped());
  EXPECT_EQ(agent.destination(), moved);
  Seconds(0.5);
  // The unit may roll on a little while it brakes, so the test allows 0.3 and does not ask for the
  // exact spot.
  EXPECT_LT(Ground(At(ai), moved), 0.3f) << "brakes where it was";
}

TEST_F(UnitModulesTest, MoveAndTeleportGoByAnOffsetAlongTheMesh) {
  UnitAIModule& ai = Unit(3);
  UnitMovementModule& m = Movement(ai);
  // An offset, not a target; the two agree here only because the unit starts at the origin.
  m.Teleport({2, 0, 1});
  EXPECT_LT(Ground(At(ai), {2, 0, 1}), 1e-3f);
  Frames(1);
  const Vec3 from = At(ai);
  // The length of 10 must not count, only the direction. The position is read without running a
  // frame, so Move shifts the unit within the call.
  m.Move({0, 0, 10});  // normalised: 3 units per second for one frame
  EXPECT_NEAR(At(ai).z - from.z, 3.0f / kFramesPerSecond, 1e-3f);
  EXPECT_NEAR(At(ai).x, from.x, 1e-4f);
}

// Four commands and half a second must leave the position exactly unchanged. After Activate a new
// destination is given, and the unit moves again.
TEST_F(UnitModulesTest, ASwitchedOffAgentIgnoresEveryCommandUntilSwitchedOn) {
  UnitAIModule& ai = Unit();
  UnitMovementModule& m = Movement(ai);
  m.Deactivate();
  EXPECT_FALSE(Agent(ai).enabled());
  const Vec3 here = At(ai);
  m.SetDestination({5, 0, 0});
  m.Move({1, 0, 0});
  m.Teleport({3, 0, 3});
  m.Stop();
  Seconds(0.5);
  EXPECT_EQ(At(ai), here);
  m.Activate();
  EXPECT_TRUE(Agent(ai).enabled());
  m.SetDestination({5, 0, 0});
  Seconds(0.5);
  EXPECT_GT(At(ai).x, 0.3f);
}

TEST_F(UnitModulesTest, AMovementModuleWithoutAnAgentSaysSoAndDoesNothing) {
  // The last flag leaves out the path agent. The unit gets its own name so that its log line can
  // be counted.
  UnitAIModule& ai = Monster({0, 0, 0}, {}, MonsterParts{true, true, true, false}, "Statue");
  Frames(1);
  EXPECT_EQ(LogCount("Statue : no path-following agent to move with."), 1);
  UnitMovementModule& m = Movement(ai);
  m.SetDestination({3, 0, 0});
  m.Stop();
  m.Move({1, 0, 0});
  // Without an agent the distance is 0, even though a destination 3 units away was just asked for.
  EXPECT_EQ(m.DestinationDistance(), 0);
  EXPECT_EQ(At(ai), Vec3{});
}

// ---- animation ---------------------------------------------------------------------------------

TEST_F(UnitModulesTest, AnimationNamesCoverTheTwelveNamedValuesOnly) {
  struct Case {
    int value;
    std::string_view name;
  };
  const Case cases[] = {{0, "Sleep"},       {1, "Idle"},        {2, "Walk"},      {3, "Run"},
                        {4, "AttackMelee"}, {5, "AttackRange"}, {6, "CastSpell"}, {7, "GatherWood"},
                        {8, "GatherStone"}, {9, "GetHit"},      {10, "Die"},      {11, "Victory"},
                        {12, ""},           {13, ""},           {14, ""},         {15, ""},
                        {99, ""},           {-1, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const auto type = static_cast<UnitAnimationType>(c.value);
    EXPECT_EQ(UnitAnimationModule::GetAnimationName(type), c.name);
    // The parameter name is the animation name plus "Multiplier". A value without a name must give
    // an empty string and not the bare suffix.
    EXPECT_EQ(UnitAnimationModule::GetMultiplierName(type), c.name.empty() ? "" : std::string(c.name) + "Multiplier");
  }
}

TEST_F(UnitModulesTest, PlayingAnAnimationSetsExactlyItsBooleanAndItsSpeed) {
  UnitAIModule& ai = Unit();
  UnitAnimationModule& anim = *ai.animationModule;
  Animator& animator = Anim(ai);
  // Goes on past the twelve named values: for 12 to 14 no v matches, so all the named booleans
  // must be off.
  for (int played = 0; played < 15; ++played) {
    SCOPED_TRACE(played);
    const auto type = static_cast<UnitAnimationType>(played);
    anim.PlayAnimation(type);
    EXPECT_EQ(anim.currentAnimation, type);
    for (int v = 0; v < 12; ++v) {
      const std::string_view name = UnitAnimationModule::GetAnimationName(static_cast<UnitAnimationType>(v));
      EXPECT_EQ(animator.GetBool(name), v == played) << name;
    }
  }

  anim.PlayAnimation(UnitAnimationType::Run, 1.5f);
  EXPECT_FLOAT_EQ(animator.GetFloat("RunMultiplier"), 1.5f);
  // Walk was last played in the loop above, without a speed, which left its multiplier at 1.
  EXPECT_FLOAT_EQ(animator.GetFloat("WalkMultiplier"), 1) << "only the played animation's speed";
  int on = 0;
  for (int v = 0; v < 12; ++v) on += animator.GetBool(UnitAnimationModule::GetAnimationName(static_cast<UnitAnimationType>(v)));
  EXPECT_EQ(on, 1);
  EXPECT_TRUE(animator.GetBool("Run"));

  // Cleared so that the count below covers only the next call.
  game.log().ClearLines();
  anim.PlayAnimation(UnitAnimationType::GatherWoodCrit, 2);
  EXPECT_EQ(LogCount("Multiplier"), 0) << "a value without a name sets no speed parameter";
  EXPECT_FALSE(animator.GetBool("Run"));
}

// Nothing in this test calls PlayAnimation, so the Sleep boolean must come from the module itself
// as play starts.
TEST_F(UnitModulesTest, TheStartOfPlaySetsTheCurrentAnimationsBoolean) {
  // No attack module: the AI stands aside and plays nothing.
  UnitAIModule& ai = Monster({0, 0, 0}, {}, MonsterParts{true, true, false, true});
  Frames(1);
  EXPECT_EQ(ai.animationModule->currentAnimation, UnitAnimationType::Sleep);
  EXPECT_TRUE(Anim(ai).GetBool("Sleep"));
  EXPECT_FALSE(Anim(ai).GetBool("Idle"));
}

// The core and the animation module must hold the very same animator and model, not merely equal
// ones, so the pointers are compared.
TEST_F(UnitModulesTest, TheCoreAndTheAnimationModuleFindTheModelsAnimator) {
  UnitAIModule& ai = Unit();
  UnitCore* core = ai.gameObject().GetComponentInChildren<UnitCore>();
  ASSERT_NE(core, nullptr);
  ASSERT_NE(core->Animator(), nullptr);
  EXPECT_EQ(core->Animator(), ai.animationModule->animator.get());
  EXPECT_EQ(core->ModelObject(), ai.animationModule->model.get());
  EXPECT_EQ(ai.animationModule->unitCore.get(), core);
}

// Plays before any frame has run and with no animator to find. The chosen animation is still
// remembered, and the frame at the end must get through without one.
TEST_F(UnitModulesTest, AnAnimationModuleWithoutAnAnimatorKeepsTheStateAndSetsNothing) {
  GameObject& o = game.CreateObject("Ghost");
  UnitAnimationModule& anim = o.AddComponent<UnitAnimationModule>();
  anim.PlayAnimation(UnitAnimationType::Die, 3);
  EXPECT_EQ(anim.currentAnimation, UnitAnimationType::Die);
  Frames(1);
}

// ---- the attack stand-in -----------------------------------------------------------------------

TEST_F(UnitModulesTest, TheAttackModuleStrikesOncePerIntervalOfItsAttackSpeed) {
  // An attack speed of 4 per second means one strike each 1/4 = 0.25 s.
  UnitAIModule& ai = Monster({0, 0, 0}, [](UnitAIModule& a, UnitBase& u) { u.unitStatsDefault.attackSpeed = 4; });
  Frames(1);
  ai.Deactivate();
  UnitAttackModule& attack = *ai.attackModule;
  EXPECT_TRUE(attack.Attack());
  EXPECT_FLOAT_EQ(attack.attackCooldown, 0.25f);
  EXPECT_FALSE(attack.Attack());
  Frames(14);
  EXPECT_FALSE(attack.Attack()) << "0.233 s: not yet";
  Frames(2);
  // 16 frames are about 0.267 s after the first strike. The refused calls in between have not
  // started the wait again, or this one would fail too.
  EXPECT_TRUE(attack.Attack());
}

}  // namespace
}  // namespace isle::unit_test
