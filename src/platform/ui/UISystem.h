// The UI service of one game: the screen, the canvases, layout, the draw list the renderer
// reads, hit testing and touch dispatch to buttons, and the text shaper with its glyph atlas.
//
// Frame order. The app feeds input before `Game::Frame` (see Input.h). During the frame:
//   - components' Update may read input, query rectangles and hit-test (the layout is brought
//     up to date on demand);
//   - after the Update calls (`AfterUpdate`), touches are dispatched: a touch that began on
//     an interactable button and ends over the same button clicks it (`onClick` runs here);
//     buttons' pressed/hover tints are set;
//   - after the late-frame calls (`AfterLateUpdate`), the layout is recomputed if anything
//     changed and the draw list is rebuilt (alpha, colours, order), ready for the renderer.
//     A run without a renderer (headless) turns that rebuild off (`SetDrawListEachFrame`):
//     the list is then built when something asks for it (hit testing) and not otherwise.
// Callbacks run synchronously; a click may create or destroy UI (applied as usual).
//
// Coordinates: screen pixels, origin bottom-left, y up (the app flips the window's y).
//
// World-space canvases come first in the draw list (the world's labels lie under the whole
// screen interface). While the list is built each root world-space canvas is placed on the
// screen as its `keepOnScreen` asks (WorldLabelPlacement.h: pushed whole into the safe area, or
// an edge marker), and one whose placed bounds meet an enabled WorldUICover (a popup, a window)
// is left out whole.
//
// Hot path: a steady frame walks the canvases once for the draw list (windowed; headless only
// on demand) and once to notice changes; with nothing changed it does not lay out or shape
// text, and it never allocates: the layout visits children in place, the draw list and the
// canvas order reuse their storage. Placing the world-space canvases costs four projections
// per drawn world item and one test per cover (a handful) per world canvas; the covers' bounds
// walk the covers' subtrees (popups and HUD panels, a few dozen rectangles).
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Game.h"
#include "platform/ui/Rect.h"
#include "platform/ui/TextShaper.h"
#include "platform/ui/UIHost.h"

namespace isle {

class Button;
class Camera;
class Canvas;
class Graphic;
class RectTransform;
class Text;
class WorldUICover;

struct ScreenInfo {
  int width = 720;
  int height = 1280;
  float dpi = 320;
};

/// One drawn graphic, in draw order.
struct UIDrawItem {
  const Graphic* graphic = nullptr;
  const Canvas* canvas = nullptr;
  /// World corners of the graphic's rectangle (bottom-left, top-left, top-right,
  /// bottom-right): screen pixels for screen-space canvases.
  Vec3 corners[4];
  /// The object's local-to-world matrix and its rectangle in local space: text glyph quads
  /// (text box space) map to the world by `world * (rect.min + quad)`.
  Mat4 world;
  Rect rect;
  /// Colour × tint × CanvasGroup alpha.
  Color color;
  bool worldSpace = false;
  /// Bounding box of the corners (screen pixels for screen-space canvases).
  Rect screenBounds;
};

class UISystem : public GameSystem, public UIHost {
 public:
  /// The UI system of `game`, added to its frame loop on first use. Add it while setting the
  /// game up (the app, tests): adding it from inside another system's hook is not allowed.
  static UISystem& Of(Game& game);

  explicit UISystem(Game& game);
  ~UISystem() override;

  // ---- screen ----------------------------------------------------------------------------
  void SetScreen(ScreenInfo screen);
  const ScreenInfo& screen() const { return screen_; }
  Vec2 screenSize() const { return {static_cast<float>(screen_.width), static_cast<float>(screen_.height)}; }

  // ---- layout and drawing ------------------------------------------------------------------
  /// Something changed that the layout depends on (setters call this).
  void MarkLayoutDirty() override { layoutDirty_ = true; }
  /// Lays out now if anything changed (queries call this).
  void UpdateLayout() override;
  /// World-space items (root canvases placed on the screen, see above), then screen-space
  /// items, in draw order (bottom first); rebuilt late in the frame and whenever graphics were
  /// destroyed. Valid until the next frame.
  const std::vector<UIDrawItem>& DrawList();
  /// Whether the draw list is rebuilt after every frame's late calls, ready for a renderer
  /// (the default). Off, it is rebuilt only when `DrawList` (or hit testing) asks for it after
  /// a frame: a run with nothing to draw to does not pay for it.
  void SetDrawListEachFrame(bool eachFrame) { drawListEachFrame_ = eachFrame; }
  TextShaper& text() override;

