/*
 * Feeds touches and mouse events to a headless UI and checks clicks, button states and tints, then
 * the draw list and the rectangles of filled images. Input goes in before a frame, the frame lets
 * the UI system hit-test and update the buttons, and a listener counts the clicks. ButtonWorld can
 * be built apart from the test fixture, so a table row can have a world of its own. The draw tests
 * use the plain UITest world and read the list from back to front.
 */
#include <functional>

#include "ui_fixture.h"

namespace isle::test {
namespace {

struct ButtonWorld : UIWorld {
  ButtonWorld() {
    RectTransform& rt = Make("Button", {0.5f, 0.5f}, {200, 100});  // (260..460, 590..690)
    rt.gameObject().AddComponent<Image>();
    button = &rt.gameObject().AddComponent<Button>();
    // The listener captures this, so the count belongs to this one world and the world must stay
    // where it was built.
    button->onClick.Add([this] { ++clicks; });
  }
  Button* button = nullptr;
  int clicks = 0;
};

class ButtonTest : public ::testing::Test, public ButtonWorld {};

TEST_F(ButtonTest, ClickOnlyWhereDrawnAndWhenReleasedOverIt) {
  // With the button spanning x 260 to 460 and y 590 to 690, (459, 689) lies one pixel inside two
  // edges and (461, 640) one pixel past the right one.
  struct Case {
    const char* what;
    Vec2 down, up;
    int clicks;
  } cases[] = {
      {"inside", {300, 600}, {300, 600}, 1},
      {"inside near the top-right edge", {459, 689}, {459, 689}, 1},
      {"just outside to the right", {461, 640}, {461, 640}, 0},
      {"below", {360, 580}, {360, 580}, 0},
      {"down inside, up outside", {300, 600}, {600, 900}, 0},
      {"down outside, up inside", {600, 900}, {300, 600}, 0},
      {"slid within the button", {270, 600}, {450, 680}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The rows share the fixture's world, so the count starts afresh for each.
    clicks = 0;
    Tap(c.down, c.up);
    EXPECT_EQ(clicks, c.clicks);
  }
}

TEST_F(ButtonTest, PressAndReleaseWithinOneFrameStillClicks) {
  FrameWith([](Input& in) {
    in.TouchDown(3, {360, 640});
    in.TouchUp(3, {360, 640});
  });
  EXPECT_EQ(clicks, 0) << "the release is seen in the next frame";
  // Feeds no new event, so the click can only come from the release left over from the frame
  // before.
  Frame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, TheMouseClicksLikeAFinger) {
  FrameWith([](Input& in) { in.MouseDown({360, 640}); });
  // A release fed in a later frame than its press clicks within that same frame; no extra frame is
  // needed before the check.
  FrameWith([](Input& in) { in.MouseUp({360, 640}); });
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, BlockersAndSwitchesThatStopAClick) {
  // The two results are independent: a disabled button gives no click yet still covers the
  // pointer, while a group that lets rays through gives neither.
  struct Case {
    const char* what;
    std::function<void(ButtonWorld&)> setup;
    int clicks;
    bool overUI;
  } cases[] = {
      {"nothing in the way", [](ButtonWorld&) {}, 1, true},
      {"not interactable", [](ButtonWorld& t) { t.button->interactable = false; }, 0, true},
      {"group not interactable",
       [](ButtonWorld& t) { t.canvas->gameObject().AddComponent<CanvasGroup>().interactable = false; }, 0, true},
      {"group lets touches through",
       [](ButtonWorld& t) { t.canvas->gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false; }, 0, false},
      {"inner group ignores the parent's",
       [](ButtonWorld& t) {
         t.canvas->gameObject().AddComponent<CanvasGroup>().interactable = false;
         // The canvas group alone would disable the button; ignoring the parent groups cuts that
         // inheritance, so the click arrives.
         t.button->gameObject().AddComponent<CanvasGroup>().ignoreParentGroups = true;
       },
       1, true},
      {"covered by a later image",
       [](ButtonWorld& t) { t.Make("Cover", {0.5f, 0.5f}, {400, 400}).gameObject().AddComponent<Image>(); }, 0, true},
      {"covered by an image that is no raycast target",
       [](ButtonWorld& t) {
         t.Make("Cover", {0.5f, 0.5f}, {400, 400}).gameObject().AddComponent<Image>().raycastTarget = false;
       },
       1, true},
      {"covered by a canvas sorted above",
       [](ButtonWorld& t) {
         // Order 5 beats the main canvas's 0, so the cover takes the touch although it is in
         // another hierarchy. The next row uses -5 and leaves the button on top.
         Canvas& top = t.MakeCanvas("Top", 5);
         t.Make("Cover", {0.5f, 0.5f}, {400, 400}, {}, &top.transform()).gameObject().AddComponent<Image>();
       },
       0, true},
      {"under-laid by a canvas sorted below",
       [](ButtonWorld& t) {
         Canvas& below = t.MakeCanvas("Below", -5);
         t.Make("Cover", {0.5f, 0.5f}, {400, 400}, {}, &below.transform()).gameObject().AddComponent<Image>();
       },
       1, true},
      {"button object hidden", [](ButtonWorld& t) { t.button->gameObject().SetActive(false); }, 0, false},
      {"a label on the button takes the touch for it",
       [](ButtonWorld& t) {
         // The label is a child of the button and is hit first; the touch then counts for the
         // button above it in the hierarchy.
         t.Make("Label", {0.5f, 0.5f}, {200, 100}, {}, &t.button->transform()).gameObject().AddComponent<Text>();
       },
       1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The setups add groups, covers and canvases that would pile up, so each row gets a new world
    // and the fixture's own is left alone.
    ButtonWorld t;
    c.setup(t);
    t.Frame();
    EXPECT_EQ(t.ui.IsPointerOverUI({360, 640}), c.overUI);
    t.Tap({360, 640});
    EXPECT_EQ(t.clicks, c.clicks);
  }
}

TEST_F(ButtonTest, TintFollowsPressAndInteractability) {
  Image& image = *button->GetComponent<Image>();
  FrameWith([](Input& in) { in.TouchDown(0, {360, 640}); });
  EXPECT_EQ(button->state(), Button::State::Pressed);
  EXPECT_EQ(image.tint(), button->pressedColor);
  // The finger is still down here; leaving the rectangle is enough to end the pressed look.
  FrameWith([](Input& in) { in.TouchMove(0, {10, 10}); });
  EXPECT_EQ(button->state(), Button::State::Normal) << "a press that slid off shows normal";
  // Lifted outside the button, so no press is under way when the button is disabled.
  FrameWith([](Input& in) { in.TouchUp(0, {10, 10}); });
  button->interactable = false;
  Frame();
  EXPECT_EQ(button->state(), Button::State::Disabled);
  ASSERT_FALSE(ui.DrawList().empty());
  // The button's image is the only graphic in this world, so back() is that image. Comparing with
  // the tint alone relies on the image's own colour leaving it unchanged.
  EXPECT_EQ(ui.DrawList().back().color, button->disabledColor) << "the drawn colour carries the tint";
}

TEST_F(ButtonTest, TheMouseHighlightsWhatItHovers) {
  Tap({360, 640});
  EXPECT_EQ(button->state(), Button::State::Normal) << "a lifted finger hovers nothing";
  FrameWith([](Input& in) { in.MouseMove({360, 640}); });
  EXPECT_EQ(button->state(), Button::State::Highlighted);
  FrameWith([](Input& in) { in.MouseMove({10, 10}); });
  EXPECT_EQ(button->state(), Button::State::Normal);
}

TEST_F(ButtonTest, AClickMayDestroyTheButtonsObject) {
  // Destroys the object from inside its own click event. After the tap the button pointer must not
  // be used, so the rest of the test goes by coordinates and the counter.
  button->onClick.Add([this] { game.Destroy(button->gameObject()); });
  Tap({360, 640});
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(ui.IsPointerOverUI({360, 640}));
  // The same spot must now hit nothing, so the count stays at 1.
  Tap({360, 640});
  EXPECT_EQ(clicks, 1);
}

TEST_F(UITest, DrawOrderIsSortingOrderThenHierarchyAndAlphaMultipliesDown) {
  Canvas& top = MakeCanvas("Top", 2);
  RectTransform& a = Make("A", {0.5f, 0.5f}, {10, 10});
  a.gameObject().AddComponent<Image>();
  RectTransform& b = Make("B", {0.5f, 0.5f}, {10, 10}, {}, &a.transform());
  b.gameObject().AddComponent<Image>().color = {1, 0, 0, 0.5f};
  RectTransform& c = Make("C", {0.5f, 0.5f}, {10, 10}, {}, &top.transform());
  c.gameObject().AddComponent<Image>();
  a.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
  // Read with no frame since the objects were made, so the call itself has to take them in.
  const auto& list = ui.DrawList();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].graphic->name(), "A");
  EXPECT_EQ(list[1].graphic->name(), "B");
  EXPECT_EQ(list[2].graphic->name(), "C");
  EXPECT_FLOAT_EQ(list[0].color.a, 0.5f);
  // B's own alpha of 0.5 times the 0.5 of the group on its parent A. C hangs under the other
  // canvas and keeps 1.
  EXPECT_FLOAT_EQ(list[1].color.a, 0.25f);
  EXPECT_FLOAT_EQ(list[2].color.a, 1);

  a.transform().SetAsLastSibling();
  // Now below the main canvas's 0, so C moves from last to first.
  top.sortingOrder = -1;
  Frame();
  EXPECT_EQ(ui.DrawList()[0].graphic->name(), "C");
}

TEST_F(UITest, WorldSpaceCanvasesDrawUnderEveryScreenCanvas) {
  RectTransform& screen = Make("Screen", {0.5f, 0.5f}, {10, 10});
  screen.gameObject().AddComponent<Image>();
  // 5 is above the screen canvas's 0, so sorting order alone would draw the bar last.
  Canvas& world = MakeCanvas("World", 5);
  world.renderMode = Canvas::RenderMode::WorldSpace;
  RectTransform& bar = Make("Bar", {0.5f, 0.5f}, {10, 10}, {}, &world.transform());
  bar.gameObject().AddComponent<Image>();
  Frame();
  const auto& list = ui.DrawList();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].graphic->name(), "Bar") << "whatever its sorting order";
  EXPECT_EQ(list[1].graphic->name(), "Screen");
}

