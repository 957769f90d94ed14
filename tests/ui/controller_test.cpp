/*
 * Drives the interface controller frame by frame and checks what reaches the canvas: pixel
 * scaling, dialogs that pause the game, popups pinned to world points, the choice of screen and
 * the switch for the HUD. The popup tests build a template, let the controller copy it and then
 * step frames, since the pause and the following of a point take effect in a frame. MakeCanvas has
 * to run before the fixture's controller, camera and canvas manager are used. The screen test
 * builds a controller by hand instead, because the screens must be set before it starts.
 */
#include <gtest/gtest.h>

#include "monetization/AllAds.h"
#include "platform/ui/Button.h"
#include "player/Player.h"
#include "ui/UIPlayerInfo.h"
#include "ui/UIPopup.h"
#include "ui/UIResourcesTab.h"
#include "ui/hud/UIScreenGame.h"
#include "ui_fixture.h"

namespace isle::test {
namespace {

TEST_F(UIGameTest, ACanvasScaledTwiceHalvesTheCameraPixels) {
  // At scale 2 a screen 1440 pixels wide is a canvas 720 units wide, so pixel (400, 300) becomes
  // (200, 150).
  ui.SetScreen({1440, 2560, 320});
  MakeCanvas();
  Frames(1);
  EXPECT_FLOAT_EQ(canvasManager->Scale(), 2);
  // Casting a ray through a known pixel and taking a point on it gives a world point whose pixel
  // is certain. Projecting it back then tests the scale alone; the distance of 10 has no influence
  // on the result.
  Vec3 world = camera->ScreenPointToRay({400, 300}, ui.screenSize()).GetPoint(10);
  Vec2 p = canvasManager->GetScreenPosition(world);
  EXPECT_NEAR(p.x, 200, 1e-2f);
  EXPECT_NEAR(p.y, 150, 1e-2f);
}

// A popup template: a rectangle and the popup base.
GameObject& PopupTemplate(Game& game, const std::string& name) {
  GameObject& t = game.CreateTemplate(name);
  t.AddComponent<RectTransform>().SetFixed({0.5f, 0.5f}, {300, 200});
  t.AddComponent<UIPopup>();
  return t;
}

TEST_F(UIGameTest, PausingPopupsHoldThePauseUntilTheLastIsClosed) {
  MakeCanvas();
  game.CreateObject("GameManager").AddComponent<GameManager>();
  GameObject& tmpl = PopupTemplate(game, "Dialog");
  Frames(1);
  UIPopup* a = controller->CreateUIPopup(tmpl, {0, 40}, true);
  // Two popups ask for the pause and a third does not. This separates a count of pausing popups
  // from a simple flag, which the first close would clear, and from a count of all popups, which
  // the third would keep up.
  UIPopup* b = controller->CreateUIPopup(tmpl, {0, -40}, true);
  UIPopup* free = controller->CreateUIPopup(tmpl, {0, 0}, false);
  ASSERT_TRUE(a && b && free);
  EXPECT_EQ(&a->transform().parent()->gameObject(), &popupLayer->gameObject());
  EXPECT_EQ(a->rectTransform->anchoredPosition(), (Vec2{0, 40}));
  EXPECT_EQ(controller->uiPopups.size(), 3u);
  int closed = 0;
  a->OnClose.Add([&] { ++closed; });
  // The time scale is read after a frame here and after each close. The close callback, by
  // contrast, has run by the time Close returns.
  Frames(1);
  EXPECT_EQ(game.time().timeScale, 0);
  a->Close();
  EXPECT_EQ(closed, 1);
  Frames(1);
  EXPECT_EQ(game.time().timeScale, 0) << "the second pausing popup is still open";
  // The list is not compacted on a close: slot 0 stays and its handle reads empty. Code that walks
  // the list has to skip such entries.
  EXPECT_FALSE(controller->uiPopups[0]) << "a closed popup reads empty";
  b->Close();
  Frames(1);
  EXPECT_EQ(game.time().timeScale, 1) << "the popup without pause never held the game";
}

TEST_F(UIGameTest, APopupTemplateWithoutItsBaseGivesNoPopup) {
  MakeCanvas();
  GameObject& plain = game.CreateTemplate("Plain");
  plain.AddComponent<RectTransform>();
  // Both ways of creating a popup answer a wrong template with null and a log line that names it,
  // so callers have to check the result.
  EXPECT_EQ(controller->CreateUIPopup(plain, {}, true), nullptr);
  EXPECT_EQ(controller->CreateWorldPopup(plain, {}), nullptr);
  EXPECT_TRUE(game.log().Contains("Plain : the template has no UIPopup."));
  EXPECT_TRUE(game.log().Contains("Plain : the template has no UIWorldPopup."));
}

TEST_F(UIGameTest, AWorldPopupClosesInTheFirstFrameThePlayerIsTooFar) {
  MakeCanvas();
  camera->transform().SetPosition({0, 10, -10});
  camera->transform().LookAt({0, 0, 0});
  GameObject& playerObject = game.CreateObject("Player");
  playerObject.AddComponent<Player>();
  GameObject& tmpl = game.CreateTemplate("BuildingInfo");
  // With the anchor at zero, the anchored position can be compared directly with what
  // GetScreenPosition returns.
  tmpl.AddComponent<RectTransform>().SetFixed({0, 0}, {300, 200});
  tmpl.AddComponent<UIWorldPopup>();
  // Where the whole popup fits on the screen (one near an edge is pushed in: see below).
  const Vec3 building{-1, 0, 2};

  struct Case {
    float maxDistance;
    float farthest;  // the player walks straight away from the building up to this distance
    float closesAfter;  // the first distance of the walk at which the popup is gone (0: never)
  };
  // The limit itself still counts as near: with 7, the popup survives the step at about 7.0 and is
  // gone at 7.1. A limit of 0 switches the check off, so that popup is still there at 60.
  for (const Case& c : {Case{7, 9, 7.1f}, Case{0, 60, 0}, Case{3, 5, 3.1f}}) {
    SCOPED_TRACE(c.maxDistance);
    playerObject.transform().SetPosition(building);
    UIWorldPopup* popup = controller->CreateWorldPopup(tmpl, building);
    ASSERT_TRUE(popup);
    popup->maxDistance = c.maxDistance;
    // The raw pointer dangles once the popup closes itself. The handle reads empty then, and the
    // loop leaves before the pointer is used again.
    Handle<UIWorldPopup> handle(popup);
    float closedAt = 0;
    for (float d = 0; d <= c.farthest + 1e-3f; d += 0.1f) {
      playerObject.transform().SetPosition(building + Vec3{d, 0, 0});
      Frames(1);
      if (!handle) {
        closedAt = d;
        break;
      }
      // The position is compared at the first step alone, when the player stands on the building.
      // The small bound avoids testing a float for equality with zero.
      if (d < 0.05f) {
        Vec2 expected = canvasManager->GetScreenPosition(building);
        EXPECT_NEAR(popup->rectTransform->anchoredPosition().x, expected.x, 1e-3f);
        EXPECT_NEAR(popup->rectTransform->anchoredPosition().y, expected.y, 1e-3f);
      }
    }
    EXPECT_NEAR(closedAt, c.closesAfter, 1e-3f);
    // The popup without a limit outlives its walk and is removed here, so that it does not stay on
    // into the next case.
    if (handle) game.Destroy(handle->gameObject());
  }
}

TEST_F(UIGameTest, AWorldPopupNearTheScreensEdgeIsKeptWholeInsideTheSafeArea) {
  MakeCanvas();
  camera->transform().SetPosition({0, 10, -10});
  camera->transform().LookAt({0, 0, 0});
  GameObject& tmpl = game.CreateTemplate("BuildingUpgrade");
  RectTransform& shape = tmpl.AddComponent<RectTransform>();
  shape.SetFixed({0, 0}, {420, 250});
  // The rectangle is measured from the pivot: x runs from -210 to 210 and y from -75 to 175. For a
  // point 100 units right of the safe area's left edge, the popup would stick out by 110 and has
  // to move right by that much.
  shape.SetPivot({0.5f, 0.3f});
  // No player exists in this test, and a limit of 0 keeps distance out of it.
  tmpl.AddComponent<UIWorldPopup>().maxDistance = 0;
  const Rect safe = canvasManager->SafeArea();
  for (Vec3 building : {Vec3{3, 0, 2}, Vec3{-3, 0, 2}, Vec3{0, 0, 9}, Vec3{0, 0, -6}, Vec3{4, 0, 8}}) {
    SCOPED_TRACE(testing::Message() << building.x << ", " << building.z);
    UIWorldPopup* popup = controller->CreateWorldPopup(tmpl, building);
    ASSERT_TRUE(popup);
    // The first pass looks before any frame has run, so a popup must already be inside the area
    // when CreateWorldPopup returns.
    for (int frame = 0; frame < 2; ++frame) {  // placed when opened and every frame after
      const Vec2 at = popup->rectTransform->anchoredPosition();
      const Vec2 point = canvasManager->GetScreenPosition(building);
      const Rect r = popup->rectTransform->rect();
      EXPECT_GE(at.x + r.xMin(), safe.xMin() - 1e-3f);
      EXPECT_LE(at.x + r.xMax(), safe.xMax() + 1e-3f);
      EXPECT_GE(at.y + r.yMin(), safe.yMin() - 1e-3f);
      EXPECT_LE(at.y + r.yMax(), safe.yMax() + 1e-3f);
      // Moved no more than it must: along each axis it stays as near its point as it can.
      const Rect whole(point.x + r.xMin(), point.y + r.yMin(), r.width, r.height);
      const bool xFits = whole.xMin() >= safe.xMin() && whole.xMax() <= safe.xMax();
      if (xFits) EXPECT_NEAR(at.x, point.x, 1e-3f);
      Frames(1);
    }
    game.Destroy(popup->gameObject());
    Frames(1);
  }
}

TEST_F(UIGameTest, AWorldPopupFollowsItsPointAsTheCameraMoves) {
  MakeCanvas();
  GameObject& tmpl = game.CreateTemplate("Pin");
  tmpl.AddComponent<RectTransform>().SetFixed({0, 0}, {100, 100});
  tmpl.AddComponent<UIWorldPopup>();
  UIWorldPopup* popup = controller->CreateWorldPopup(tmpl, {0, 0, 10});
  ASSERT_TRUE(popup);
  Frames(1);
  // Straight ahead of the camera is the middle of the canvas, 720 / 2 = 360. The check below asks
  // for a shift of more than one unit, well beyond this tolerance.
  EXPECT_NEAR(popup->rectTransform->anchoredPosition().x, 360, 1e-2f);
  camera->transform().SetPosition({1, 0, 0});
  Frames(1);
  EXPECT_LT(popup->rectTransform->anchoredPosition().x, 359) << "the camera moved right: the point moves left";
}

TEST_F(UIGameTest, ShowScreenShowsExactlyTheChosenScreen) {
  // MakeCanvas is not called here, so that the controller built below is the first one and becomes
  // the registered instance.
  GameObject& root = game.CreateObject("Canvas");
  root.AddComponent<RectTransform>();
  root.AddComponent<Canvas>();
  auto screen = [&](const char* name) -> GameObject& {
    GameObject& o = game.CreateObject(name, &root.transform());
    o.AddComponent<RectTransform>();
    return o;
  };
  UIScreenStart& start = screen("Start").AddComponent<UIScreenStart>();
  UIScreenGame& gameScreen = screen("Game").AddComponent<UIScreenGame>();
  ScreenLoadScene& load = screen("Load").AddComponent<ScreenLoadScene>();
  // The controller takes its screens when it is created: set its fields first.
  GameObject& holder = game.CreateObject("UI");
  holder.SetActive(false);
  UIController& c = holder.AddComponent<UIController>();
  c.screenStart = &start;
  c.screenGame = &gameScreen;
  c.screenLoadScene = &load;
  holder.SetActive(true);
  ASSERT_EQ(UIController::Instanse(game), &c);
  ASSERT_EQ(c.screens.size(), 3u);

  struct Case {
    int type;
    bool start, game, load;
  };
  // The numbers 7 and -1 name no screen. They must hide all three, and must not leave the last one
  // up or index outside the list.
  for (const Case& k : {Case{0, true, false, false}, Case{1, false, true, false}, Case{2, false, false, true},
                        Case{7, false, false, false}, Case{-1, false, false, false}}) {
    SCOPED_TRACE(k.type);
    c.ShowScreen(static_cast<UIScreenType>(k.type));
    EXPECT_EQ(start.gameObject().activeSelf(), k.start);
    EXPECT_EQ(gameScreen.gameObject().activeSelf(), k.game);
    EXPECT_EQ(load.gameObject().activeSelf(), k.load);
  }
  GameObject& second = game.CreateObject("UI2");
  second.AddComponent<UIController>();
  // The refusal takes effect inside AddComponent: no frame runs between adding the component and
  // this check.
  EXPECT_FALSE(second.IsAlive()) << "a second controller destroys itself";
}

TEST_F(UIGameTest, SwitchingTheInterfaceHidesAndShowsTheHudAndTheBanner) {
  MakeCanvas();
  AllAds& ads = game.CreateObject("Ads").AddComponent<AllAds>();
  // The banner has to be up beforehand, or the first click would have nothing to hide and the
  // check would prove little.
  ads.ShowBanner();
  GameObject& screenObject = game.CreateObject("ScreenGame", &controller->transform());
  screenObject.AddComponent<RectTransform>();
  auto part = [&](const char* name) -> GameObject& {
    GameObject& o = game.CreateObject(name, &screenObject.transform());
    o.AddComponent<RectTransform>();
    return o;
  };
  UIPlayerInfo& info = part("PlayerInfo").AddComponent<UIPlayerInfo>();
  GameObject& tab = part("Resources");
  GameObject& cards = part("Cards");
  GameObject& quests = part("Quests");
  Button& button = part("Switch").AddComponent<Button>();
  screenObject.SetActive(false);
  UIScreenGame& screen = screenObject.AddComponent<UIScreenGame>();
  screen.playerInfo = &info;
  screen.buttonSwitchInterface = &button;
  screen.cardsContainer = &cards;
  screen.questsContainer = &quests;
  screen.playerResourcesTab = &tab.AddComponent<UIResourcesTab>();
  screenObject.SetActive(true);  // created now, with its fields set: connects the button

  // The interface starts out shown, so the first click hides it. Going round twice proves that the
  // switch returns to its starting state and that the button is connected just once; two
  // connections would cancel each other out.
  for (bool shown : {false, true, false, true}) {
    SCOPED_TRACE(shown);
    button.Click();
    EXPECT_EQ(screen.interfaceShown, shown);
    EXPECT_EQ(ads.BannerShown(), shown);
    for (GameObject* o : {&info.gameObject(), &tab, &cards, &quests}) EXPECT_EQ(o->activeSelf(), shown) << o->name();
  }
}

}  // namespace
}  // namespace isle::test