  // ---- hit testing -------------------------------------------------------------------------
  /// The top-most raycast-target graphic under the screen point whose groups block raycasts.
  Graphic* Raycast(Vec2 screenPoint);
  bool IsPointerOverUI(Vec2 screenPoint) { return Raycast(screenPoint) != nullptr; }
  /// The button a touch at the point would press: the first button at or above the hit
  /// graphic, when it is interactable (a non-interactable one still takes the touch).
  Button* ButtonAt(Vec2 screenPoint);

  /// Projects a world point to screen pixels through the main camera; false (and no change
  /// to `out`) when there is no main camera.
  bool WorldToScreenPoint(Vec3 world, Vec2& out) const;
  /// A point of a world-space canvas's item where the last draw list placed it on the screen
  /// (projected, then moved as the canvas's placement says); false without a main camera.
  bool PlaceWorldPoint(const Canvas& canvas, Vec3 world, Vec2& out) const;
  /// The part of the screen labels pinned to world points are kept inside: the screen less a
  /// margin of 2.5 % of its shorter side (screen pixels).
  Rect SafeArea() const;
  /// The same for a canvas of `size` units: its rectangle from (0, 0) less the same margin.
  static Rect SafeAreaOf(Vec2 size);

  // ---- frame hooks ---------------------------------------------------------------------------
  void AfterUpdate(Game& game) override;
  void AfterLateUpdate(Game& game) override;

  // ---- registration (the UI components call these; see UIHost.h) ----------------------------
  void AddRect(RectTransform& r) override;
  void RemoveRect(RectTransform& r) override;
  void AddCanvas(Canvas& c) override;
  void RemoveCanvas(Canvas& c) override;
  void AddButton(Button& b) override;
  void RemoveButton(Button& b) override;
  void AddCover(WorldUICover& c) override;
  void RemoveCover(WorldUICover& c) override;
  void GraphicRemoved() override { drawStale_ = true; layoutDirty_ = true; }

 private:
  bool NoticeChanges();
  void Layout();
  void LayoutNode(RectTransform& rt, const Rect& parentRect, Canvas& canvas, const Mat4& parentWorld,
                  bool& sawFitter);
  void RecordSeen(RectTransform& rt);
  /// The rect's own Text, or null: looked up again only when the hierarchy changed.
  Text* TextOf(RectTransform& rt) const;
  void BuildDrawList();
  void DrawNode(RectTransform& rt, Canvas& canvas, float alpha, bool worldSpace);
  void SortRootCanvases();
  /// Grows (mn, mx) by the cover's rectangle (`own`) and every drawn rectangle below it.
  void CoverBounds(RectTransform& rt, bool own, bool& any, Vec2& mn, Vec2& mx);
  /// Places the world-space canvas whose items are draw_[first..]: keeps or drops them.
  void PlaceWorldCanvas(Canvas& canvas, size_t first, const Camera* camera);
  bool BlocksRaycasts(const GameObject& o) const;

  Game& game_;
  ScreenInfo screen_;
  std::unique_ptr<TextShaper> text_;
  std::vector<RectTransform*> rects_;
  std::vector<Canvas*> canvases_;
  std::vector<Canvas*> roots_;  // root canvases in draw order (reused)
  std::vector<Button*> buttons_;
  std::vector<WorldUICover*> covers_;
  // The covers' screen rectangles while the list is built, hiding and keep-clear (reused).
  std::vector<Rect> coverRects_;
  std::vector<Rect> clearRects_;
  std::vector<UIDrawItem> draw_;
  std::unordered_map<int, Handle<Button>> presses_;
  bool layoutDirty_ = true;
  bool drawStale_ = true;
  bool inLayout_ = false;
  bool drawListEachFrame_ = true;
  int canvasOrder_ = 0;
};

}  // namespace isle
