/*
 * Checks where UI rectangles end up on screen: anchors and pivots, nesting, canvas scaling, layout
 * groups, and the projection of world points through the main camera. Tests set up rectangles with
 * the fixture's helpers and read worldRect, in screen pixels, or rect, in canvas units; the two
 * differ by the canvas scale. Many queries come straight after a change with no frame between, so
 * the query itself must bring the layout up to date. Where a plain field is changed after a layout
 * was read, the tests call MarkLayoutDirty or set the screen before reading again.
 */
#include <cmath>

#include "platform/core/Camera.h"
#include "ui_fixture.h"

namespace isle::test {
namespace {

// The anchors are fractions of the parent and span a box; sizeDelta is added to that box's size,
// and the pivot is the point of the rectangle that anchoredPosition moves.
struct AnchorCase {
  const char* what;
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Rect expected;  // screen pixels on a 720 x 1280 screen at scale 1
};

// For the centred row the anchor is at (360, 640), and half of 100 x 50 taken off gives (310,
// 615). For the stretched row 720 - 20 = 700 and 1280 - 40 = 1240, which a central pivot splits
// into margins of 10 and 20.
const AnchorCase kAnchorCases[] = {
    {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {310, 615, 100, 50}},
    {"centred, pivot bottom-left", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50}, {360, 640, 100, 50}},
    {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
    {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {610, 1210, 100, 50}},
    {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 700, 1240}},
    {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 100}, {0, 1170, 720, 100}},
    {"left half, offset", {0, 0}, {0.5f, 1}, {0, 0.5f}, {5, 0}, {0, 0}, {5, 0, 360, 1280}},
};

TEST_F(UITest, AnchorsPivotAndSizeGiveTheRectangleOnEitherScreen) {
  for (float screenScale : {1.0f, 2.0f}) {
    // Doubling both sides doubles the canvas scale, so the expected pixels double while the local
    // sizes below stay as they are.
    ui.SetScreen({static_cast<int>(720 * screenScale), static_cast<int>(1280 * screenScale), 320});
    for (const AnchorCase& c : kAnchorCases) {
      SCOPED_TRACE(std::string(c.what) + " at screen scale " + std::to_string(screenScale));
      RectTransform& rt = Make(c.what, {}, {});
      rt.SetAnchors(c.anchorMin, c.anchorMax);
      rt.SetPivot(c.pivot);
      rt.SetAnchoredPosition(c.anchoredPosition);
      rt.SetSizeDelta(c.sizeDelta);
      const Rect& e = c.expected;
      ExpectRect(rt.worldRect(), {e.x * screenScale, e.y * screenScale, e.width * screenScale, e.height * screenScale});
      EXPECT_NEAR(rt.rect().width, e.width, 1e-3f) << "the local rectangle is in canvas units";
      // The local rectangle has its origin at the pivot: a width of 100 with a central pivot
      // starts at -50.
      EXPECT_NEAR(rt.rect().x, -c.pivot.x * e.width, 1e-3f);
      // Removes the row's object and runs a frame, so that the rows do not pile up on the canvas.
      game.Destroy(rt.gameObject());
      Frame();
    }
  }
}

TEST_F(UITest, NestedRectanglesFollowTheirParentsRectangle) {
  RectTransform& panel = Make("Panel", {0, 0}, {200, 100}, {50, 60});
  panel.SetPivot({0, 0});
  RectTransform& inner = Make("Inner", {}, {}, {}, &panel.transform());
  inner.SetAnchors({0.5f, 0}, {1, 1});
  inner.SetSizeDelta({-10, -10});
  inner.SetPivot({0.5f, 0.5f});
  // The panel covers x 50 to 250 and y 60 to 160. The child is anchored to its right half, 100 x
  // 100 from x = 150, and loses 5 on every side.
  ExpectRect(inner.worldRect(), {50 + 100 + 5, 60 + 5, 90, 90});

  panel.SetAnchoredPosition({0, 0});
  {
    SCOPED_TRACE("moving the parent moves the child at the next query");
    ExpectRect(inner.worldRect(), {100 + 5, 5, 90, 90});
  }
}

