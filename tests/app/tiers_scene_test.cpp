// The upgrade popup in a running level: a finished sawmill goes into service, the player
// standing in its use zone gets the popup, and a tap on the popup's upgrade button (on the
// screen, where the camera shows it) pays for and raises the tier.
#include <gtest/gtest.h>

#include "buildings/BuildingBase.h"
#include "buildings/BuildingProductionUpgradeModule.h"
#include "game_registration.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "player/Player.h"
#include "buildings/UIWPopupBuilding.h"

namespace isle {
namespace {

TEST(TiersScene, ATapOnTheUpgradeButtonPaysForTheNextTier) {
  Game game;
  game.log().SetQuiet(true);
  RegisterGameTypes(game.types());
  UISystem& ui = UISystem::Of(game);
  ui.SetScreen({720, 1280, 320});
  ASSERT_TRUE(game.scenes().LoadNow("Tiers")) << game.scenes().errors().front();
  Input& input = Input::Of(game);
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      input.BeginFrame();
      game.Frame(1.0 / 60);
    }
  };
  frames(150);

  BuildingProductionUpgradeModule* sawmill = nullptr;
  for (auto* m : game.FindObjectsOfType<BuildingProductionUpgradeModule>())
    if (m->name() == "Sawmill") sawmill = m;
  ASSERT_TRUE(sawmill);
  EXPECT_EQ(sawmill->buildingBase->State(), BuildingState::PostComplete);
  UIWPopupBuildingUpgrade* popup = sawmill->currentPopup.get();
  ASSERT_TRUE(popup) << "the player stands in the use zone";
  Button& button = *popup->buttonUpgrade;
  Rect r = button.GetComponent<RectTransform>()->worldRect();
  Vec2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  EXPECT_GT(centre.x, 0);
  EXPECT_LT(centre.x, 720);
  EXPECT_GT(centre.y, 0);
  EXPECT_LT(centre.y, 1280);
  EXPECT_EQ(ui.ButtonAt(centre), &button) << "nothing covers the button";

  InventoryModule& inventory = *Player::Instanse(game)->InventoryModule();
  const int oak = inventory.GetAmount(ResourceType::Oak), stone = inventory.GetAmount(ResourceType::Stone);
  input.BeginFrame();
  input.TouchDown(0, centre);
  game.Frame(1.0 / 60);
  input.BeginFrame();
  input.TouchUp(0, centre);
  game.Frame(1.0 / 60);
  frames(2);
  EXPECT_EQ(sawmill->tierNumberCurrent, 1);
  EXPECT_EQ(sawmill->buildingBase->buildingName, "Sawmill II");
  EXPECT_EQ(inventory.GetAmount(ResourceType::Oak), oak - 20);
  EXPECT_EQ(inventory.GetAmount(ResourceType::Stone), stone - 10);
  EXPECT_FALSE(sawmill->currentPopup) << "the button closes the popup";
}

}  // namespace
}  // namespace isle
