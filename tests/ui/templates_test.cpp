/*
 * Loads the game's own interface templates and checks that they work with the controller, the
 * inventory and the player's experience. One test loads the templates by name; the ShippedUITest
 * cases assemble root, catalog and player, show a screen, change the data, run frames and read the
 * widgets back. Those cases share one precondition: the controller stays null if a needed template
 * is missing, so they assert it first. The last test uses a bare game to check the choice of hit
 * effects.
 */
#include <gtest/gtest.h>

#include "frame/base/TemplateManager.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Graphic.h"
#include "player/Player.h"
#include "player/PlayerExperienceModule.h"
#include "resources/InventoryModule.h"
#include "resources/ResourcesManager.h"
#include "ui/UIFlyingText.h"
#include "ui/UIPlayerInfo.h"
#include "ui/UIPopup.h"
#include "ui/UIResourcesTab.h"
#include "ui/hud/UIScreenGame.h"
#include "ui/UIToolsTab.h"
#include "ui_fixture.h"

namespace isle::test {
namespace {

// Names as the template loader knows them; a template missing from this list is not covered by the
// load test.
constexpr const char* kUITemplates[] = {
    "UI_Root",         "UI_ScreenGame",   "UI_ScreenLoadScene", "UI_PlayerInfo",
    "UI_ResourcesTab", "UI_ResourceItem", "UI_ToolItem",        "UI_FlyingText",
    "UI_WorldPopupBuildingInfo",
};

TEST_F(UIGameTest, EveryShippedInterfaceTemplateLoads) {
  for (const char* name : kUITemplates) {
    std::vector<std::string> errors;
    // EXPECT lets the loop go on, so one run reports every template that fails. The error list may
    // be empty even on failure, hence the check before front().
    EXPECT_TRUE(game.scenes().LoadTemplate(name, errors)) << name << ": " << (errors.empty() ? "" : errors.front());
  }
}

// The shipped interface put together as a level does: the root with its screens, the catalog,
// the templates and a player.
class ShippedUITest : public UIGameTest {
 protected:
  // A constructor cannot use ASSERT, which returns from the function with a value of its own. A
  // missing template therefore ends the set-up early and leaves controller null, for the tests to
  // catch.
  ShippedUITest() {
    GameObject* catalog = game.scenes().Template("ResourcesManager");
    GameObject* root = game.scenes().Template("UI_Root");
    GameObject* flying = game.scenes().Template("UI_FlyingText");
    if (!catalog || !root || !flying) return;
    game.Instantiate(*catalog);
    GameObject& managers = game.CreateObject("Templates");
    // Inactive while the flying-text template is assigned, so that activation finds it in place.
    managers.SetActive(false);
    managers.AddComponent<TemplateManager>().templateGameUIFlyingText = flying;
    managers.SetActive(true);
    GameObject& playerObject = game.CreateObject("Player");
    inventory = &playerObject.AddComponent<PlayerInventoryModule>();
    experience = &playerObject.AddComponent<PlayerExperienceModule>();
    playerObject.AddComponent<Player>();
    // The root comes last: by then the catalog, the templates and the player exist for its screens
    // to find. MakeCanvas is not called, so the controller fetched next is the one from the
    // shipped root.
    game.Instantiate(*root);
    controller = UIController::Instanse(game);
  }
  PlayerInventoryModule* inventory = nullptr;
  PlayerExperienceModule* experience = nullptr;
};

TEST_F(ShippedUITest, TheGameScreenShowsThePlayerEveryFrame) {
  ASSERT_TRUE(controller);
  ASSERT_EQ(controller->screens.size(), 3u);
  for (const auto& s : controller->screens) EXPECT_TRUE(s);
  controller->ShowScreen(UIScreenType::Game);
  UIScreenGame& screen = *controller->screenGame.As<UIScreenGame>();
  ASSERT_TRUE(screen.playerInfo && screen.playerResourcesTab && screen.playerToolsTab);

  inventory->AddAmount({{ResourceType::Oak, 4}, {ResourceType::Stone, 2}});
  // Levels count from 0 and are shown from 1, so 2 appears as "3". This level needs 10 experience:
  // 13 would fill 1.3 of the bar and is capped at 1, and 2.5 fills 0.25.
  experience->playerLevel = 2;
  experience->experienceCurrent = 13;  // more than the level needs: the bar shows full
  Frames(1);  // the player's start of play shows the character's own name first
  controller->SetPlayerName("Mira");
  // Nothing tells the screen about the new amounts, level or name directly; the frames carry them
  // to the widgets.
  Frames(2);
  UIResourcesTab& tab = *screen.playerResourcesTab;
  ASSERT_EQ(tab.items.size(), 2u);
  EXPECT_EQ(tab.items[0]->imageIcon->emoji, "🌳");
  EXPECT_EQ(tab.items[1]->textAmount->text, "2");
  EXPECT_EQ(screen.playerInfo->textLevel->text, "3");
  EXPECT_EQ(screen.playerInfo->textName->text, "Mira");
  EXPECT_FLOAT_EQ(screen.playerInfo->experienceBar->imageFill->fillAmount, 1);
  experience->experienceCurrent = 2.5f;
  Frames(1);
  EXPECT_FLOAT_EQ(screen.playerInfo->experienceBar->imageFill->fillAmount, 0.25f);

  // The shipped tools tab takes carried tools, leaving out those without an icon.
  screen.playerToolsTab->SetTools({{"🗡", 0}, {"", 1}, {"🪓", 2}});
  // The entry with the empty icon takes no slot, so items[1] is the third tool. Its level 2 counts
  // from 0 and reads "Lv 3".
  ASSERT_EQ(screen.playerToolsTab->items.size(), 2u);
  EXPECT_EQ(screen.playerToolsTab->items[1]->textLvl->text, "Lv 3");
}

TEST_F(ShippedUITest, TheResourceColumnWithEveryKindEndsAboveTheRoundButtonsOnTheRight) {
  ASSERT_TRUE(controller);
  controller->ShowScreen(UIScreenType::Game);
  UIScreenGame& screen = *controller->screenGame.As<UIScreenGame>();
  ASSERT_TRUE(screen.playerResourcesTab && screen.buttonSwitchInterface);
  UIResourcesTab& tab = *screen.playerResourcesTab;
  // The round buttons at the bottom right, on the 720 x 1280 screen (origin at the bottom left):
  // the interface switch, and the character choice's button of the level over it (centred 68
  // from the right and 455 from the bottom, 88 across).
  const Rect switchButton = screen.buttonSwitchInterface->GetComponent<RectTransform>()->worldRect();
  // This gives x from 608 to 696 and y from 411 to 499, so the column has to end above 499. The
  // button belongs to the level and is not part of the interface root, which is why its place is
  // written out here.
  const Rect chooseButton{720 - 68 - 44, 455 - 44, 88, 88};
  using enum ResourceType;
  // The kinds are all different, so each adds its own entry and the count of rows equals count.
  const ResourceType kinds[] = {Oak,   Palm,    Pine, Stone, Ore,      Quartz,  Board,
                                Paper, Resin, Granite, Iron, Amethyst, GoldCoin};
  // The counts grow to the full list and then drop to 4, so the last round also shows that the
  // column recovers from a strong shrink.
  for (int count : {1, 6, 9, 13, 4}) {
    SCOPED_TRACE(count);
    // Without clearing, kinds from the round before would remain, and the last round would still
    // show 13 rows.
    inventory->Clear();
    for (int i = 0; i < count; ++i) inventory->AddAmount(ResourceBase{kinds[i], 10 + i});
    Frames(2);
    ASSERT_EQ(tab.items.size(), static_cast<size_t>(count));
    const Rect column = tab.rectTransform->worldRect();
    for (const Rect& button : {switchButton, chooseButton}) {
      EXPECT_GT(column.yMin(), button.yMax()) << "the column ends above the button";
      // The button reaches under the column sideways. Without this, the check above could pass for
      // a column that stands somewhere else entirely.
      EXPECT_LT(button.xMin(), column.xMax()) << "under the column";
    }
    const Rect last = tab.items.back()->rectTransform->worldRect();
    EXPECT_GE(last.yMin(), column.yMin() - 1e-2f) << "the last row is inside the column";
    // A row (with its gap) stays at least 44 high: the amounts stay readable.
    if (count > 1) {
      // y grows upwards and the first row is on top, so the difference is positive and covers one
      // row with its gap.
      EXPECT_GE(tab.items[0]->rectTransform->worldRect().yMin() - tab.items[1]->rectTransform->worldRect().yMin(),
                44.0f);
    }
  }
  // Reads the state left by the last round, the one with 4 kinds.
  EXPECT_FLOAT_EQ(tab.fitScale, 1) << "a short list keeps its full size";
}

TEST_F(ShippedUITest, TheLoadBarIsClampedAndTheLayersTakeTheirElements) {
  ASSERT_TRUE(controller);
  controller->ShowScreen(UIScreenType::LoadScene);
  Image& bar = *controller->screenLoadScene->_progressBar;
  // Values outside 0 to 1 are pulled to the nearer end: -0.5 gives 0 and 1.7 gives 1. The first
  // entry spells out std::pair because the type of the list is deduced from it.
  for (auto [value, fill] : {std::pair{-0.5f, 0.0f}, {0.4f, 0.4f}, {1.7f, 1.0f}}) {
    controller->SetLoadSceneProgress(value);
    EXPECT_FLOAT_EQ(bar.fillAmount, fill) << value;
  }
  // Showing the load screen must also switch the game screen off.
  EXPECT_FALSE(controller->screenGame->gameObject().activeSelf());

  GameObject* info = game.scenes().Template("UI_WorldPopupBuildingInfo");
  ASSERT_TRUE(info);
  UIWorldPopup* popup = controller->CreateWorldPopup(*info, {0, 0, 5});
  ASSERT_TRUE(popup);
  EXPECT_FLOAT_EQ(popup->maxDistance, 7);
  UIFlyingText* text = controller->CreateFlyingText({0, 1, 5}, "+3", "🪵", Gradient{}, 44, 32,
                                                    AnimationCurve::Constant(0, 1, 1), {0, 1, 0}, {0, 1, 0}, 0, 1);
  ASSERT_TRUE(text);
  Frames(1);
  // The text has to hang under the controller's layer, not at the top of the scene, to be drawn on
  // the canvas.
  EXPECT_EQ(text->transform().parent(), &controller->screenFlyingText->transform());
  EXPECT_EQ(text->imageIcon->emoji, "🪵");
}

TEST(TemplateManager, HitEffectsByDamageKind) {
  Game game;
  GameObject& hit = game.CreateTemplate("Hit");
  GameObject& crit = game.CreateTemplate("Crit");
  TemplateManager& templates = game.CreateObject("Templates").AddComponent<TemplateManager>();
  templates.templateEffectPhysicalHit = &hit;
  templates.templateEffectPhysicalCrit = &crit;
  EXPECT_EQ(templates.GetHitEffect(UnitDamageType::Physical, false), &hit);
  EXPECT_EQ(templates.GetHitEffect(UnitDamageType::Physical, true), &crit);
  // A kind with no template gives null, even for a critical hit, and does not fall back to the
  // physical effect. Callers have to expect that.
  EXPECT_EQ(templates.GetHitEffect(static_cast<UnitDamageType>(3), true), nullptr);
}

}  // namespace
}  // namespace isle::test
