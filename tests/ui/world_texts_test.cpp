// The floating texts of the world's objects reaching the screen of a loaded level: a tree hit
// in the Gathering level and a factory of the shipped templates collecting its stock each put
// their "+N" on the interface's flying-text layer, inside the canvas, in view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "buildings/BuildingBase.h"
#include "buildings/BuildingProductionModule.h"
#include "game_registration.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "resources/ResourceObjectBase.h"
#include "ui/CanvasManager.h"
#include "ui/UIController.h"
#include "ui/UIFlyingText.h"

namespace isle {
namespace {

constexpr double kStep = 1.0 / 60.0;

// Makes no canvas, camera or controller of its own, because the loaded level brings them. That is
// why the tests load the level before they ask for anything on the screen.
class WorldTexts : public ::testing::Test {
 protected:
  WorldTexts() {
    // The types are registered before a level is loaded, since loading has to create components
    // from their names.
    RegisterGameTypes(game.types());
    game.log().SetQuiet(true);
    UISystem::Of(game).SetScreen({720, 1280, 320});
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) game.Frame(kStep);
  }
  /// The texts on the controller's flying-text layer.
  std::vector<UIFlyingText*> Shown() {
    std::vector<UIFlyingText*> shown;
    UIController* ui = UIController::Instanse(game);
    // Before a level is loaded there is no controller, and the result is simply empty.
    if (!ui || !ui->screenFlyingText) return shown;
    // Inactive texts and texts under another parent do not count as shown.
    for (UIFlyingText* t : game.FindObjectsOfType<UIFlyingText>())
      if (t->gameObject().activeInHierarchy() && t->transform().parent() == &ui->screenFlyingText->transform())
        shown.push_back(t);
    return shown;
  }
  std::vector<std::string> ShownTexts() {
    std::vector<std::string> texts;
    for (UIFlyingText* t : Shown()) texts.push_back(t->text ? t->text->text : "<no text>");
    return texts;
  }
  /// Drawn, of a readable size, and inside the canvas.
  void ExpectInView(UIFlyingText& t) {
    // Needs a text that has its label; ShownTexts, by contrast, copes with a missing one.
    SCOPED_TRACE(t.text->text);
    EXPECT_TRUE(t.text->enabled());
    EXPECT_GT(t.text->fontSize, 10) << "canvas units";
    EXPECT_GT(t.text->color.a, 0.1f);
    const Rect canvas = CanvasManager::Instanse(game)->rectTransform->rect();
    // Comparing with 0 and the canvas size works for a position measured from the canvas's lower
    // left corner.
    const Vec2 at = t.rectTransform->anchoredPosition();
    EXPECT_GT(at.x, 0);
    EXPECT_LT(at.x, canvas.width);
    EXPECT_GT(at.y, 0);
    EXPECT_LT(at.y, canvas.height);
  }
  Game game;
};

TEST_F(WorldTexts, AHitTreeShowsEachReleasedStackOnTheScreen) {
  // The message is evaluated on failure alone, so front() is not called on the empty list of a
  // successful load.
  ASSERT_TRUE(game.scenes().LoadNow("Gathering")) << game.scenes().errors().front();
  Frames(3);
  ResourceObjectBase* tree = nullptr;
  for (ResourceObjectBase* r : game.FindObjectsOfType<ResourceObjectBase>())
    if (r->resourceGatherType == ResourceGatherType::Tree) tree = r;
  ASSERT_TRUE(tree);
  ASSERT_TRUE(Shown().empty());
  // The hit releases 3 in all, as stacks of 2 and 1. Both texts must exist right after the call,
  // before a frame has run.
  tree->GetHit(3, 1);
  EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"+2", "+1"})) << "one text per released stack";
  // A third of a second: the texts have been placed and drawn but have not yet faded. The later
  // 240 frames are four seconds, longer than they live.
  Frames(20);
  std::vector<UIFlyingText*> shown = Shown();
  ASSERT_EQ(shown.size(), 2u);
  for (UIFlyingText* t : shown) {
    ExpectInView(*t);
    EXPECT_TRUE(t->imageIcon && t->imageIcon->gameObject().activeSelf() && !t->imageIcon->emoji.empty())
        << "the wood's icon follows the amount";
  }
  Frames(60 * 4);
  EXPECT_TRUE(Shown().empty()) << "and they are gone after their life";
}

TEST_F(WorldTexts, AShippedFactoryCollectingItsStockShowsTheAmountOnTheScreen) {
  ASSERT_TRUE(game.scenes().LoadNow("Gathering")) << game.scenes().errors().front();
  Frames(3);
  GameObject* source = game.scenes().Template("Building_Sawmill");
  ASSERT_TRUE(source);
  BuildingBase& building = *game.Instantiate(*source).GetComponent<BuildingBase>();
  // In sight of the camera, beside the player.
  building.transform().SetPosition({4, 0, -4});
  Frames(4);
  // Reaching this state is what gives the factory its stock here; without stock there would be
  // nothing to collect or show.
  building.SetState(BuildingState::PostComplete);
  Frames(2);
  auto* production = building.gameObject().GetComponent<BuildingProductionModule>();
  ASSERT_TRUE(production);
  ASSERT_GT(production->StoredAmount(), 0);
  ASSERT_TRUE(production->progressBar) << "the stock bar is the health bar of the units";
  // Read before Use, which empties the stock; afterwards the amount would be 0.
  const std::string expected = "+" + std::to_string(production->StoredAmount());
  building.Use();
  // The whole stock makes a single text, unlike the tree with its text per stack.
  EXPECT_EQ(ShownTexts(), (std::vector<std::string>{expected}));
  EXPECT_FLOAT_EQ(production->progressBar->imageHealth->fillAmount, 0) << "the bar empties with the stock";
  Frames(20);
  std::vector<UIFlyingText*> shown = Shown();
  ASSERT_EQ(shown.size(), 1u);
  ExpectInView(*shown[0]);
}

}  // namespace
}  // namespace isle