// A match of 0 takes the width ratio, 1 the height ratio, and values between blend the two as
// powers.
struct ScaleCase {
  Vec2 screen;
  float match;
  float expected;
};

TEST_F(UITest, ScaleWithScreenSizeBlendsWidthAndHeightRatiosGeometrically) {
  // At 2560 x 1440 the ratios are about 3.556 and 1.125. Their product is 4, so a match of 0.5
  // gives the square root, 2, where a plain average would give about 2.34.
  const ScaleCase cases[] = {
      {{1440, 2560}, 0, 2},         {{1440, 2560}, 1, 2},          {{1440, 2560}, 0.5f, 2},
      {{2560, 1440}, 0, 2560 / 720.f}, {{2560, 1440}, 1, 1440 / 1280.f},
      {{2560, 1440}, 0.5f, std::sqrt(2560 / 720.f * 1440 / 1280.f)},
      {{720, 1280}, 0.3f, 1},
  };
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
    ui.SetScreen({static_cast<int>(c.screen.x), static_cast<int>(c.screen.y), 320});
    canvas->GetComponent<CanvasScaler>()->matchWidthOrHeight = c.match;
    // The match value is a plain field written after SetScreen, so the layout has to be told that
    // it changed.
    ui.MarkLayoutDirty();
    RectTransform& root = *canvas->GetComponent<RectTransform>();
    EXPECT_NEAR(root.rect().width * c.expected, c.screen.x, 1e-2f) << "the canvas covers the screen";
    EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-4f);
    EXPECT_NEAR(canvas->transform().localScale().x, c.expected, 1e-4f) << "the scale is the canvas's local scale";
  }
}

struct ExpandCase {
  const char* what;
  Vec2 screen;
  float expected;
};

TEST_F(UITest, ExpandScalesByTheShorterSideSoEveryPanelOfThePortraitLayoutShowsWhole) {
  // The smaller ratio wins. For 1080 x 2400 the ratios are 1.5 and 1.875, so the scale is 1.5 and
  // the canvas becomes 720 x 1600 units, taller than the reference but never narrower.
  const ExpandCase cases[] = {
      {"portrait phone at the reference", {720, 1280}, 1},
      {"taller portrait phone: the width decides", {1080, 2400}, 1.5f},
      {"landscape window: the height decides", {1280, 720}, 720 / 1280.f},
      {"square window", {800, 800}, 800 / 1280.f},
      {"tiny window", {180, 200}, 200 / 1280.f},
  };
  CanvasScaler& scaler = *canvas->GetComponent<CanvasScaler>();
  scaler.screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
  // Panels in the four corners and one across the full height of the layout.
  RectTransform& topLeft = Make("Top Left", {0, 1}, {300, 110});
  // The pivot sits in the same corner as the anchor, so the panel extends inward from the screen's
  // corner.
  topLeft.SetPivot({0, 1});
  RectTransform& bottomRight = Make("Bottom Right", {1, 0}, {200, 200});
  bottomRight.SetPivot({1, 0});
  RectTransform& column = Make("Column", {0, 0.5f}, {140, 1280});
  column.SetPivot({0, 0.5f});
  for (const ExpandCase& c : cases) {
    SCOPED_TRACE(c.what);
    ui.SetScreen({static_cast<int>(c.screen.x), static_cast<int>(c.screen.y), 320});
    EXPECT_NEAR(canvas->GetComponent<RectTransform>()->rect().width * canvas->scaleFactor(), c.screen.x, 1e-2f);
    EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-4f);
    const Rect size = canvas->GetComponent<RectTransform>()->rect();
    EXPECT_GE(size.width, 720 - 1e-2f) << "at least the reference's width";
    EXPECT_GE(size.height, 1280 - 1e-2f) << "and its height";
    const Rect screen(0, 0, c.screen.x, c.screen.y);
    for (RectTransform* panel : {&topLeft, &bottomRight, &column}) {
      Rect r = panel->worldRect();
      EXPECT_GE(r.xMin(), -1e-2f) << panel->name();
      EXPECT_GE(r.yMin(), -1e-2f) << panel->name();
      EXPECT_LE(r.xMax(), screen.xMax() + 1e-2f) << panel->name();
      EXPECT_LE(r.yMax(), screen.yMax() + 1e-2f) << panel->name();
    }
    // The two panels need 300 + 200 = 500 units side by side, and the canvas is at least 720 wide.
    EXPECT_LE(topLeft.worldRect().xMax(), bottomRight.worldRect().xMin() + 1e-2f) << "corners apart";
  }
  // Width-matching, as before, runs the full-height column off a landscape screen.
  scaler.screenMatchMode = CanvasScaler::ScreenMatchMode::MatchWidthOrHeight;
  ui.SetScreen({1280, 720, 320});
  // With the width deciding, the scale is 1280 / 720, so the 1280-unit column is about 2276 pixels
  // tall. Centred on a 720-pixel screen, it starts near -778.
  EXPECT_LT(column.worldRect().yMin(), -1);
}

