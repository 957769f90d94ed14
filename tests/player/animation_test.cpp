/*
 * Checks how the player's animation module drives a three-layer animator: layer 0 plays the
 * action, layer 1 the movement on the whole body and layer 2 the movement on the feet. A play call
 * that takes effect starts a clip and a timer, the timer says whether the action still counts as
 * active, and game frames move the weights of the two movement layers towards what that state
 * calls for. The module's timers outlive the model, so after a model swap ReloadAnimation has to
 * start the clips on the new animator. Tests use Advance to repeat the movement request frame by
 * frame.
 */
#include <gtest/gtest.h>

#include "game_registration.h"
#include "items/PlayerModel.h"
#include "platform/animation/Animator.h"
#include "platform/core/Game.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "player/PlayerAnimationModule.h"
#include "player/PlayerCore.h"

namespace isle {
namespace {

using enum UnitAnimationType;
constexpr double kStep = 1.0 / 60.0;

// The animation module on a player root whose "UnitCore" holds a shipped character model with
// the shipped three-layer animator.
class PlayerAnimationTest : public ::testing::Test {
 protected:
  PlayerAnimationTest() {
    RegisterGameTypes(game.types());
    game.log().SetCapture(true);
    game.log().SetQuiet(true);
    GameObject& root = game.CreateTemplate("Player");
    game.CreateTemplate("UnitCore", &root.transform()).AddComponent<PlayerCore>();
    root.AddComponent<PlayerAnimationModule>();
    GameObject& copy = game.Instantiate(root);
    module = copy.GetComponent<PlayerAnimationModule>();
    core = copy.transform().Find("UnitCore")->gameObject().GetComponent<PlayerCore>();
    SwapModel("BodyArmor_1");
  }
  void SwapModel(const char* look) {
    GameObject* t = game.scenes().Template(look);
    ASSERT_NE(t, nullptr) << look;
    core->CreateNewModel(t->GetComponent<PlayerModel>());
    ASSERT_NE(Anim(), nullptr);
    ASSERT_EQ(Anim()->layerCount(), 3);
  }
  // Looks the animator up on each call because SwapModel brings a new one; a kept pointer would
  // still mean the old model's.
  Animator* Anim() const {
    PlayerModel* m = core->GetPlayerModel();
    return m ? m->GetAnimator() : nullptr;
  }
  // Frames of game time, requesting `movement` every frame without restart as the player does.
  void Advance(double seconds, UnitAnimationType movement = UnitAnimationType::Run) {
    // The small tolerance keeps the rounding of the summed steps from adding a frame: 0.1 s gives
    // 6 frames, 0.25 s gives 15.
    for (double t = 0; t < seconds - 1e-9; t += kStep) {
      module->PlayMovementAnimation(movement, false, 1, 0);
      game.Frame(kStep);
    }
  }

