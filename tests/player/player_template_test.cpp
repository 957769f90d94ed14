/*
 * Checks the shipped player, character and item templates against what the code expects of them.
 * Some tests read a template directly, others place a copy in the game and run frames so that its
 * components come to life. Type registration has to happen before a template is asked for, which
 * is why the fixture does it in its constructor. Object names such as UnitCore, Model and LegL are
 * looked up as text, so renaming one in the data fails here.
 */
#include <gtest/gtest.h>

#include "game_registration.h"
#include "items/PlayerItemModule.h"
#include "items/PlayerItemsManager.h"
#include "items/PlayerModel.h"
#include "platform/animation/Animator.h"
#include "platform/core/Game.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "player/Player.h"
#include "player/PlayerAnimationModule.h"
#include "player/PlayerCore.h"
#include "player/PlayerExperienceModule.h"
#include "player/PlayerMovementModule.h"
#include "resources/InventoryModule.h"
#include "units/UnitBase.h"

namespace isle {
namespace {

class PlayerTemplateTest : public ::testing::Test {
 protected:
  PlayerTemplateTest() {
    RegisterGameTypes(game.types());
    // Captured so that a test can search the lines afterwards, as the character model test does
    // for warnings.
    game.log().SetCapture(true);
    game.log().SetQuiet(true);
  }
  Game game;
};

// Reads the template itself without placing it, so what is checked is the stored data and not
// anything a component sets up when it starts. Lookups whose result is used further on are
// asserted, since going on with a null pointer would crash the run.
TEST_F(PlayerTemplateTest, TheShippedPlayerHasItsModulesAndObjectLayout) {
  GameObject* t = game.scenes().Template("Player");
  ASSERT_NE(t, nullptr) << (game.scenes().errors().empty() ? "" : game.scenes().errors().front());
  EXPECT_TRUE(t->CompareTag("Player"));
  EXPECT_NE(t->GetComponent<UnitBase>(), nullptr);
  EXPECT_NE(t->GetComponent<PlayerInventoryModule>(), nullptr);
  EXPECT_NE(t->GetComponent<PlayerItemModule>(), nullptr);
  EXPECT_NE(t->GetComponent<PlayerExperienceModule>(), nullptr);
  EXPECT_NE(t->GetComponent<PlayerAnimationModule>(), nullptr);
  EXPECT_NE(t->GetComponent<PlayerMovementModuleNavMesh>(), nullptr);
  EXPECT_NE(t->GetComponent<Player>(), nullptr);
  EXPECT_NE(t->GetComponent<Rigidbody>(), nullptr);
  EXPECT_NE(t->GetComponent<CapsuleCollider>(), nullptr);

  Transform* core = t->transform().Find("UnitCore");
  ASSERT_NE(core, nullptr);
  EXPECT_NE(core->gameObject().GetComponent<PlayerCore>(), nullptr);
  Transform* model = core->Find("Model");
  ASSERT_NE(model, nullptr);
  PlayerModel* pm = model->gameObject().GetComponent<PlayerModel>();
  ASSERT_NE(pm, nullptr);
  EXPECT_NE(model->gameObject().GetComponent<Animator>(), nullptr);
  // Turns the five references into plain booleans, so one loop can check that each of them points
  // at something.
  for (bool point : {bool(pm->headParent), bool(pm->rightHandParent), bool(pm->leftHandParent), bool(pm->feetParent),
                     bool(pm->backParent)})
    EXPECT_TRUE(point) << "every attachment point is set";
  Transform* trigger = core->Find("Trigger");
  ASSERT_NE(trigger, nullptr);
  // The same layer as the trigger collider of the zone in the use module test.
  EXPECT_EQ(trigger->gameObject().layer(), 7);
  Collider* c = trigger->gameObject().GetComponent<SphereCollider>();
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->isTrigger());
  Transform* collect = core->Find("CollectPoint");
  ASSERT_NE(collect, nullptr);
  EXPECT_GT(collect->localPosition().y, 0.9f);
  EXPECT_LT(collect->localPosition().y, 1.6f);
}

// The catalog is placed before the player and one frame is run before the model is examined, so
// that the starting items can be found and put on.
TEST_F(PlayerTemplateTest, APlacedPlayerWearsItsStartingItemsAndRunsOnTheFeetLayerUnderASwing) {
  GameObject* catalog = game.scenes().Template("PlayerItemsManager");
  ASSERT_NE(catalog, nullptr);
  game.Instantiate(*catalog);
  GameObject& player = game.Instantiate(*game.scenes().Template("Player"));
  game.Frame(1.0 / 60);
  PlayerCore* core = player.transform().Find("UnitCore")->gameObject().GetComponent<PlayerCore>();
  PlayerModel* model = core->GetPlayerModel();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->transform().parent(), &core->transform());
  for (PlayerItemType k : {PlayerItemType::WeaponMelee, PlayerItemType::TreeTool, PlayerItemType::StoneTool,
                           PlayerItemType::Helmet, PlayerItemType::Shield})
    EXPECT_NE(model->GetItem(k), nullptr) << EnumName(k);
  EXPECT_TRUE(model->GetItem(PlayerItemType::WeaponMelee)->gameObject().activeSelf());

