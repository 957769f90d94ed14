/*
 * Follows flying texts from request to removal: a label that waits out a delay, then rises,
 * changes size and fades until its life ends. There are two ways in, a direct call to the
 * controller and a request raised on the game-event hub, and both put a copy of a template on the
 * flying layer. The template comes from the shared TemplateManager unless a request names its own.
 * Once the text is made, the frames alone drive it, so the tests step frames and compare its
 * fields with values worked out from its age.
 */
#include <gtest/gtest.h>

#include "frame/base/GameEvents.h"
#include "frame/base/TemplateManager.h"
#include "platform/ui/Graphic.h"
#include "ui/UIFlyingText.h"
#include "ui_fixture.h"

namespace isle::test {
namespace {

// Builds the full template, label, anchor and icon, and registers it as the shared one. Tests that
// need another template replace the field on the manager or name theirs in the request.
class FlyingTextTest : public UIGameTest {
 protected:
  FlyingTextTest() {
    MakeCanvas();
    GameObject& t = game.CreateTemplate("FlyingText");
    t.AddComponent<RectTransform>().SetFixed({0, 0}, {200, 50});
    Text& label = t.AddComponent<Text>();
    label.wrap = false;
    // The icon hangs under an anchor of its own, so it can be resized with the text while the
    // text's root object keeps a scale of 1.
    GameObject& anchor = game.CreateTemplate("IconAnchor", &t.transform());
    RectTransform& anchorRect = anchor.AddComponent<RectTransform>();
    GameObject& icon = game.CreateTemplate("Icon", &anchor.transform());
    icon.AddComponent<RectTransform>();
    Image& iconImage = icon.AddComponent<Image>();
    UIFlyingText& f = t.AddComponent<UIFlyingText>();
    f.text = &label;
    f.imageAnchor = &anchorRect;
    f.imageIcon = &iconImage;
    GameObject& managers = game.CreateObject("Templates");
    // The manager is switched on after its template is set, so it does not start with the field
    // empty.
    managers.SetActive(false);
    managers.AddComponent<TemplateManager>().templateGameUIFlyingText = &f.gameObject();
    managers.SetActive(true);
  }

