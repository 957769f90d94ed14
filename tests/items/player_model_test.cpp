/*
 * Tests the character model on its own, without a player: where items are attached, which hand
 * item is visible, fire and glow, and the jump and spin that run frame by frame. The fixture
 * builds a model with five attachment points and six item templates, and copies the model into the
 * game. Tests usually call Equip, act on the model, and then read its child objects or its local
 * position and rotation. Motion moves on only through game.Frame, so those tests count frames of
 * 1/60 s. The last test stands apart and covers the events that animations send.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "audio/AudioManager.h"
#include "game_registration.h"
#include "items/PlayerModel.h"
#include "platform/core/Game.h"
#include "platform/core/Transform.h"
#include "platform/graphics/MeshShapes.h"
#include "platform/graphics/Outline.h"

namespace isle {
namespace {

using enum PlayerItemType;
constexpr double kStep = 1.0 / 60.0;

// A character model with all five attachment points and item templates that burn and glow,
// built as templates and copied as the equipment does.
class PlayerModelTest : public ::testing::Test {
 protected:
  PlayerModelTest() {
    RegisterGameTypes(game.types());
    game.log().SetCapture(true);
    game.log().SetQuiet(true);
    GameObject& root = game.CreateTemplate("Model");
    PlayerModel& m = root.AddComponent<PlayerModel>();
    // The attachment points are children of the model's template and are assigned before it is
    // copied, so the copy used by the tests starts out with all five.
    m.rightHandParent = &game.CreateTemplate("RightHand", &root.transform()).AddComponent<PlayerHandParent>();
    m.leftHandParent = &game.CreateTemplate("LeftHand", &root.transform()).AddComponent<PlayerHandParent>();
    m.headParent = &game.CreateTemplate("Head", &root.transform()).AddComponent<PlayerHeadParent>();
    m.feetParent = &game.CreateTemplate("Feet", &root.transform()).AddComponent<PlayerFeetParent>();
    m.backParent = &game.CreateTemplate("Back", &root.transform()).AddComponent<PlayerBackParent>();
    model = &game.Instantiate(m);
    for (const char* name : {"Axe", "Pick", "Sword", "Helmet", "Shield", "Boots"}) items.push_back(&ItemTemplate(name));
  }
  // Each item gets what the fire effect needs: an outline, a "Fire" child and a box whose colour
  // can be tinted. The dark grey leaves room for a visible change of colour.
  PlayerItemModel& ItemTemplate(const char* name) {
    GameObject& item = game.CreateTemplate(name);
    PlayerItemModel& m = item.AddComponent<PlayerItemModel>();
    item.AddComponent<Outline>().strength = 1;
    item.AddComponent<BoxShape>().color = Color{0.2f, 0.2f, 0.2f, 1};
    m.fireEffect = &game.CreateTemplate("Fire", &item.transform());
    return m;
  }
  // Gives null for an unknown name. CreateItem takes null as a request to empty the slot, so a
  // misspelt name shows up as a missing item and not as a crash.
  const PlayerItemModel* Template(const char* name) const {
    for (PlayerItemModel* t : items)
      if (t->gameObject().name() == name) return t;
    return nullptr;
  }
  // Fills the five kinds that have a place on the model. Boots are left out and get their own
  // checks.
  void Equip() {
    model->CreateItem(Template("Sword"), WeaponMelee);
    model->CreateItem(Template("Axe"), TreeTool);
    model->CreateItem(Template("Pick"), StoneTool);
    model->CreateItem(Template("Helmet"), Helmet);
    model->CreateItem(Template("Shield"), Shield);
  }
  static bool Shown(const PlayerItemModel* m) { return m && m->gameObject().activeSelf(); }
  // Fire and glow belong together: the effect object must be active and the outline must be
  // drawing. False therefore means that at least one of them is off.
  static bool Burning(const PlayerItemModel* m) {
    return m && m->fireEffect && m->fireEffect->activeSelf() && m->GetComponent<Outline>()->FrontRendering();
  }
  // Brings an angle from the range 0 to 360 into -180 to 180, so 350 becomes -10. Small turns
  // either way then stay close to zero.
  static float Yaw(const Transform& t) {
    float y = t.localEulerAngles().y;
    return y > 180 ? y - 360 : y;
  }

  Game game;
  PlayerModel* model = nullptr;
  // The templates, not the items worn by the model; CreateItem makes its own objects from them.
  std::vector<PlayerItemModel*> items;
};

TEST_F(PlayerModelTest, ItemsGoToTheirAttachmentPointsAndOnlyTheirKindsHaveOne) {
  Equip();
  struct Case {
    PlayerItemType kind;
    const char* point;
  };
  for (Case c : {Case{WeaponMelee, "RightHand"}, Case{TreeTool, "RightHand"}, Case{StoneTool, "RightHand"},
                 Case{Helmet, "Head"}, Case{Shield, "LeftHand"}}) {
    PlayerItemModel* item = model->GetItem(c.kind);
    ASSERT_NE(item, nullptr) << EnumName(c.kind);
    EXPECT_EQ(item->transform().parent()->gameObject().name(), c.point) << EnumName(c.kind);
    EXPECT_EQ(item->transform().localPosition(), (Vec3{0, 0, 0}));
    EXPECT_FALSE(Burning(item)) << "every item model starts without fire";
  }
  // The feet point exists, yet creating boots through the model must add no child to it. The same
  // template is used for all three kinds because the kind passed in decides the outcome, not the
  // template.
  int feetChildren = model->feetParent->transform().childCount();
  model->CreateItem(Template("Boots"), Boots);
  model->CreateItem(Template("Boots"), BodyArmor);
  model->CreateItem(Template("Boots"), WeaponRange);
  EXPECT_EQ(model->feetParent->transform().childCount(), feetChildren) << "equipping boots changes no model";
  for (PlayerItemType k : {Boots, BodyArmor, WeaponRange}) EXPECT_EQ(model->GetItem(k), nullptr) << EnumName(k);
}

TEST_F(PlayerModelTest, ShowToolShowsOneHandItemAndOtherKindsHideThemAll) {
  Equip();
  struct Case {
    PlayerItemType kind;
    // The range weapon can stand for "none" because the loop below checks only the three hand
    // kinds, and none of them equals it.
    PlayerItemType shown;  // WeaponRange: none
  };
  for (Case c : {Case{TreeTool, TreeTool}, Case{StoneTool, StoneTool}, Case{WeaponMelee, WeaponMelee},
                 Case{Helmet, WeaponRange}, Case{Boots, WeaponRange}}) {
    // The cases run on one model in sequence, so each also checks that the item shown before is
    // hidden again.
    model->ShowTool(c.kind);
    for (PlayerItemType k : {WeaponMelee, TreeTool, StoneTool})
      EXPECT_EQ(Shown(model->GetItem(k)), k == c.shown) << "ShowTool(" << EnumName(c.kind) << "): " << EnumName(k);
    EXPECT_TRUE(Shown(model->GetItem(Shield))) << "the shield is never hidden by the hand";
  }
  model->ShowTool(WeaponMelee);
  model->HideTools();
  for (PlayerItemType k : {WeaponMelee, TreeTool, StoneTool}) EXPECT_FALSE(Shown(model->GetItem(k)));
}

TEST_F(PlayerModelTest, CreatingWithoutATemplateEmptiesTheSlot) {
  Equip();
  // Kept as a handle so that the destruction can be seen after the frame below. The slot itself
  // must already be empty before that frame.
  Handle<PlayerItemModel> old = model->GetItem(TreeTool);
  model->CreateItem(nullptr, TreeTool);
  EXPECT_EQ(model->GetItem(TreeTool), nullptr);
  game.Frame(kStep);
  EXPECT_FALSE(old) << "the old model is destroyed";
  EXPECT_NE(model->GetItem(StoneTool), nullptr);
}

TEST_F(PlayerModelTest, FeetAndBackPointsHoldTheirModels) {
  PlayerFeetParent& feet = *model->feetParent;
  PlayerBackParent& back = *model->backParent;
  // On the feet point this method fills the slot that Boots() returns, despite its name. Calling
  // it again replaces the model.
  feet.CreateBack(Template("Boots"));
  back.CreateBack(Template("Shield"));
  ASSERT_NE(feet.Boots(), nullptr);
  ASSERT_NE(back.Back(), nullptr);
  EXPECT_EQ(feet.Boots()->transform().parent(), &feet.transform());
  Handle<PlayerItemModel> first = feet.Boots();
  feet.CreateBack(Template("Boots"));
  EXPECT_NE(feet.Boots(), first.get());
  back.CreateBack(nullptr);
  EXPECT_EQ(back.Back(), nullptr);
}

TEST_F(PlayerModelTest, BuffEffectsSetTheWeaponAndTheToolsOnFireWithAGlow) {
  Equip();
  // The colour before any fire, used as the reference for the tint.
  Color plain = model->GetItem(TreeTool)->GetComponent<BoxShape>()->color;
  struct Case {
    bool weaponFire, toolFire;
  };
  // Effects are switched on one model without a reset in between, so the order matters. The weapon
  // goes out in the second case, and the last case must bring the tools back to their plain
  // colour.
  for (Case c : {Case{true, false}, Case{false, true}, Case{true, true}, Case{false, false}}) {
    UnitBuffEffects effects;
    effects.weaponFireEffect = c.weaponFire;
    effects.toolFireEffect = c.toolFire;
    model->UpdateBuffEffects(effects);
    EXPECT_EQ(Burning(model->GetItem(WeaponMelee)), c.weaponFire);
    EXPECT_EQ(Burning(model->GetItem(TreeTool)), c.toolFire);
    EXPECT_EQ(Burning(model->GetItem(StoneTool)), c.toolFire);
    EXPECT_FALSE(Burning(model->GetItem(Shield))) << "only the right hand burns";
    Color now = model->GetItem(TreeTool)->GetComponent<BoxShape>()->color;
    EXPECT_EQ(now == plain, !c.toolFire) << "the glow tints the part while the tool burns, and only then";
  }
}

TEST_F(PlayerModelTest, TheCritWoodJumpPeaksAtHalfTimeAndLandsAfterItsTime) {
  // Gathering speed 1: jump height 2 over (1 / 1) x 0.45 s.
  model->isJumping = true;
  // The fields are set by hand instead of through Jump, so height and time are exactly the ones
  // checked below.
  model->jumpTimeCurrent = 0;
  model->jumpHeight = 2;
  model->jumpTimeDefault = 0.45f;
  float peak = 0;
  double peakAt = 0;
  double t = 0;
  // The limit of one second makes a jump that does not end fail the checks instead of hanging the
  // test.
  while (model->isJumping && t < 1) {
    game.Frame(kStep);
    t += kStep;
    float y = model->transform().localPosition().y;
    EXPECT_EQ(model->transform().localPosition().x, 0);
    if (y > peak) peak = y, peakAt = t;
  }
  EXPECT_NEAR(peak, 2, 0.01f);
  // Half of 0.45 s is 13.5 frames, so no frame falls on the top itself. The highest one lies about
  // half a step to either side, which the tolerance of one step allows.
  EXPECT_NEAR(peakAt, 0.225, kStep);
  EXPECT_NEAR(t, 0.45, kStep + 1e-6) << "lands after 0.45 s";
  EXPECT_EQ(model->transform().localPosition(), (Vec3{0, 0, 0}));
}

TEST_F(PlayerModelTest, TheCriticalSpinEasesInAndOutAndEndsFacingForward) {
  model->Rotate(-720, 0.95f);
  std::vector<float> turned;  // total degrees turned after each frame (unwrapped)
  float last = 0, total = 0;
  while (model->isRotating && turned.size() < 120) {
    game.Frame(kStep);
    float yaw = Yaw(model->transform());
    // Undoes the jump at the half turn. Going from -170 to 170 gives a difference of 340, which
    // becomes -20, the real step. This works as long as the model turns less than 180 degrees per
    // frame.
    float d = yaw - last;
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    total += d;
    last = yaw;
    turned.push_back(total);
  }
  // 0.95 s are 57 frames. This has to be an ASSERT, since index 55 is read below and the tolerance
  // of 1.01 leaves at least 56 entries.
  ASSERT_NEAR(static_cast<double>(turned.size()), 0.95 / kStep, 1.01) << "0.95 s of frames";
  // The spin runs backwards, so the signs are flipped to compare plain step sizes. Indexes 27 and
  // 28 are in the middle of the 57 frames, and 54 and 55 are just before the end.
  float firstStep = -turned[0];
  float middleStep = -(turned[28] - turned[27]);
  float lastStep = -(turned[55] - turned[54]);
  EXPECT_LT(firstStep, middleStep / 5) << "slow at the start";
  EXPECT_LT(lastStep, middleStep / 5) << "slow at the end";
  // Read one frame before the end, because the finished spin must leave exactly no rotation and
  // two whole turns could not be seen from that.
  EXPECT_NEAR(turned[55], -720, 2) << "two whole turns backwards just before the end";
  EXPECT_NEAR(Yaw(model->transform()), 0, 1e-3) << "ends facing forward";
  EXPECT_EQ(model->transform().localRotation(), Quat::Identity());
}

TEST_F(PlayerModelTest, JumpAndSpinRunTogetherAndResetPositionClearsBoth) {
  model->Jump(3, 0.5f);
  model->Rotate(90, 0.5f);
  // 15 frames are 0.25 s, half of both motions. The jump is then near its height of 3 and the spin
  // about halfway to 90 degrees, well above both limits.
  for (int i = 0; i < 15; ++i) game.Frame(kStep);
  EXPECT_GT(model->transform().localPosition().y, 2.5f);
  EXPECT_GT(Yaw(model->transform()), 20);
  // The test clears both flags itself, so what is checked afterwards is that ResetPosition
  // restores the position and the rotation.
  model->isJumping = model->isRotating = false;
  model->ResetPosition();
  EXPECT_EQ(model->transform().localPosition(), (Vec3{0, 0, 0}));
  EXPECT_EQ(model->transform().localRotation(), Quat::Identity());
}

TEST(ModelAnimationEventsTest, EventsLogAndPlayTheCurrentFootstep) {
  Game game;
  RegisterGameTypes(game.types());
  game.log().SetCapture(true);
  game.log().SetQuiet(true);
  GameObject& o = game.CreateObject("Model");
  ModelAnimationEvents& events = o.AddComponent<ModelAnimationEvents>();
  // Events arrive by name. The three calls here must leave a single log line, and the footstep
  // adds none while there is no audio manager.
  events.OnAnimationEvent("PlayFootstepsSound");  // no audio manager: nothing happens
  events.OnAnimationEvent("Hit");
  events.OnAnimationEvent("HitEvent");
  ASSERT_EQ(game.log().Lines().size(), 1u);
  EXPECT_EQ(game.log().Lines()[0].text, "Hitevent");

  // The audio manager is created after the events component, so the component has to find it when
  // the sound is played and not when it is created.
  AudioManager& audio = game.CreateObject("Audio").AddComponent<AudioManager>();
  audio.footstepSound = "step_sand";
  game.log().ClearLines();
  events.PlayFootstepsSound();
  bool asked = false;  // the manager names the sound it was asked for when it has no such sound
  // Looks for the sound's name anywhere in a line, so the rest of the message may change freely.
  for (const auto& l : game.log().Lines()) asked |= l.text.find("step_sand") != std::string::npos;
  EXPECT_TRUE(asked);
}

}  // namespace
}  // namespace isle
