// The UI pass: what a UI draw list turns into on a canvas batch (recorded, no GL).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/Camera.h"
#include "platform/core/Game.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "render/UiOverlay.h"

namespace isle {
namespace {

// Records every call; textures are ids with their size.
class RecordingBatch final : public CanvasBatch {
 public:
  // One record serves all three draw calls, so a test can compare them in order. Texture 0 marks a
  // plain fill, since FillRect has no texture to store.
  struct Quad {
    CanvasTexture texture;
    CanvasRect rect;
    Vec2 uv0, uv1;
    Color color;
    float radius;
    std::vector<Vec2> fan;  // empty for quads
  };
  // Ignores the pixels and keeps only the count and the height. The ids run 7, 8 and so on, so a
  // created texture is never mistaken for the 0 of a plain fill.
  CanvasTexture CreateTexture(int width, int height, const uint8_t* rgba, bool) override {
    ++created;
    textureHeight = height;
    return nextId++;
  }
  void UpdateTexture(CanvasTexture, int, int, int, int, const uint8_t*) override { ++updated; }
  void DestroyTexture(CanvasTexture) override { ++destroyed; }
  void FillRect(const CanvasRect& rect, Color color, float radius) override {
    quads.push_back({0, rect, {0, 0}, {1, 1}, color, radius, {}});
  }
  void DrawImage(CanvasTexture t, const CanvasRect& rect, Vec2 uv0, Vec2 uv1, Color tint, float radius) override {
    quads.push_back({t, rect, uv0, uv1, tint, radius, {}});
  }
  // Copies the outline into the record: the points belong to the caller, and the tests read them
  // only after the overlay's Draw() has returned.
  void DrawFan(CanvasTexture t, const CanvasRect& rect, const Vec2* points, int count, Vec2 uv0, Vec2 uv1,
               Color tint, float radius) override {
    quads.push_back({t, rect, uv0, uv1, tint, radius, std::vector<Vec2>(points, points + count)});
  }
  // Must agree with the screen the fixture gives the UI system. The expected positions below flip
  // y with this height of 640.
  Vec2 screenSize() const override { return {360, 640}; }
  int drawCalls() const override { return 0; }

  std::vector<Quad> quads;
  int created = 0, updated = 0, destroyed = 0, textureHeight = 0;
  CanvasTexture nextId = 7;
};

// Area of a fan (shoelace over its outline).
float FanArea(const std::vector<Vec2>& p) {
  // Sums the cross product of each pair of neighbouring corners. For (50, 590), (50, 540), (100,
  // 540) the terms are -2500, -27000 and 32000, so the sum is 2500 and the area 1250. An empty
  // outline gives 0.
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Vec2& u = p[i];
    // The modulo joins the last point back to the first; without it the outline stays open and the
    // sum is wrong.
    const Vec2& v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  // The sign only tells which way round the outline runs, so dropping it lets clockwise and
  // counter-clockwise fans be measured alike.
  return std::abs(a) / 2;
}

// A game with one screen canvas, an overlay over its UI system and a batch that records what the
// overlay draws. A test builds elements, calls Frame() so the game takes the changes in, then
// Draw() and checks the quads. The overlay and batch live for the whole test, so texture counts
// add up over several draws.
class UiOverlayTest : public ::testing::Test {
 protected:
  UiOverlayTest() : ui(UISystem::Of(game)) {
    game.log().SetCapture(true);
    game.log().SetQuiet(true);
    ui.SetScreen({360, 640, 320});  // half the 720 x 1280 reference: canvas scale 0.5
    GameObject& c = game.CreateObject("Canvas");
    c.AddComponent<RectTransform>();
    c.AddComponent<Canvas>();
    c.AddComponent<CanvasScaler>();
    canvas = &c;
  }
  // A UI element with its rectangle's bottom-left at `pos` (canvas units from the canvas's
  // bottom-left) and the given size.
  GameObject& Element(const char* name, Vec2 pos, Vec2 size) {
    GameObject& o = game.CreateObject(name, &canvas->transform());
    RectTransform& rt = o.AddComponent<RectTransform>();
    rt.SetFixed({0, 0}, size, pos);
    return o;
  }
  // Input begins its frame before the game steps. Call this after changing the scene and before
  // Draw(), or the quads may still show the earlier state.
  void Frame() {
    Input::Of(game).BeginFrame();
    game.Frame(1.0 / 60);
  }
  // Clears only the quads; the created and updated counts go on. The result is a copy, so quads
  // kept from one draw stay valid after the next one clears the batch.
  std::vector<RecordingBatch::Quad> Draw() {
    batch.quads.clear();
    overlay.Draw(batch);
    return batch.quads;
  }