  PlayerAnimationModule* animation = player.GetComponent<PlayerAnimationModule>();
  // The root would ask for Idle every frame while standing: this test plays the clips itself.
  player.GetComponent<Player>()->playerState = PlayerState::Inactive;
  Transform* leg = model->transform().Find("LegL");
  ASSERT_NE(leg, nullptr);
  // Both start outside the range an angle can have here, so the first counted frame replaces them.
  // If no frame were counted, the difference would be -720 and the check would fail.
  float lowest = 360, highest = -360;
  animation->PlayActionAnimation(UnitAnimationType::GatherWood, true, 1, 0);
  for (int i = 0; i < 45; ++i) {
    // Asked for again in every frame, as the root would do for a running player, while the chop
    // was started only once before the loop.
    animation->PlayMovementAnimation(UnitAnimationType::Run, false, 1, 0);
    game.Frame(1.0 / 60);
    float x = leg->localEulerAngles().x;
    // Euler angles come back between 0 and 360, so a leg swung slightly backwards reads as 330.
    // Mapped to -30, a stride from 20 to 330 spans 50 degrees and not 310.
    x = x > 180 ? x - 360 : x;
    // Skips the first 12 frames, 0.2 s, so the change from the standing pose does not count
    // towards the stride.
    if (i >= 12) lowest = std::min(lowest, x), highest = std::max(highest, x);
  }
  EXPECT_GT(highest - lowest, 30) << "the legs stride while the arms chop";
}

// Every character model: the attachment points sit where items belong, and the animator
// drives real parts.
TEST_F(PlayerTemplateTest, EveryCharacterModelHasItsPointsOnTheRightParts) {
  struct Case {
    const char* path;
    float minHeight, maxHeight;
  };
  for (const char* look : {"BodyArmor_1", "BodyArmor_2", "BodyArmor_3", "BodyArmor_1_Female", "BodyArmor_2_Female",
                           "BodyArmor_3_Female"}) {
    GameObject* t = game.scenes().Template(look);
    ASSERT_NE(t, nullptr) << look;
    // Instantiating through a component places the whole object and returns the matching component
    // of the copy. The copy has no parent and is not moved, so the world positions below can be
    // read as offsets within the model.
    PlayerModel& m = game.Instantiate(*t->GetComponent<PlayerModel>());
    game.Frame(1.0 / 60);
    auto height = [](Component* c) { return c ? c->transform().position().y : -1.f; };
    EXPECT_GT(height(m.headParent.get()), 1.5f) << look;
    EXPECT_GT(m.rightHandParent->transform().position().x, 0.2f) << look << ": the right hand is on the right";
    EXPECT_LT(m.leftHandParent->transform().position().x, -0.2f) << look;
    EXPECT_LT(height(m.rightHandParent.get()), 1.0f) << look << ": hands hang by the sides";
    EXPECT_LT(height(m.feetParent.get()), 0.1f) << look;
    EXPECT_LT(m.backParent->transform().position().z, -0.2f) << look << ": the back point is behind";
    ASSERT_NE(m.GetAnimator(), nullptr);
    bool warned = false;
    // Looks through everything logged since the game was created, so a warning raised for one look
    // is also reported for the looks after it.
    for (const auto& l : game.log().Lines()) warned |= l.level != LogLevel::Info;
    EXPECT_FALSE(warned) << look << ": " << (game.log().Lines().empty() ? "" : game.log().Lines().back().text);
  }
}

// Compares levels 1 to 2, 2 to 3 and 3 to 4 for each kind. The comparison is strict, so two levels
// of the same size fail.
TEST_F(PlayerTemplateTest, ItemModelsGrowWithTheirLevel) {
  auto extent = [&](const std::string& name) {
    GameObject* t = game.scenes().Template(name);
    EXPECT_NE(t, nullptr) << name;
    // The failure is already recorded above. A lambda that returns a value cannot use the ASSERT
    // macros, so it returns a number and lets the loop carry on.
    if (!t) return 0.f;
    EXPECT_NE(t->GetComponent<PlayerItemModel>(), nullptr) << name;
    float top = 0;
    // Measures how far the furthest direct child sits from the item's origin, adding height and
    // depth so that a part moved along either axis counts. A child at y 0.5 and z 0.2 gives 0.7.
    for (Transform* child : t->transform().children()) top = std::max(top, child->localPosition().y + child->localPosition().z);
    return top;
  };
  for (const char* kind : {"Axe", "Pick", "Sword"})
    for (int level = 1; level < 4; ++level)
      EXPECT_LT(extent(std::string(kind) + "_" + std::to_string(level)),
                extent(std::string(kind) + "_" + std::to_string(level + 1)))
          << kind << " " << level;
}

}  // namespace
}  // namespace isle