TEST_F(UITest, FilledImagesDrawTheirShare) {
  Image image;  // DrawnRect is pure
  image.type = Image::Type::Filled;
  image.fillAmount = 0.25f;
  ExpectRect(image.DrawnRect({0, 0, 100, 40}, {}), {0, 0, 25, 40});
  image.fillOrigin = Image::kOriginRight;
  // A quarter of 100 is 25, and filling from the right puts the left edge at 100 - 25 = 75.
  ExpectRect(image.DrawnRect({0, 0, 100, 40}, {}), {75, 0, 25, 40});
  image.fillMethod = Image::FillMethod::Vertical;
  image.fillOrigin = Image::kOriginBottom;
  // Above 1 on purpose: the share is capped at the full rectangle.
  image.fillAmount = 1.5f;
  ExpectRect(image.DrawnRect({0, 0, 100, 40}, {}), {0, 0, 100, 40});
  image.type = Image::Type::Simple;
  image.preserveAspect = true;
  // Height limits the fit: 40 * 136 / 128 = 42.5 wide, centred on x = 50. The fill amount still
  // set above plays no part in a simple image.
  ExpectRect(image.DrawnRect({0, 0, 100, 40}, {136, 128}), {50 - 21.25f, 0, 42.5f, 40});
}

}  // namespace
}  // namespace isle::test