  // The order of these members matters: ui refers into game and overlay is built from ui, and
  // members are initialised in the order they are declared.
  Game game;
  UISystem& ui;
  GameObject* canvas = nullptr;
  UiOverlay overlay{ui};
  RecordingBatch batch;
};

// At scale 0.5 the panel's left edge is 100 * 0.5 = 50 pixels and its size 200 x 100. Its top is
// (1000 + 200) * 0.5 = 600 pixels above the bottom, which becomes y = 640 - 600 = 40 when measured
// from the top.
TEST_F(UiOverlayTest, PanelsAreFlippedToTheTopLeftOriginAndScaled) {
  Image& panel = Element("Panel", {100, 1000}, {400, 200}).AddComponent<Image>();
  panel.color = {0.2f, 0.4f, 0.6f, 0.5f};
  panel.cornerRadius = 24;
  Frame();
  auto quads = Draw();
  ASSERT_EQ(quads.size(), 1u);
  const auto& q = quads[0];
  EXPECT_EQ(q.texture, 0u) << "a colour panel is a plain fill";
  EXPECT_NEAR(q.rect.x, 50, 1e-3f);
  EXPECT_NEAR(q.rect.y, 640 - 600, 1e-3f) << "the top edge at 1200 canvas units is 40 px from the top";
  EXPECT_NEAR(q.rect.width, 200, 1e-3f);
  EXPECT_NEAR(q.rect.height, 100, 1e-3f);
  EXPECT_NEAR(q.radius, 12, 1e-3f) << "corner radius in canvas units times the scale";
  EXPECT_EQ(q.color, panel.color);
}

TEST_F(UiOverlayTest, StraightFillsCutTheQuadFromTheirOrigin) {
  // The whole image is 100 x 50 pixels with its top at 640 - 50 = 590. A quarter of the width is
  // 25, so a fill from the right starts at 100 - 25 = 75. A quarter of the height is 12.5, so a
  // fill from the bottom starts at 640 - 12.5 = 627.5, while one from the top stays at 590.
  struct Case {
    const char* what;
    Image::FillMethod method;
    int origin;
    CanvasRect expected;  // pixels, for a 200 x 100 unit image at (0, 0), fill 0.25
  } cases[] = {
      {"horizontal from the left", Image::FillMethod::Horizontal, Image::kOriginLeft, {0, 590, 25, 50}},
      {"horizontal from the right", Image::FillMethod::Horizontal, Image::kOriginRight, {75, 590, 25, 50}},
      {"vertical from the bottom", Image::FillMethod::Vertical, Image::kOriginBottom, {0, 627.5f, 100, 12.5f}},
      {"vertical from the top", Image::FillMethod::Vertical, Image::kOriginTop, {0, 590, 100, 12.5f}},
  };
  Image& bar = Element("Bar", {0, 0}, {200, 100}).AddComponent<Image>();
  bar.type = Image::Type::Filled;
  bar.fillAmount = 0.25f;
  // The same image goes through every case, so each one also shows that a changed method and
  // origin are taken up by the next frame.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bar.fillMethod = c.method;
    bar.fillOrigin = c.origin;
    Frame();
    auto quads = Draw();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_NEAR(quads[0].rect.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(quads[0].rect.y, c.expected.y, 1e-3f);
    EXPECT_NEAR(quads[0].rect.width, c.expected.width, 1e-3f);
    EXPECT_NEAR(quads[0].rect.height, c.expected.height, 1e-3f);
  }
}

TEST_F(UiOverlayTest, RadialFillIsAFanCoveringItsShareOfTheBox) {
  Image& ring = Element("Ring", {0, 0}, {200, 200}).AddComponent<Image>();
  ring.type = Image::Type::Filled;
  ring.fillMethod = Image::FillMethod::Radial360;
  ring.fillOrigin = 2;  // top
  // The fill is by angle: 36 degrees off the top edge's middle cover 50 x 50 tan 36 / 2 pixels.
  const float slice = 1250 * std::tan(36 * 3.14159265f / 180);
  // A fill of 0.1 is 36 degrees, about 908 pixels. Quarters of the square are 2500 each, so 0.6
  // (216 degrees) is half the box plus one slice, and 0.9 (324 degrees) is the full box less one
  // slice. The slice formula holds only up to 45 degrees, where the edge of the fill would reach a
  // corner.
  struct Case {
    float fill, area;  // pixels of the 100 x 100 pixel box
  } cases[] = {{0.1f, slice}, {0.25f, 2500}, {0.5f, 5000}, {0.6f, 5000 + slice}, {0.9f, 10000 - slice}, {1.0f, 10000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fill);
    ring.fillAmount = c.fill;
    Frame();
    auto quads = Draw();
    ASSERT_EQ(quads.size(), 1u);
    // Fewer than three points enclose no area, and the checks below index the first two.
    ASSERT_GE(quads[0].fan.size(), 3u);
    EXPECT_NEAR(FanArea(quads[0].fan), c.area, 1.0f);
    // The box spans y 540 to 640 at the bottom left of the screen, so its centre is (50, 590) and
    // the middle of its top edge (50, 540).
    EXPECT_EQ(quads[0].fan.front(), (Vec2{50, 590})) << "the fan starts at the centre";
    EXPECT_NEAR(quads[0].fan[1].x, 50, 1e-3f) << "and its first edge points up";
    EXPECT_NEAR(quads[0].fan[1].y, 540, 1e-3f);
  }
  // Clockwise from the top: a quarter covers the top-right quadrant (x right of the centre).
  ring.fillAmount = 0.25f;
  // The direction is set outright for both halves of this check. The centre and the first edge lie
  // exactly on x = 50, which is why both comparisons leave a little room for rounding.
  ring.fillClockwise = true;
  Frame();
  auto clockwise = Draw();
  for (const Vec2& p : clockwise[0].fan) EXPECT_GE(p.x, 50 - 1e-3f);
  ring.fillClockwise = false;
  Frame();
  auto counter = Draw();
  for (const Vec2& p : counter[0].fan) EXPECT_LE(p.x, 50 + 1e-3f);
}

TEST_F(UiOverlayTest, TextAndEmojiComeFromTheUploadedAtlas) {
  Text& label = Element("Label", {0, 0}, {400, 100}).AddComponent<Text>();
  // Four letters make four quads, and the icon adds a fifth. The label was created first, so its
  // glyphs come first and the emoji is the last quad.
  label.text = "Wood";
  label.fontSize = 40;
  label.color = {0.1f, 0.2f, 0.3f, 0.8f};
  Image& icon = Element("Icon", {400, 0}, {100, 100}).AddComponent<Image>();
  icon.emoji = "\U0001FAB5";  // wood
  icon.color = {1, 1, 1, 0.5f};
  Frame();
  auto quads = Draw();
  // Checked before anything about glyphs: without fonts the later checks would fail for a reason
  // that has nothing to do with drawing.
  ASSERT_TRUE(ui.text().ok()) << "the fonts are installed by scripts/setup";
  ASSERT_NE(overlay.atlasTexture(), 0u);
  // Letters and emoji share one texture, made on the first draw at the atlas's full height.
  EXPECT_EQ(batch.created, 1);
  EXPECT_EQ(batch.textureHeight, ui.text().atlas().height());
  const size_t glyphs = label.shaped().glyphs.size();
  ASSERT_EQ(glyphs, 4u);
  ASSERT_EQ(quads.size(), glyphs + 1);
  for (size_t i = 0; i < glyphs; ++i) {
    EXPECT_EQ(quads[i].texture, overlay.atlasTexture());
    EXPECT_EQ(quads[i].color, label.color);
    // Both texture coordinates must grow from the first corner to the second, or a glyph would
    // come out mirrored or empty.
    EXPECT_LT(quads[i].uv0.x, quads[i].uv1.x);
    EXPECT_LT(quads[i].uv0.y, quads[i].uv1.y);
    // The label is 50 pixels high and sits on the bottom edge, so it begins at y = 640 - 50 = 590.
    EXPECT_GT(quads[i].rect.y, 590) << "the glyphs lie inside the label, near the bottom of the screen";
    if (i) {
      EXPECT_GT(quads[i].rect.x, quads[i - 1].rect.x) << "left to right";
    }
  }
  const auto& emoji = quads.back();
  EXPECT_EQ(emoji.texture, overlay.atlasTexture());
  // The emoji is tinted by the image's colour: white at half alpha keeps its own colours and only
  // makes it see-through.
  EXPECT_EQ(emoji.color, icon.color);
  EXPECT_NEAR(emoji.rect.x, 200, 1e-3f);
  EXPECT_NEAR(emoji.rect.width, 50, 1e-3f);

  // Steady frames upload nothing; new glyphs upload the atlas again.
  const int uploads = overlay.atlasUploads();
  Frame();
  Draw();
  EXPECT_EQ(overlay.atlasUploads(), uploads);
  // The new text needs letters and digits that "Wood" lacks, so the atlas changes. All of them
  // must go up in one upload, not one for each glyph.
  label.SetText("Stone 123");
  Frame();
  Draw();
  EXPECT_EQ(overlay.atlasUploads(), uploads + 1);
  Draw();
  EXPECT_EQ(overlay.atlasUploads(), uploads + 1) << "the upload before the quads held every glyph they use";
  // The first upload creates the texture. Adding the two counts accepts the second upload either
  // as an update of that texture or as a newly created one.
  EXPECT_EQ(batch.updated + batch.created, 2);
}

// The bar has its own world-space canvas, outside the fixture's screen canvas, which stays empty
// here. That is why a single quad is expected.
TEST_F(UiOverlayTest, WorldSpaceItemsAreProjectedThroughTheMainCamera) {
  GameObject& cam = game.CreateObject("Main Camera");
  cam.SetTag("MainCamera");
  cam.AddComponent<Camera>();
  cam.transform().SetPosition({0, 0, -10});
  GameObject& world = game.CreateObject("Bar Canvas");
  world.AddComponent<RectTransform>().SetFixed({0.5f, 0.5f}, {100, 20}, {0, 0});
  world.AddComponent<Canvas>().renderMode = Canvas::RenderMode::WorldSpace;
  // Turns 100 x 20 canvas units into 1 x 0.2 world units. The bar is five times as wide as it is
  // high, so the check for more than four times leaves room for rounding.
  world.transform().SetLocalScale({0.01f, 0.01f, 0.01f});
  Image& bar = world.AddComponent<Image>();
  bar.color = {1, 0, 0, 1};
  Frame();
  auto quads = Draw();
  ASSERT_EQ(quads.size(), 1u);
  const auto& q = quads[0];
  EXPECT_NEAR(q.rect.x + q.rect.width / 2, 180, 0.5f) << "centred on the screen the camera looks at";
  EXPECT_NEAR(q.rect.y + q.rect.height / 2, 320, 0.5f);
  EXPECT_GT(q.rect.width, 4 * q.rect.height) << "a wide bar stays wide";
  EXPECT_LT(q.rect.width, 360);
}

// ---- world labels among the layers -----------------------------------------------------------

class WorldLabelOverlayTest : public UiOverlayTest {
 protected:
  // Runs after the base fixture has set up the game. The camera stands 10 units in front of the
  // plane z = 0, where one world unit covers about 88 pixels; the positions and sizes in the tests
  // below depend on this distance.
  WorldLabelOverlayTest() {
    GameObject& cam = game.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<Camera>();
    cam.transform().SetPosition({0, 0, -10});
  }
  // A red 1 x 0.2 world-unit label (88 x 18 pixels here) pinned at `at`.
  Canvas& Label(Vec3 at, WorldLabelMode mode) {
    GameObject& o = game.CreateObject("Label");
    o.AddComponent<RectTransform>().SetFixed({0.5f, 0.5f}, {100, 20}, {0, 0});
    Canvas& c = o.AddComponent<Canvas>();
    c.renderMode = Canvas::RenderMode::WorldSpace;
    c.keepOnScreen = mode;
    o.transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    o.transform().SetPosition(at);
    o.AddComponent<Image>().color = kRed;
    return c;
  }
  // Leaves alpha out of the comparison. The HUD panel and popup used below are green and blue, so
  // this picks the label out from them.
  static bool IsRed(const RecordingBatch::Quad& q) { return q.color.r == 1 && q.color.g == 0 && q.color.b == 0; }
  static constexpr Color kRed{1, 0, 0, 1};
};

TEST_F(WorldLabelOverlayTest, AWorldLabelIsDrawnUnderTheHudAndNotAtAllUnderAScreenPopup) {
  // The label's centre lands at (360, 640) in canvas units and it spans about 272 to 448 across.
  // The HUD panel, from 300 to 500, overlaps it; the popup starts at 460 and at first does not.
  Label({0, 0, 0}, WorldLabelMode::Free);
  // A HUD panel over the label's place, and a see-through popup (which covers world labels).
  Image& hud = Element("HUD Panel", {300, 600}, {200, 100}).AddComponent<Image>();
  hud.color = {0, 1, 0, 1};
  GameObject& popup = Element("Popup", {460, 600}, {200, 100});
  popup.AddComponent<Image>().color = {0, 0, 1, 0.6f};
  WorldUICover& cover = popup.AddComponent<WorldUICover>();
  // Off for the first draw, so that draw shows the plain order: label, HUD panel, popup.
  cover.SetEnabled(false);
  Frame();
  auto quads = Draw();
  ASSERT_EQ(quads.size(), 3u);
  EXPECT_TRUE(IsRed(quads[0])) << "the world's label first, under the HUD";
  EXPECT_EQ(quads[1].color.g, 1);

  // The popup now covers the label's place: the label is left out, not drawn under it to
  // show through the panel.
  popup.GetComponent<RectTransform>()->SetAnchoredPosition({300, 600});
  cover.SetEnabled(true);
  Frame();
  for (const auto& q : Draw()) EXPECT_FALSE(IsRed(q)) << "nothing of the label under the popup";

  // Closed (here: the cover gone), the label is back.
  game.Destroy(popup);
  Frame();
  quads = Draw();
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_TRUE(IsRed(quads[0]));
}

TEST_F(WorldLabelOverlayTest, ALabelAtTheScreensEdgeIsDrawnWholeInsideTheSafeArea) {
  const Rect safe = ui.SafeArea();  // 360 x 640 less 9 pixels each side
  // Half the screen is about 2.05 units wide and 3.64 high at this distance. Each label's centre
  // is therefore still on the screen while part of the label hangs over the edge, which is the
  // case for clamping.
  struct Case {
    const char* where;
    Vec3 at;
  } cases[] = {{"right", {2.0f, 0, 0}}, {"left", {-2.0f, 0, 0}}, {"top", {0, 3.6f, 0}}, {"bottom", {0, -3.6f, 0}},
               {"top-left corner", {-2.0f, 3.6f, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    Canvas& label = Label(c.at, WorldLabelMode::Clamp);
    Frame();
    auto quads = Draw();
    // Clamping only moves the label: no backdrop or arrow is added, unlike the marker mode tested
    // below.
    ASSERT_EQ(quads.size(), 1u);
    const CanvasRect& r = quads[0].rect;  // y down from the top
    EXPECT_GE(r.x, safe.xMin() - 0.01f);
    EXPECT_LE(r.x + r.width, safe.xMax() + 0.01f);
    // The safe area is measured up from the bottom and the quad down from the top, so the quad's
    // lower edge has to be flipped before comparing.
    EXPECT_GE(640 - (r.y + r.height), safe.yMin() - 0.01f);
    EXPECT_LE(640 - r.y, safe.yMax() + 0.01f);
    EXPECT_NEAR(r.width, 87.9f, 0.5f) << "kept at its size";
    // Removed, with a frame run after it, so that the next case again finds exactly one label.
    game.Destroy(label.gameObject());
    Frame();
  }
}

TEST_F(WorldLabelOverlayTest, ALabelOffTheScreenOrBehindTheCameraBecomesAnEdgeMarkerWithAnArrow) {
  // At 88 pixels a unit this point lies about 527 pixels right of the centre, far outside the 360
  // pixel screen, so clamping gives way to a marker.
  Canvas& right = Label({6, 0, 0}, WorldLabelMode::ClampOrMarker);
  Frame();
  auto quads = Draw();
  ASSERT_EQ(quads.size(), 3u) << "backdrop, arrow, the shrunken label";
  const auto& backdrop = quads[0];
  const auto& arrow = quads[1];
  const auto& label = quads[2];
  EXPECT_TRUE(IsRed(label));
  EXPECT_LT(label.rect.width, 87.9f) << "shrunk to a marker";
  EXPECT_LE(backdrop.rect.x + backdrop.rect.width, 360) << "the backdrop on the screen";
  // The arrow is a fan of three points whose first is the tip; the direction checks here and below
  // rely on that order.
  ASSERT_EQ(arrow.fan.size(), 3u);
  EXPECT_GT(arrow.fan[0].x, label.rect.x + label.rect.width) << "its tip towards the label's point, right";
  EXPECT_LE(arrow.fan[0].x, 360) << "and on the screen";
  EXPECT_NEAR(label.rect.y + label.rect.height / 2, 320, 0.5f) << "on the right edge, level with the point";
  game.Destroy(right.gameObject());

  // Behind the camera and below it (the ground behind a camera looking down): a free label is
  // not drawn (it would come out mirrored); a marked one points down, towards the viewer.
  Label({0, -1, -20}, WorldLabelMode::Free);
  // The camera looks along +z from z = -10, so z = -20 is 10 units behind it. Both labels share
  // this place: if the free one were drawn as well, there would be more than three quads.
  Canvas& behind = Label({0, -1, -20}, WorldLabelMode::ClampOrMarker);
  Frame();
  quads = Draw();
  ASSERT_EQ(quads.size(), 3u) << "only the marker";
  // Y grows downwards, so a larger y for the tip means that the arrow points down.
  EXPECT_GT(quads[1].fan[0].y, quads[2].rect.y + quads[2].rect.height) << "the arrow below the label";
  EXPECT_GT(quads[2].rect.y, 540) << "at the bottom edge";
  (void)behind;
}

}  // namespace
}  // namespace isle