  // The values are chosen for easy sums: red turns to blue while alpha falls from 1 to 0, the size
  // goes from 60 to 40 under a curve that is 1 throughout, and a steady speed of 1 makes the
  // height equal to the age in seconds. The life is 3 s.
  UIFlyingText* Create(const std::string& icon, float delay) {
    Gradient fade;
    fade.colorKeys = {{Color{1, 0, 0, 1}, 0}, {Color{0, 0, 1, 1}, 1}};
    fade.alphaKeys = {{1, 0}, {0, 1}};
    return controller->CreateFlyingText({0, 0, 10}, "+12", icon, fade, 60, 40, AnimationCurve::Constant(0, 1, 1),
                                        {0, 1, 0}, {0, 1, 0}, delay, 3);
  }
};

TEST_F(FlyingTextTest, WaitsHiddenThenRisesShrinksAndFadesOverItsLife) {
  UIFlyingText* text = Create("🪵", 0.5f);
  ASSERT_TRUE(text);
  EXPECT_EQ(&text->transform().parent()->gameObject(), flyingLayer);
  EXPECT_EQ(text->text->text, "+12");
  Handle<UIFlyingText> alive(text);

  // 29 frames are about 0.48 s, just short of the 0.5 s delay. Three more make 32, past its end at
  // frame 30, without relying on the exact frame in which it runs out.
  Frames(29);
  EXPECT_FALSE(text->text->enabled()) << "hidden during the delay";
  EXPECT_FLOAT_EQ(text->position.y, 0) << "does not move during the delay";
  Frames(3);  // the delay has run out
  ASSERT_TRUE(alive);
  EXPECT_TRUE(text->text->enabled());

  // Along the life: size from 60 to 40, icon scale size / 36, colour along the gradient,
  // rising 1 unit per second.
  for (int step = 0; step < 5; ++step) {
    // The expected values follow from the text's own age, so a frame more or less at the end of
    // the delay does not matter. Halfway through, the size is 50, the icon's scale 50 / 36 or
    // about 1.39, and red and alpha are both 0.5.
    float t = text->lifeTimeCurrent / text->lifeTime;
    float size = 60 + (40 - 60) * t;
    SCOPED_TRACE(t);
    EXPECT_NEAR(text->text->fontSize, size, 1e-3f);
    EXPECT_NEAR(text->imageAnchor->transform().localScale().x, size / 36, 1e-4f);
    EXPECT_NEAR(text->text->color.r, 1 - t, 1e-4f);
    EXPECT_NEAR(text->text->color.a, 1 - t, 1e-4f);
    EXPECT_NEAR(text->imageIcon->color.a, text->text->color.a, 1e-6f) << "the icon takes the text's alpha";
    EXPECT_NEAR(text->position.y, text->lifeTimeCurrent, 1e-3f);
    // Five rounds of 30 frames are 2.5 s, which stays inside the 3 s life; the text can still be
    // read after the loop.
    Frames(30);
  }
  EXPECT_GT(text->rectTransform->anchoredPosition().y, canvasManager->GetScreenPosition({0, 0, 10}).y)
      << "the text follows its rising world point on the canvas";
  // Counting goes on from the 182 frames already run, and the end is due near frame 210. The cap
  // of 400 stops the loop if the text is never removed, and the check below then fails.
  int frames = 29 + 3 + 150;
  while (alive && frames < 400) {
    Frames(1);
    ++frames;
  }
  EXPECT_NEAR(frames, 30 + 180, 2) << "gone after delay + life (0.5 s + 3 s at 60 frames per second)";
}

TEST_F(FlyingTextTest, ATextWithoutIconHidesTheIconObject) {
  UIFlyingText* text = Create("", 0);
  ASSERT_TRUE(text);
  // The icon object is switched off and not destroyed, so imageIcon can still be read.
  EXPECT_FALSE(text->imageIcon->gameObject().activeSelf());
  Frames(1);
  EXPECT_TRUE(text->text->enabled());
  EXPECT_EQ(text->transform().localScale(), (Vec3{1, 1, 1})) << "nothing else is scaled";
}

TEST_F(FlyingTextTest, WithoutAnyTemplateNoTextIsMade) {
  // With no shared template and none in the request, the controller returns null and logs the
  // reason; callers have to expect that.
  TemplateManager::Instanse(game)->templateGameUIFlyingText = nullptr;
  EXPECT_EQ(Create("", 0), nullptr);
  EXPECT_TRUE(game.log().Contains("there is no flying text template"));
}

TEST_F(FlyingTextTest, ASharedTemplateWithoutAFlyingTextCountsAsNone) {
  GameObject& plain = game.CreateTemplate("NotAFlyingText");
  plain.AddComponent<RectTransform>();
  TemplateManager::Instanse(game)->templateGameUIFlyingText = &plain;
  // Counted after the plain template is made, so the comparison shows that the template is checked
  // before anything is copied.
  const size_t objects = game.ObjectCount();
  EXPECT_EQ(Create("", 0), nullptr);
  EXPECT_TRUE(game.log().Contains("there is no flying text template"));
  EXPECT_EQ(game.ObjectCount(), objects) << "nothing was copied";
}

// ---- requests from the world on the game-event hub ---------------------------------------

std::vector<UIFlyingText*> LiveTexts(Game& game) {
  std::vector<UIFlyingText*> live;
  for (UIFlyingText* t : game.FindObjectsOfType<UIFlyingText>())
    if (t->gameObject().activeInHierarchy()) live.push_back(t);
  return live;
}

TEST_F(FlyingTextTest, ARequestOnTheHubBecomesATextOnTheFlyingLayerWithEverythingItCarries) {
  GameObject& tree = game.CreateObject("Tree");
  Gradient red;
  red.colorKeys = {{Color{1, 0, 0, 1}, 0}};
  // The curve climbs from 1 to 2. Reading 2 at its end therefore proves that this curve arrived,
  // and not one that is 1 throughout.
  const AnimationCurve grow = AnimationCurve::Linear(0, 1, 1, 2);
  const std::string amount = "+7";
  GameEvents::Raise(game, FlyingTextRequested{.raiser = "Tree",
                                              .sender = &tree,
                                              .customTemplate = nullptr,
                                              .position = {2, 3, 10},
                                              .text = amount,
                                              .icon = "🪨",
                                              .color = &red,
                                              .startFontSize = 72,
                                              .finishFontSize = 60,
                                              .fontSizeCurve = &grow,
                                              .startVelocity = {0, 0.5f, 0},
                                              .finishVelocity = {0, 0.25f, 0},
                                              .delay = 0.25f,
                                              .lifeTime = 2});
  // No frame runs between the request and this look: the text is made and filled in while Raise is
  // still running.
  std::vector<UIFlyingText*> texts = LiveTexts(game);
  ASSERT_EQ(texts.size(), 1u);
  UIFlyingText& t = *texts[0];
  EXPECT_EQ(&t.transform().parent()->gameObject(), flyingLayer);
  EXPECT_EQ(t.text->text, "+7");
  EXPECT_EQ(t.imageIcon->emoji, "🪨");
  EXPECT_EQ(t.position, (Vec3{2, 3, 10}));
  EXPECT_FLOAT_EQ(t.startFontSize, 72);
  EXPECT_FLOAT_EQ(t.finishFontSize, 60);
  EXPECT_FLOAT_EQ(t.fontSizeCurve.Evaluate(1), 2);
  EXPECT_EQ(t.color.Evaluate(0.5f), (Color{1, 0, 0, 1}));
  EXPECT_EQ(t.startVelocity, (Vec3{0, 0.5f, 0}));
  EXPECT_EQ(t.finishVelocity, (Vec3{0, 0.25f, 0}));
  EXPECT_FLOAT_EQ(t.delay, 0.25f);
  EXPECT_FLOAT_EQ(t.lifeTime, 2);
  EXPECT_FALSE(t.text->enabled()) << "hidden while its delay runs";
}

TEST_F(FlyingTextTest, ARequestWithoutColourOrCurveIsWhiteAtItsPlainSizeAndMayNameItsOwnTemplate) {
  GameObject& custom = game.CreateTemplate("BigText");
  custom.AddComponent<RectTransform>();
  Text& label = custom.AddComponent<Text>();
  // This template has neither anchor nor icon. A text must manage with its label alone, through
  // its creation and the 30 frames below.
  custom.AddComponent<UIFlyingText>().text = &label;
  GameEvents::Raise(game, FlyingTextRequested{.raiser = "Chest", .customTemplate = &custom, .text = "+28"});
  std::vector<UIFlyingText*> texts = LiveTexts(game);
  ASSERT_EQ(texts.size(), 1u);
  // A search that may match at position 0 alone is a test for the beginning of the name, so the
  // copy's name may carry something after it.
  EXPECT_EQ(texts[0]->gameObject().name().rfind("BigText", 0), 0u) << texts[0]->gameObject().name();
  EXPECT_EQ(texts[0]->text->text, "+28");
  Frames(30);
  EXPECT_EQ(texts[0]->text->color, Color::White());
  // The request names no size either. Half a second into the life the size is 4, unchanged by the
  // curve.
  EXPECT_FLOAT_EQ(texts[0]->text->fontSize, 4) << "the curve reads 1 throughout";
}

TEST_F(FlyingTextTest, OnlyTheLevelsRegisteredControllerAnswersAndAGoneOneLeavesNoTexts) {
  GameObject& second = game.CreateObject("SecondUI");
  second.AddComponent<UIController>();  // refused as a second instance
  GameEvents::Raise(game, FlyingTextRequested{.raiser = "Tree", .text = "+1"});
  // Exactly one text shows that the refused controller did not answer as well; had both listened,
  // there would be two.
  ASSERT_EQ(LiveTexts(game).size(), 1u);
  EXPECT_EQ(&LiveTexts(game)[0]->transform().parent()->gameObject(), flyingLayer);
  game.Destroy(controller->gameObject());
  Frames(1);
  GameEvents::Raise(game, FlyingTextRequested{.raiser = "Tree", .text = "+2"});
  // The list must be empty altogether: the earlier +1 has gone with the interface, and +2 found
  // nobody to answer it.
  EXPECT_TRUE(LiveTexts(game).empty()) << "no interface, no text";
}

}  // namespace
}  // namespace isle::test