TEST_F(UITest, ConstantPixelSizeUsesItsScaleFactor) {
  CanvasScaler& scaler = *canvas->GetComponent<CanvasScaler>();
  scaler.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
  // Applies whatever the screen size: the box is 150 pixels wide, where scaling with this screen
  // would have made it 200.
  scaler.scaleFactor = 1.5f;
  ui.SetScreen({1440, 2560, 320});
  RectTransform& box = Make("Box", {0, 0}, {100, 100});
  box.SetPivot({0, 0});
  ExpectRect(box.worldRect(), {0, 0, 150, 150});
}

TEST_F(UITest, MovingTheTransformBecomesTheAnchoredPosition) {
  ui.SetScreen({1440, 2560, 320});
  RectTransform& box = Make("Box", {0.5f, 0.5f}, {100, 100});
  // Runs the layout first, so that the position read next is the one the anchors give.
  Frame();
  Vec3 p = box.transform().position();
  EXPECT_NEAR(p.x, 720, 1e-3f) << "world positions of UI objects are screen pixels";
  box.transform().SetPosition(p + Vec3{40, -20, 0});
  EXPECT_NEAR(box.anchoredPosition().x, 20, 1e-3f) << "40 pixels are 20 canvas units at scale 2";
  EXPECT_NEAR(box.anchoredPosition().y, -10, 1e-3f);
  Frame();
  // The move must survive a frame of layout. The box is 200 pixels wide at scale 2, so its corner
  // is 100 left of and below the moved centre.
  ExpectRect(box.worldRect(), {720 - 100 + 40, 1280 - 100 - 20, 200, 200});
  // Sets the pivot's place in pixels; with the pivot in the middle of a 200-pixel box, (100, 100)
  // puts the corner at the origin.
  box.SetWorldPosition({100, 100, 0});
  ExpectRect(box.worldRect(), {0, 0, 200, 200});
}

TEST_F(UITest, ReparentingAndDeactivatingAreNoticedWithoutASetter) {
  RectTransform& left = Make("Left", {0, 0}, {100, 100});
  left.SetPivot({0, 0});
  RectTransform& right = Make("Right", {1, 0}, {100, 100});
  right.SetPivot({1, 0});
  RectTransform& dot = Make("Dot", {0, 0}, {10, 10}, {}, &left.transform());
  dot.SetPivot({0, 0});
  ExpectRect(dot.worldRect(), {0, 0, 10, 10});
  Frame();
  // Passing false keeps the dot's local placement instead of its place on screen, so it jumps to
  // the new parent's corner at 720 - 100 = 620. No RectTransform setter is called, so the next
  // query must notice the new parent by itself.
  dot.transform().SetParent(&right.transform(), false);
  ExpectRect(dot.worldRect(), {620, 0, 10, 10});
}

// ---- layout groups -----------------------------------------------------------------------

