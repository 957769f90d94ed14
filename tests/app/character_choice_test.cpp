/*
 * Loads Map_1 into a Game and drives its ChoosePlayer by calling Click on the buttons in its
 * public lists. One game passes through open, chosen and closed, then reopened, so each stage
 * starts from the state the previous one left. The stage and interface objects are kept as
 * pointers throughout, while the main camera is looked up again after closing.
 */
#include <gtest/gtest.h>

#include "game_registration.h"
#include "platform/core/Camera.h"
#include "platform/core/Game.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "player/ChoosePlayer.h"
#include "player/Player.h"
#include "ui/UIController.h"

namespace isle {
namespace {

// The main level as shipped: at a first start the choice window shows the stage through the
// stage's own camera with the interface hidden; closing it gives the island's camera and the
// interface back, and the window's button opens it again.
TEST(CharacterChoice, TheMainLevelShowsTheStageThroughItsOwnCameraWhileTheWindowIsOpen) {
  Game game;
  game.log().SetQuiet(true);
  RegisterGameTypes(game.types());
  ASSERT_TRUE(game.scenes().LoadNow("Map_1"));
  // Nothing is clicked before the IsOpen check, so the window has to open by itself within these
  // frames.
  for (int i = 0; i < 3; ++i) game.Frame(1.0 / 60);
  ChoosePlayer* choice = game.FindObjectOfType<ChoosePlayer>();
  ASSERT_NE(choice, nullptr);
  // Fatal, because index 1 is used below.
  ASSERT_EQ(choice->IDFrame.size(), 2u);
  ASSERT_EQ(choice->playerModel.size(), 2u);
  ASSERT_EQ(choice->buttonsChoosePlayer.size(), 2u);
  GameObject* stage = choice->CameraCanvas.get();
  GameObject* ui = &UIController::Instanse(game)->gameObject();
  ASSERT_TRUE(stage);
  EXPECT_TRUE(choice->IsOpen());
  EXPECT_FALSE(ui->activeSelf()) << "the interface hides under the window";
  Camera* main = Camera::Main(game);
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(main->transform().IsChildOf(stage->transform())) << main->name();
  const Vec3 player = Player::Instanse(game)->transform().position();
  for (const auto& model : choice->playerModel)
    EXPECT_GT((model->transform().position() - player).Length(), 500) << "the stage is out of the island's sight";

  choice->buttonsChoosePlayer[1]->Click();
  // This list holds the closing buttons and the reopening one alike; being active decides which is
  // pressed.
  for (const auto& close : choice->buttonsChoosePlayerWindow)
    if (close->isActiveAndEnabled()) close->Click();
  game.Frame(1.0 / 60);
  EXPECT_FALSE(choice->IsOpen());
  EXPECT_TRUE(ui->activeSelf());
  main = Camera::Main(game);
  ASSERT_NE(main, nullptr);
  EXPECT_FALSE(main->transform().IsChildOf(stage->transform())) << "the island's camera is back";
  // Index 1, clicked above, must arrive at the player as FemaleWhite.
  EXPECT_EQ(Player::Instanse(game)->CharacterType(), PlayerCharacterType::FemaleWhite);

  Button* reopen = nullptr;
  for (const auto& b : choice->buttonsChoosePlayerWindow)
    if (b->isActiveAndEnabled()) reopen = b.get();
  ASSERT_NE(reopen, nullptr) << "the HUD's button shows again";
  reopen->Click();
  EXPECT_TRUE(choice->IsOpen());
  EXPECT_EQ(choice->gender, 1);
}

}  // namespace
}  // namespace isle