  Game game;
  PlayerAnimationModule* module = nullptr;
  PlayerCore* core = nullptr;
};

TEST_F(PlayerAnimationTest, TheSameActionIsLeftAloneUnlessRestarted) {
  module->PlayActionAnimation(GatherWood, false, 1, 0);
  Advance(0.3);
  float elapsed = module->actionAnimationTimerCurrent;
  float clip = Anim()->GetCurrentStateInfo(0).normalizedTime;
  // The clip must be well past its start, or the checks below couldn't tell leaving it alone from
  // restarting it.
  ASSERT_GT(clip, 0.25f);
  module->PlayActionAnimation(GatherWood, false, 1, 0);
  EXPECT_FLOAT_EQ(module->actionAnimationTimerCurrent, elapsed) << "no restart: nothing changes";
  EXPECT_FLOAT_EQ(Anim()->GetCurrentStateInfo(0).normalizedTime, clip);
  module->PlayActionAnimation(GatherWood, true, 1, 0);
  EXPECT_EQ(module->actionAnimationTimerCurrent, 0) << "restart: starts over";
  EXPECT_EQ(Anim()->GetCurrentStateInfo(0).normalizedTime, 0);
  EXPECT_EQ(Anim()->GetCurrentStateInfo(0).name, "GatherWood");
  EXPECT_EQ(Anim()->GetInteger(PlayerAnimationModule::ACTION_ANIMATION_PARAM), -1);
  module->PlayActionAnimation(AttackMelee, false, 1, 0);
  EXPECT_EQ(Anim()->GetCurrentStateInfo(0).name, "AttackMelee") << "another action starts without restart";
}

TEST_F(PlayerAnimationTest, AnActionCountsAsPlayingForOneOverSpeedOrItsCustomTime) {
  struct Case {
    UnitAnimationType animation;
    float speed, custom, activeFor;
  };
  // Without a custom time the action lasts 1 / speed, so speed 2 gives 0.5 s. A custom time
  // replaces this whatever the speed: 3.5 s at speed 1 and at speed 4.
  for (Case c : {Case{AttackMelee, 2, 0, 0.5f}, Case{GatherStone, 1, 0, 1}, Case{Victory, 1, 3.5f, 3.5f},
                 Case{Victory, 4, 3.5f, 3.5f}}) {
    module->PlayActionAnimation(c.animation, true, c.speed, c.custom);
    EXPECT_FLOAT_EQ(Anim()->GetFloat(PlayerAnimationModule::ACTION_SPEED_PARAM), c.speed);
    // Stops three frames before the end; the next step goes three frames past it.
    Advance(c.activeFor - 0.05);
    EXPECT_TRUE(module->ActionAnimationActive()) << EnumName(c.animation) << " at speed " << c.speed;
    Advance(0.1);
    EXPECT_FALSE(module->ActionAnimationActive()) << EnumName(c.animation) << " at speed " << c.speed;
  }
}

TEST_F(PlayerAnimationTest, AnAttackDuringARunHandsTheLegsToTheFeetLayerAndBack) {
  Advance(0.5);
  EXPECT_FLOAT_EQ(Anim()->GetLayerWeight(1), 1);
  EXPECT_FLOAT_EQ(Anim()->GetLayerWeight(2), 0);
  module->PlayActionAnimation(AttackMelee, true, 1, 0);
  Advance(0.1);
  EXPECT_NEAR(Anim()->GetLayerWeight(1), 0.5f, 0.02f) << "5 per second";
  EXPECT_NEAR(Anim()->GetLayerWeight(2), 0.5f, 0.02f);
  Advance(0.1);
  constexpr float kDone = 1e-5f;  // twelve float steps of 1/12 land within rounding of the target
  EXPECT_NEAR(Anim()->GetLayerWeight(1), 0, kDone) << "within 0.2 s";
  EXPECT_NEAR(Anim()->GetLayerWeight(2), 1, kDone);
  EXPECT_NEAR(module->movementAllLayerWeight, 0, kDone);
  EXPECT_NEAR(module->movementFeetLayerWeight, 1, kDone);
  // Fading back takes 0.2 s, or 12 frames, so about 3 frames are left over and the weights can
  // settle on their targets.
  Advance(1.05);  // the attack ended 0.25 s ago
  ASSERT_FALSE(module->ActionAnimationActive());
  EXPECT_FLOAT_EQ(Anim()->GetLayerWeight(1), 1);
  EXPECT_FLOAT_EQ(Anim()->GetLayerWeight(2), 0);

  module->PlayActionAnimation(GatherWood, true, 1, 0);
  // An action while standing takes the whole body, so both movement layers fade out.
  Advance(0.4, Idle);
  EXPECT_FLOAT_EQ(Anim()->GetLayerWeight(2), 0) << "standing still, the feet layer stays out";
  EXPECT_FLOAT_EQ(Anim()->GetLayerWeight(1), 0);
  module->StopActionAnimation();
  Advance(0.3, Idle);
  EXPECT_FLOAT_EQ(Anim()->GetLayerWeight(1), 1) << "standing without an action: the whole body";
  module->StopMovementAnimation();
  // Frames are run directly here because Advance would request a movement again.
  for (int i = 0; i < 12; ++i) game.Frame(kStep);
  EXPECT_NEAR(Anim()->GetLayerWeight(1), 0, kDone) << "no movement: both movement layers out";
}

TEST_F(PlayerAnimationTest, TheLegsRunUnderAnActionWhileTheArmsSwing) {
  Transform& model = core->GetPlayerModel()->transform();
  // Euler angles can come as 0 to 360, so 350 is folded to -10; otherwise a small swing past zero
  // would look like a huge pitch.
  auto legPitch = [&] {
    float x = model.Find("LegR")->localEulerAngles().x;
    return x > 180 ? x - 360 : x;
  };
  // How far the right hand is above the shoulder (metres, world).
  auto handRaise = [&] {
    return model.Find("Body/ArmR/RightHand")->position().y - model.Find("Body/ArmR")->position().y;
  };
  Advance(0.5);
  EXPECT_LT(handRaise(), 0) << "running arms swing below the shoulder";
  module->PlayActionAnimation(GatherStone, true, 1, 0);
  float legMin = 0, legMax = 0, raise = -1;
  for (int i = 0; i < 40; ++i) {
    Advance(kStep);
    // Twelve frames at 5 per second are the full 0.2 s fade, after which the legs belong to the
    // feet layer.
    if (i < 12) continue;  // wait for the blend
    legMin = std::min(legMin, legPitch()), legMax = std::max(legMax, legPitch());
    raise = std::max(raise, handRaise());
  }
  EXPECT_GT(legMax - legMin, 40) << "the feet layer keeps the stride";
  EXPECT_GT(raise, 0.4f) << "the swing raises the hand over the head";
}

TEST_F(PlayerAnimationTest, UpdateLayerWeightsMovesAtMostFivePerSecond) {
  // The direct calls below are given no time, and their expected step of 5 * kStep is that of a
  // frame this long.
  game.Frame(kStep);
  struct Case {
    float all, feet, expectAll, expectFeet;
  };
  // The cases build on each other. Both weights first rise by 5 / 60 = 0.083; then one rises to
  // 0.167 while the other falls back to 0; last, the target 0.1 is just 0.067 away, less than a
  // full step, and is hit without overshoot.
  for (Case c : {Case{1, 1, 5 * kStep, 5 * kStep}, Case{1, 0, 10 * kStep, 0}, Case{0.1f, 0, 0.1f, 0}}) {
    module->UpdateLayerWeights(c.all, c.feet);
    EXPECT_NEAR(module->movementAllLayerWeight, c.expectAll, 1e-5);
    EXPECT_NEAR(module->movementFeetLayerWeight, c.expectFeet, 1e-5);
    EXPECT_NEAR(Anim()->GetLayerWeight(1), c.expectAll, 1e-5);
  }
}

TEST_F(PlayerAnimationTest, StateNamesFollowTheAnimationNumbersAndOthersPlayTheEmptyName) {
  const char* names[] = {"Sleep", "Idle", "Walk", "Run", "AttackMelee", "AttackRange", "CastSpell", "GatherWood",
                         "GatherStone", "GetHit", "Die", "Victory", "AttackMeleeCrit", "GatherWoodCrit",
                         "GatherStoneCrit"};
  for (int v = 0; v < 15; ++v)
    EXPECT_EQ(PlayerAnimationModule::GetAnimationName(static_cast<UnitAnimationType>(v)), names[v]);
  EXPECT_EQ(PlayerAnimationModule::GetAnimationName(static_cast<UnitAnimationType>(15)), "");
  EXPECT_EQ(PlayerAnimationModule::GetAnimationName(static_cast<UnitAnimationType>(-1)), "");

  module->PlayActionAnimation(AttackMelee, true, 1, 0);
  // Clears earlier lines so that the first one left is about the unknown animation.
  game.log().ClearLines();
  module->PlayActionAnimation(static_cast<UnitAnimationType>(20), true, 1, 0);
  // The timer runs even though no state is found, so the action counts as active while the
  // animator keeps the old state.
  EXPECT_TRUE(module->ActionAnimationActive());
  EXPECT_EQ(Anim()->GetCurrentStateInfo(0).name, "AttackMelee") << "no state has the empty name";
  ASSERT_FALSE(game.log().Lines().empty());
  EXPECT_NE(game.log().Lines()[0].text.find("has no state ."), std::string::npos) << game.log().Lines()[0].text;
}

TEST_F(PlayerAnimationTest, ReloadAnimationRestartsTheRunningClipsOnANewModel) {
  Advance(0.1);
  // Speed 2 makes the action last 0.5 s, so it is still active after the 0.25 s below.
  module->PlayActionAnimation(GatherWood, true, 2, 0);
  Advance(0.25);
  ASSERT_TRUE(module->ActionAnimationActive());
  ASSERT_TRUE(module->MovementAnimationActive());
  float actionElapsed = module->actionAnimationTimerCurrent;
  float movementElapsed = module->movementAnimationTimerCurrent;
  Animator* old = Anim();
  SwapModel("BodyArmor_2_Female");
  ASSERT_NE(Anim(), old);
  EXPECT_EQ(Anim()->GetCurrentStateInfo(0).name, "Idle") << "a fresh animator before the reload";
  module->ReloadAnimation();
  EXPECT_EQ(Anim()->GetCurrentStateInfo(0).name, "GatherWood");
  EXPECT_FLOAT_EQ(Anim()->GetCurrentStateInfo(0).normalizedTime, actionElapsed) << "elapsed seconds as the time";
  // The speed is expected as one over the action's duration: 0.5 s gives 2.
  EXPECT_FLOAT_EQ(Anim()->GetFloat(PlayerAnimationModule::ACTION_SPEED_PARAM), 1 / 0.5f);
  EXPECT_EQ(Anim()->GetCurrentStateInfo(1).name, "Run");
  EXPECT_FLOAT_EQ(Anim()->GetCurrentStateInfo(1).normalizedTime, movementElapsed);
  EXPECT_EQ(Anim()->GetCurrentStateInfo(2).name, "Idle") << "the feet layer is not replayed";
  EXPECT_FLOAT_EQ(Anim()->GetFloat(PlayerAnimationModule::MOVEMENT_SPEED_PARAM), 1);

  module->StopActionAnimation();
  module->StopMovementAnimation();
  SwapModel("BodyArmor_1");
  module->ReloadAnimation();
  EXPECT_EQ(Anim()->GetCurrentStateInfo(0).name, "Idle") << "nothing running: nothing replayed";
}

}  // namespace
}  // namespace isle