class LayoutGroupTest : public UITest {
 public:
  // Pinned to the bottom-left corner, so that at scale 1 the pixel coordinates in the tests are
  // also coordinates within the group.
  RectTransform& Group(Vec2 size) {
    RectTransform& g = Make("Group", {0, 0}, size);
    g.SetPivot({0, 0});
    return g;
  }
  // A negative preferred size means none. With both negative no LayoutElement is added, so the
  // child's size comes from its rectangle or from other components such as a Text.
  RectTransform& Child(RectTransform& group, Vec2 size, float preferredW = -1, float preferredH = -1) {
    RectTransform& c = Make("Child", {0.5f, 0.5f}, size, {}, &group.transform());
    if (preferredW >= 0 || preferredH >= 0) {
      LayoutElement& e = c.gameObject().AddComponent<LayoutElement>();
      e.preferredWidth = preferredW;
      e.preferredHeight = preferredH;
    }
    return c;
  }
};

TEST_F(LayoutGroupTest, VerticalGroupStacksChildrenFromTheTopInsideThePadding) {
  RectTransform& g = Group({200, 300});
  VerticalLayoutGroup& v = g.gameObject().AddComponent<VerticalLayoutGroup>();
  v.padding = {10, 10, 10, 10};
  v.spacing = 5;
  v.childControlWidth = v.childControlHeight = true;
  v.childForceExpandWidth = true;
  v.childForceExpandHeight = false;
  RectTransform& a = Child(g, {1, 1}, -1, 50);
  RectTransform& b = Child(g, {1, 1}, -1, 70);
  // The group's 200 less padding on both sides leaves 180. The first child ends at 240, and the
  // second starts 5 below it and runs down to 165.
  ExpectRect(a.worldRect(), {10, 300 - 10 - 50, 180, 50});
  ExpectRect(b.worldRect(), {10, 240 - 5 - 70, 180, 70});
}

TEST_F(LayoutGroupTest, HorizontalGroupSharesSurplusByFlexibility) {
  RectTransform& g = Group({300, 100});
  HorizontalLayoutGroup& h = g.gameObject().AddComponent<HorizontalLayoutGroup>();
  h.spacing = 10;
  h.childControlWidth = h.childControlHeight = true;
  RectTransform& a = Child(g, {1, 1}, 50, -1);
  RectTransform& b = Child(g, {1, 1}, 70, -1);
  // Surplus 300 - (50 + 10 + 70) = 170, half each (both expand with flexibility 1).
  ExpectRect(a.worldRect(), {0, 0, 135, 100});
  // The first child gets 50 + 85 = 135, the gap ends at 145, and 70 + 85 = 155 fills the rest up
  // to 300.
  ExpectRect(b.worldRect(), {145, 0, 155, 100});

  h.childForceExpandWidth = false;
  // The flag is a plain field and the layout was already read above, so the change has to be
  // announced.
  ui.MarkLayoutDirty();
  {
    SCOPED_TRACE("without expansion the preferred widths are kept");
    ExpectRect(a.worldRect(), {0, 0, 50, 100});
  }
  ExpectRect(b.worldRect(), {60, 0, 70, 100});
}

TEST_F(LayoutGroupTest, UncontrolledChildrenKeepTheirSizeAndAreAligned) {
  RectTransform& g = Group({300, 100});
  HorizontalLayoutGroup& h = g.gameObject().AddComponent<HorizontalLayoutGroup>();
  h.spacing = 10;
  h.childAlignment = TextAnchor::MiddleCenter;
  h.childForceExpandWidth = h.childForceExpandHeight = false;
  RectTransform& a = Child(g, {40, 20});
  RectTransform& b = Child(g, {60, 30});
  // The row takes 40 + 10 + 60 = 110, which leaves 95 on each side. Each child is centred in
  // height on its own, at 40 and 35.
  ExpectRect(a.worldRect(), {95, 40, 40, 20});
  ExpectRect(b.worldRect(), {145, 35, 60, 30});

  // No dirty mark follows, so the query must notice the hidden child. The space and the gap go
  // with it: (300 - 40) / 2 = 130.
  b.gameObject().SetActive(false);
  {
    SCOPED_TRACE("inactive children take no place");
    ExpectRect(a.worldRect(), {130, 40, 40, 20});
  }
}

TEST_F(LayoutGroupTest, ShortSpaceShrinksControlledChildrenTowardTheirMinimum) {
  RectTransform& g = Group({100, 50});
  HorizontalLayoutGroup& h = g.gameObject().AddComponent<HorizontalLayoutGroup>();
  h.childControlWidth = true;
  h.childForceExpandWidth = false;
  RectTransform& a = Child(g, {1, 50}, 100, -1);
  RectTransform& b = Child(g, {1, 50}, 100, -1);
  // The helper set only the preferred sizes; the minimums are added here, before the first query.
  a.GetComponent<LayoutElement>()->minWidth = 20;
  b.GetComponent<LayoutElement>()->minWidth = 40;
  // Sum of minimums 60, of preferred 200: 100 is 40/140 of the way.
  const float t = 40.0f / 140.0f;
  EXPECT_NEAR(a.worldRect().width, 20 + 80 * t, 1e-3f);
  EXPECT_NEAR(b.worldRect().width, 40 + 60 * t, 1e-3f);
  // The widths, about 42.9 and 57.1, must use up the 100 exactly, with neither a gap nor an
  // overflow.
  EXPECT_NEAR(b.worldRect().xMax(), 100, 1e-3f);
}

TEST_F(LayoutGroupTest, ContentSizeFitterSizesAColumnOfTextsToTheirLines) {
  // The height of 10 is only a starting value, which the fitter replaces with the preferred height
  // of the content.
  RectTransform& g = Group({200, 10});
  g.SetAnchors({0, 1}, {0, 1});
  g.SetPivot({0, 1});
  VerticalLayoutGroup& v = g.gameObject().AddComponent<VerticalLayoutGroup>();
  v.padding = {0, 0, 4, 6};
  v.spacing = 8;
  v.childControlWidth = v.childControlHeight = true;
  v.childForceExpandHeight = false;
  g.gameObject().AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  for (const char* line : {"Wood", "Stone"}) {
    // No preferred size is given, so the height of each row has to come from its text.
    RectTransform& c = Child(g, {1, 1});
    Text& t = c.gameObject().AddComponent<Text>();
    t.text = line;
    t.fontSize = 20;
  }
  // Asked of the text system rather than written as a number, so the sum below does not depend on
  // the font's metrics.
  const float lineHeight = ui.text().LineHeight(20);
  EXPECT_GT(lineHeight, 20);
  EXPECT_NEAR(g.rect().height, 4 + lineHeight + 8 + lineHeight + 6, 1e-2f);
  EXPECT_NEAR(g.worldRect().yMax(), 1280, 1e-3f) << "grows downward from its top pivot";
}

// ---- world to screen ------------------------------------------------------------------------

TEST(WorldToScreen, ThroughTheMainCamera) {
  Game game;
  UISystem& ui = UISystem::Of(game);
  ui.SetScreen({720, 1280, 320});
  Vec2 out{-1, -1};
  EXPECT_FALSE(ui.WorldToScreenPoint({0, 0, 10}, out)) << "no main camera yet";
  GameObject& cam = game.CreateObject("Camera");
  // The tag is what makes this the main camera; a Camera component alone is not looked for here.
  cam.SetTag("MainCamera");
  cam.AddComponent<Camera>();
  ASSERT_TRUE(ui.WorldToScreenPoint({0, 0, 10}, out));
  EXPECT_NEAR(out.x, 360, 1e-2f) << "a point straight ahead is at the centre";
  EXPECT_NEAR(out.y, 640, 1e-2f);
  // The camera's own version takes the screen size as an argument and also returns the depth,
  // which the UI system's version leaves out.
  Vec3 s = Camera::Main(game)->WorldToScreenPoint({1, 2, 10}, {720, 1280});
  EXPECT_GT(s.x, 360) << "right is right";
  EXPECT_GT(s.y, 640) << "up is up";
  EXPECT_NEAR(s.z, 10, 1e-3f) << "z is the depth in front of the camera";
  // The vertical field of view spans the screen height: tan(20 deg) * 10 up reaches the top.
  Vec3 top = Camera::Main(game)->WorldToScreenPoint({0, std::tan(20 * 3.14159265f / 180) * 10, 10}, {720, 1280});
  // The point is about 3.64 up at depth 10, which is 20 degrees, half of the full vertical angle
  // of 40.
  EXPECT_NEAR(top.y, 1280, 0.5f);
}

}  // namespace
}  // namespace isle::test
