/*
 * Lays out rect transforms under their canvases, flattens them into a back-to-front draw list, and
 * turns touches and the mouse into button clicks and hover states. Components register here and
 * set a dirty flag; changes made behind its back are found by comparing with values recorded after
 * the last layout. Layout must come before the draw list, which copies its rectangles and
 * matrices, and hit testing reads that list. World-space canvases are projected and placed while
 * the list is built, after the covers they must avoid are known.
 */
#include "platform/ui/UISystem.h"

#include <algorithm>

#include "platform/core/Camera.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutLogic.h"
#include "platform/ui/RectTransform.h"

namespace isle {

namespace {

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

// Finds the game's system or adds it on first use, so callers need no setup order.
UISystem& UISystem::Of(Game& game) {
  if (UISystem* s = game.GetSystem<UISystem>()) return *s;
  return game.AddSystem(std::make_unique<UISystem>(game));
}

UIHost& UIHost::Of(Game& game) { return UISystem::Of(game); }

UISystem::UISystem(Game& game) : game_(game) {}
UISystem::~UISystem() = default;

// Sizes are raised to at least 1, which keeps an empty window from giving the layout a screen
// without area.
void UISystem::SetScreen(ScreenInfo screen) {
  if (screen.width < 1) screen.width = 1;
  if (screen.height < 1) screen.height = 1;
  screen_ = screen;
  layoutDirty_ = true;
}

// Created on first use, so the fonts are not opened until something asks for text.
TextShaper& UISystem::text() {
  if (!text_) text_ = std::make_unique<TextShaper>(game_.log());
  return *text_;
}

// ---- registration -------------------------------------------------------------------------

void UISystem::AddRect(RectTransform& r) {
  rects_.push_back(&r);
  layoutDirty_ = true;
}
void UISystem::RemoveRect(RectTransform& r) {
  std::erase(rects_, &r);
  layoutDirty_ = true;
  drawStale_ = true;
}
void UISystem::AddCanvas(Canvas& c) {
  if (std::find(canvases_.begin(), canvases_.end(), &c) == canvases_.end()) canvases_.push_back(&c);
  // A canvas that registers again gets a new number even if it is already listed, which puts it
  // above others with the same sorting order.
  c.order_ = ++canvasOrder_;
  layoutDirty_ = true;
}
void UISystem::RemoveCanvas(Canvas& c) {
  std::erase(canvases_, &c);
  layoutDirty_ = true;
  drawStale_ = true;
}
void UISystem::AddButton(Button& b) {
  if (std::find(buttons_.begin(), buttons_.end(), &b) == buttons_.end()) buttons_.push_back(&b);
}
void UISystem::RemoveButton(Button& b) { std::erase(buttons_, &b); }
void UISystem::AddCover(WorldUICover& c) {
  if (std::find(covers_.begin(), covers_.end(), &c) == covers_.end()) covers_.push_back(&c);
  drawStale_ = true;
}
void UISystem::RemoveCover(WorldUICover& c) {
  std::erase(covers_, &c);
  drawStale_ = true;
}

// ---- layout -------------------------------------------------------------------------------

Text* UISystem::TextOf(RectTransform& rt) const {
  const uint64_t version = game_.HierarchyVersion();
  if (rt.textVersion_ != version) {
    rt.text_ = rt.GetComponent<Text>();
    rt.textVersion_ = version;
  }
  return rt.text_;
}

// Takes the values that NoticeChanges compares. It has to run after the layout has written its
// positions, or the layout's own moves would count as changes and trigger another one.
void UISystem::RecordSeen(RectTransform& rt) {
  const Transform& t = rt.transform();
  rt.seenActive_ = rt.gameObject().activeInHierarchy();
  rt.seenVersion_ = t.worldVersion();
  rt.seenParent_ = t.parent();
  rt.seenSibling_ = t.parent() ? rt.transform().GetSiblingIndex() : -1;
  if (Text* text = TextOf(rt)) {
    text->seenText_ = text->text;
    text->seenSettings_ = text->settings();
  }
}

// Stops at the first difference, since any one means a full layout. An inactive rect that was also
// inactive before is skipped, so edits to it are not noticed until it becomes active.
bool UISystem::NoticeChanges() {
  for (RectTransform* rt : rects_) {
    const Transform& t = rt->transform();
    bool active = rt->gameObject().activeInHierarchy();
    if (active != rt->seenActive_) return true;
    if (!active) continue;
    if (t.worldVersion() != rt->seenVersion_ || t.parent() != rt->seenParent_) return true;
    if (t.parent() && rt->transform().GetSiblingIndex() != rt->seenSibling_) return true;
    if (Text* text = TextOf(*rt); text && text->SettingsChanged()) return true;
  }
  return false;
}

void UISystem::UpdateLayout() {
  // A query made while the layout is running returns here instead of starting a second layout
  // inside the first.
  if (inLayout_) return;
  if (!layoutDirty_ && !NoticeChanges()) return;
  Layout();
}

// Runs a second pass only if a content size fitter was met. Nested canvases are skipped at this
// level because LayoutNode reaches them through their root.
void UISystem::Layout() {
  inLayout_ = true;
  for (int pass = 0; pass < 2; ++pass) {
    bool sawFitter = false;
    for (Canvas* canvas : canvases_) {
      GameObject& o = canvas->gameObject();
      bool nested = false;
      // Only enabled canvases count as ancestors, so disabling an outer canvas turns an inner one
      // into a root.
      for (Transform* p = o.transform().parent(); p && !nested; p = p->parent())
        nested = EnabledComponent<Canvas>(p->gameObject()) != nullptr;
      canvas->isRoot_ = !nested;
      if (nested || !o.activeInHierarchy()) continue;
      RectTransform* rt = o.GetComponent<RectTransform>();
      if (!rt) continue;
      Transform& t = o.transform();
      if (canvas->renderMode == Canvas::RenderMode::ScreenSpaceOverlay) {
        CanvasScaler* scaler = EnabledComponent<CanvasScaler>(o);
        float s = scaler ? scaler->ScaleFor(screenSize()) : 1;
        canvas->scaleFactor_ = s;
        // Puts the overlay's world coordinates in screen pixels. For a 1920 by 1080 screen at
        // scale 2, the rect is 960 by 540 around its centre; its left edge at -480, scaled by 2
        // and moved by 960, lands on pixel 0. The canvas's own anchors, size and pivot are
        // overwritten on each pass.
        Vec2 size = screenSize() / s;
        rt->pivot_ = {0.5f, 0.5f};
        rt->anchorMin_ = rt->anchorMax_ = {0.5f, 0.5f};
        rt->sizeDelta_ = size;
        rt->anchoredPosition_ = {};
        rt->rect_ = Rect(-size.x * 0.5f, -size.y * 0.5f, size.x, size.y);
        Vec3 centre{screenSize().x * 0.5f, screenSize().y * 0.5f, 0};
        // Equal values are not written back, so an unchanged canvas does not touch its Transform.
        if (t.localPosition() != centre) t.SetLocalPosition(centre);
        if (t.localScale() != Vec3{s, s, 1}) t.SetLocalScale({s, s, 1});
        if (!(t.localRotation() == Quat{})) t.SetLocalRotation(Quat{});
      } else {
        canvas->scaleFactor_ = 1;
        // A world-space root has no parent rectangle to stretch in, so its size comes from
        // sizeDelta_ alone and its place from the Transform.
        Vec2 size = rt->sizeDelta_;
        rt->rect_ = Rect(-rt->pivot_.x * size.x, -rt->pivot_.y * size.y, size.x, size.y);
      }
      rt->world_ = t.localToWorldMatrix();
      rt->canvas_ = canvas;
      rt->laidOut_ = true;
      rt->written_ = {t.localPosition().x, t.localPosition().y};
      if (LayoutGroup* g = EnabledComponent<LayoutGroup>(o)) LayoutGroupLogic::Arrange(*g, *rt);
      for (Transform* c : t.children())
        if (RectTransform* crt = c->gameObject().GetComponent<RectTransform>())
          LayoutNode(*crt, rt->rect_, *canvas, rt->world_, sawFitter);
    }
    if (!sawFitter) break;  // fitters read sizes of content laid out after them: once more
  }
  for (RectTransform* rt : rects_) RecordSeen(*rt);
  inLayout_ = false;
  layoutDirty_ = false;
  drawStale_ = true;
}

// Places one rect inside its parent and then its subtree. The parent's rect_ and world_ must be
// final, which the top-down order provides. Checking activeSelf is enough because the walk only
// comes here through active parents. Children without a RectTransform are skipped with everything
// below them.
void UISystem::LayoutNode(RectTransform& rt, const Rect& parentRect, Canvas& canvas, const Mat4& parentWorld,
                          bool& sawFitter) {
  GameObject& o = rt.gameObject();
  if (!o.IsAlive() || !o.activeSelf()) return;
  Transform& t = o.transform();
  if (Canvas* inner = EnabledComponent<Canvas>(o)) inner->scaleFactor_ = canvas.scaleFactor_;

  // A move made on the Transform since the last layout becomes part of the anchored position.
  if (rt.laidOut_) {
    // written_ is the position the last layout set. If it was (10, 20) and the Transform is now at
    // (15, 20), the anchored position gains (5, 0). On the first layout there is nothing to
    // compare with, and the anchors decide the position.
    Vec3 local = t.localPosition();
    rt.anchoredPosition_ += Vec2{local.x, local.y} - rt.written_;
  }

  const Vec2 parentSize = parentRect.size();
  // Finds the anchor points in the parent's space, then the size and pivot point. With a parent
  // rect of (-50, -50, 100, 100), anchors from 0 to 1, a size delta of (-20, -20) and a centred
  // pivot, the size is 80 by 80, the pivot point (0, 0) and rect_ starts at (-40, -40). rect_ is
  // relative to the rect's own pivot.
  auto compute = [&](Vec2& pivotPoint) {
    Vec2 a0{parentRect.x + rt.anchorMin_.x * parentSize.x, parentRect.y + rt.anchorMin_.y * parentSize.y};
    Vec2 a1{parentRect.x + rt.anchorMax_.x * parentSize.x, parentRect.y + rt.anchorMax_.y * parentSize.y};
    Vec2 size = (a1 - a0) + rt.sizeDelta_;
    pivotPoint = Vec2{a0.x + (a1.x - a0.x) * rt.pivot_.x, a0.y + (a1.y - a0.y) * rt.pivot_.y} + rt.anchoredPosition_;
    rt.rect_ = Rect(-rt.pivot_.x * size.x, -rt.pivot_.y * size.y, size.x, size.y);
  };
  Vec2 pivotPoint;
  if (ContentSizeFitter* fitter = EnabledComponent<ContentSizeFitter>(o)) {
    sawFitter = true;
    LayoutGroupLogic::Fit(*fitter, rt, parentSize, 0);
    compute(pivotPoint);  // the width is known now; heights may depend on it
    LayoutGroupLogic::Fit(*fitter, rt, parentSize, 1);
  }
  compute(pivotPoint);

  Vec3 local = t.localPosition();
  // Written only when it differs, keeping the local z. It must precede the TRS below, which reads
  // the position back.
  if (local.x != pivotPoint.x || local.y != pivotPoint.y) t.SetLocalPosition({pivotPoint.x, pivotPoint.y, local.z});
  rt.written_ = pivotPoint;
  rt.laidOut_ = true;
  rt.canvas_ = &canvas;
  rt.world_ = parentWorld * Mat4::TRS(t.localPosition(), t.localRotation(), t.localScale());

  // Runs before the children are visited, so whatever it sets on them is used in this same pass.
  if (LayoutGroup* g = EnabledComponent<LayoutGroup>(o)) LayoutGroupLogic::Arrange(*g, rt);
  for (Transform* c : t.children())
    if (RectTransform* crt = c->gameObject().GetComponent<RectTransform>())
      LayoutNode(*crt, rt.rect_, canvas, rt.world_, sawFitter);
}

// ---- drawing ------------------------------------------------------------------------------

void UISystem::SortRootCanvases() {
  roots_.clear();
  for (Canvas* c : canvases_)
    if (c->isRoot_ && c->isActiveAndEnabled()) roots_.push_back(c);
  // The enable order is unique, so the order is total: a plain sort is stable here and,
  // unlike stable_sort, needs no scratch buffer.
  std::sort(roots_.begin(), roots_.end(), [](const Canvas* a, const Canvas* b) {
    bool wa = a->renderMode == Canvas::RenderMode::WorldSpace, wb = b->renderMode == Canvas::RenderMode::WorldSpace;
    if (wa != wb) return wa;  // world-space first: bars pinned in the world stay under the HUD and popups
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->order_ < b->order_;
  });
}

// World-space canvases sort first, but the cover rectangles are gathered before any of them is
// drawn, because PlaceWorldCanvas reads both lists.
void UISystem::BuildDrawList() {
  draw_.clear();
  SortRootCanvases();
  // The covers' rectangles, as laid out (screen pixels: covers sit on screen-space canvases).
  coverRects_.clear();
  clearRects_.clear();
  for (WorldUICover* cover : covers_) {
    if (!cover->isActiveAndEnabled()) continue;
    RectTransform* rt = cover->GetComponent<RectTransform>();
    if (!rt || !rt->laidOut_ || !rt->canvas_ || rt->canvas_->renderMode == Canvas::RenderMode::WorldSpace) continue;
    // The cover's own rectangle and every drawn rectangle below it (a panel whose items
    // reach past its own rectangle covers them too).
    Vec2 mn{}, mx{};
    bool any = false;
    CoverBounds(*rt, true, any, mn, mx);
    if (any) (cover->kind == WorldUICover::Kind::Hide ? coverRects_ : clearRects_).push_back(Rect::MinMax(mn, mx));
  }
  // The main camera is looked up at most once per build, and only if a world-space canvas drew
  // something. The flag also remembers that none was found.
  const Camera* camera = nullptr;
  bool cameraLooked = false;
  for (Canvas* c : roots_) {
    RectTransform* rt = c->GetComponent<RectTransform>();
    if (!rt) continue;
    const bool world = c->renderMode == Canvas::RenderMode::WorldSpace;
    const size_t first = draw_.size();
    DrawNode(*rt, *c, 1, world);
    if (!world || draw_.size() == first) continue;
    if (!cameraLooked) {
      camera = Camera::Main(game_);
      cameraLooked = true;
    }
    PlaceWorldCanvas(*c, first, camera);
  }
  drawStale_ = false;
}

// Grows the bounds over a cover's subtree. The cover itself counts even without a graphic (own is
// true); a descendant counts only with an enabled graphic, though its children are visited either
// way.
void UISystem::CoverBounds(RectTransform& rt, bool own, bool& any, Vec2& mn, Vec2& mx) {
  GameObject& o = rt.gameObject();
  if (!o.IsAlive() || !o.activeInHierarchy() || !rt.laidOut_) return;
  bool drawn = own;
  if (!drawn)
    o.ForEachComponent<Graphic>([&](Graphic& g) { drawn = drawn || g.enabled(); });
  if (drawn) {
    const Rect& r = rt.rect_;
    // All four corners are needed, since a rotated rect can have its extremes at any of them. The
    // first corner replaces the zero bounds instead of being merged with them.
    for (Vec2 c : {r.min(), r.max(), Vec2{r.xMin(), r.yMax()}, Vec2{r.xMax(), r.yMin()}}) {
      Vec3 p = rt.world_.MultiplyPoint({c.x, c.y, 0});
      mn = any ? Vec2{std::min(mn.x, p.x), std::min(mn.y, p.y)} : Vec2{p.x, p.y};
      mx = any ? Vec2{std::max(mx.x, p.x), std::max(mx.y, p.y)} : Vec2{p.x, p.y};
      any = true;
    }
  }
  for (Transform* c : o.transform().children())
    if (RectTransform* crt = c->gameObject().GetComponent<RectTransform>()) CoverBounds(*crt, false, any, mn, mx);
}

namespace {

// A point behind the camera projects mirrored through the screen's centre; mirrored back, a
// label behind the camera keeps its upright shape (for its edge marker).
Vec2 UILabelProject(const Camera& camera, Vec3 world, Vec2 screen, bool& inFront) {
  Vec3 p = camera.WorldToScreenPoint(world, screen);
  inFront = p.z > 0;
  // Both axes are flipped: on a screen 800 wide, a point projected to x = 600 from behind comes
  // back as 200.
  return inFront ? Vec2{p.x, p.y} : Vec2{screen.x - p.x, screen.y - p.y};
}

}  // namespace

// The canvas's items must be the last ones in draw_, starting at first, with at least one present.
// That lets a hidden label be removed by cutting the list back to first.
void UISystem::PlaceWorldCanvas(Canvas& canvas, size_t first, const Camera* camera) {
  // Reset up front, so a canvas that ends up hidden or without a camera does not keep last time's
  // placement.
  canvas.placement_ = WorldLabelPlacement{};
  if (!camera) return;  // nothing to project with: the renderer draws nothing of it either
  const Vec2 screen = screenSize();
  bool inFront = true;
  Vec2 mn = UILabelProject(*camera, draw_[first].corners[0], screen, inFront), mx = mn;
  for (size_t i = first; i < draw_.size(); ++i) {
    for (const Vec3& corner : draw_[i].corners) {
      Vec2 q = UILabelProject(*camera, corner, screen, inFront);
      mn = {std::min(mn.x, q.x), std::min(mn.y, q.y)};
      mx = {std::max(mx.x, q.x), std::max(mx.y, q.y)};
    }
  }
  Vec3 anchor = camera->WorldToScreenPoint(canvas.transform().position(), screen);
  WorldLabelPlacementInput in;
  in.anchor = {anchor.x, anchor.y};
  // The canvas's own position decides whether the label is in front, not its corners, which may
  // lie on both sides of the camera.
  in.inFront = anchor.z > 0;
  in.bounds = Rect::MinMax(mn, mx);
  in.screen = Rect(0, 0, screen.x, screen.y);
  in.safeArea = SafeArea();
  in.mode = canvas.keepOnScreen;
  // On a 1920 by 1080 screen the marker is 75.6 pixels and its margin 52.92.
  in.markerSize = 0.07f * std::min(screen.x, screen.y);
  in.markerMargin = 0.7f * in.markerSize;  // the renderer's backdrop and arrow (UiOverlay.cpp)
  in.keepClear = clearRects_.data();
  in.keepClearCount = static_cast<int>(clearRects_.size());
  const WorldLabelPlacement placed = PlaceWorldLabel(in);
  // Behind the camera only an edge marker shows (a free label there would come out mirrored).
  bool keep = placed.kind == WorldLabelPlacement::Kind::EdgeMarker ||
              (in.inFront && placed.kind != WorldLabelPlacement::Kind::Hidden);
  if (keep && !coverRects_.empty()) {
    Vec2 a = placed.Apply(in.bounds.min()), b = placed.Apply(in.bounds.max());
    if (placed.kind == WorldLabelPlacement::Kind::EdgeMarker) {
      // The marker's backdrop and arrow reach a little past the scaled label.
      const float pad = in.markerMargin;
      a = a - Vec2{pad, pad};
      b = b + Vec2{pad, pad};
    }
    // Strict comparisons: a label that merely touches a cover's edge stays.
    for (const Rect& r : coverRects_)
      if (a.x < r.xMax() && r.xMin() < b.x && a.y < r.yMax() && r.yMin() < b.y) keep = false;
  }
  if (!keep) {
    draw_.resize(first);
    return;
  }
  canvas.placement_ = placed;
}

// Applies the placement stored by the last list build, so a point on the canvas lands where its
// moved or scaled label is drawn.
bool UISystem::PlaceWorldPoint(const Canvas& canvas, Vec3 world, Vec2& out) const {
  Camera* camera = Camera::Main(game_);
  if (!camera) return false;
  bool inFront = true;
  out = canvas.placement_.Apply(UILabelProject(*camera, world, screenSize(), inFront));
  return true;
}

// Adds a node's graphics before its children's, so children are drawn over their parent and later
// siblings over earlier ones. The root canvas is passed down unchanged, so items under a nested
// canvas carry the root.
void UISystem::DrawNode(RectTransform& rt, Canvas& canvas, float alpha, bool worldSpace) {
  GameObject& o = rt.gameObject();
  if (!o.IsAlive() || !o.activeInHierarchy()) return;
  o.ForEachComponent<CanvasGroup>([&](CanvasGroup& g) {
    if (!g.enabled()) return;
    // Group alphas multiply down the tree: 0.5 inside 0.5 gives 0.25, while a group that ignores
    // its parents restarts at its own 0.5.
    alpha = g.ignoreParentGroups ? g.alpha : alpha * g.alpha;
  });
  o.ForEachComponent<Graphic>([&](Graphic& graphic) {
    Graphic* g = &graphic;
    if (!g->enabled()) return;
    UIDrawItem item;
    item.graphic = g;
    item.canvas = &canvas;
    item.world = rt.world_;
    item.rect = rt.rect_;
    const Rect& r = rt.rect_;
    item.corners[0] = rt.world_.MultiplyPoint({r.xMin(), r.yMin(), 0});
    item.corners[1] = rt.world_.MultiplyPoint({r.xMin(), r.yMax(), 0});
    item.corners[2] = rt.world_.MultiplyPoint({r.xMax(), r.yMax(), 0});
    item.corners[3] = rt.world_.MultiplyPoint({r.xMax(), r.yMin(), 0});
    // An axis-aligned box around the corners. For overlay canvases these are screen pixels, which
    // Raycast relies on; world-space items keep world units.
    Vec2 mn{item.corners[0].x, item.corners[0].y}, mx = mn;
    for (const Vec3& p : item.corners) {
      mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
      mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
    }
    item.screenBounds = Rect::MinMax(mn, mx);
    item.color = Multiply(g->color, g->tint());
    item.color.a *= alpha;
    item.worldSpace = worldSpace;
    draw_.push_back(item);
  });
  for (Transform* c : o.transform().children())
    if (RectTransform* crt = c->gameObject().GetComponent<RectTransform>()) DrawNode(*crt, canvas, alpha, worldSpace);
}

const std::vector<UIDrawItem>& UISystem::DrawList() {
  // The layout goes first because it can mark the list stale. The returned reference shows new
  // contents after the next rebuild.
  UpdateLayout();
  if (drawStale_) BuildDrawList();
  return draw_;
}

// ---- hit testing --------------------------------------------------------------------------

bool UISystem::BlocksRaycasts(const GameObject& o) const {
  for (const Transform* t = &o.transform(); t; t = t->parent()) {
    // The first enabled group that decides (refuses, or ignores the groups above) wins.
    int verdict = -1;
    // The visitor cannot stop early, so a verdict already reached makes it ignore the remaining
    // groups. -1 means undecided, and the search moves to the parent; with no verdict at all, rays
    // are blocked.
    t->gameObject().ForEachComponent<CanvasGroup>([&](CanvasGroup& g) {
      if (verdict >= 0 || !g.enabled()) return;
      if (!g.blocksRaycasts)
        verdict = 0;
      else if (g.ignoreParentGroups)
        verdict = 1;
    });
    if (verdict >= 0) return verdict == 1;
  }
  return true;
}

// Walks the list backwards to meet the topmost graphic first. A hit is tested against the bounding
// box, so a rotated graphic also reacts in its box's corners. World-space items are never hit.
Graphic* UISystem::Raycast(Vec2 p) {
  const std::vector<UIDrawItem>& items = DrawList();
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (it->worldSpace) continue;
    Graphic* g = const_cast<Graphic*>(it->graphic);
    if (!g->IsAlive() || !g->raycastTarget || !g->isActiveAndEnabled()) continue;
    if (!it->screenBounds.Contains(p)) continue;
    if (!BlocksRaycasts(g->gameObject())) continue;
    return g;
  }
  return nullptr;
}

// Only the topmost graphic is considered: a panel without a button above it in the hierarchy
// shields the buttons it covers, and so does a button that is not interactable.
Button* UISystem::ButtonAt(Vec2 p) {
  Graphic* g = Raycast(p);
  if (!g) return nullptr;
  Button* b = g->gameObject().GetComponentInParent<Button>();
  return b && b->IsInteractable() ? b : nullptr;
}

bool UISystem::WorldToScreenPoint(Vec3 world, Vec2& out) const {
  Camera* cam = Camera::Main(game_);
  if (!cam) return false;
  Vec3 s = cam->WorldToScreenPoint(world, screenSize());
  out = {s.x, s.y};
  return true;
}

// A margin of 2.5 percent of the shorter side: 1920 by 1080 gives 27 pixels, leaving 1866 by 1026.
Rect UISystem::SafeAreaOf(Vec2 size) {
  const float margin = 0.025f * std::min(size.x, size.y);
  return Rect(margin, margin, std::max(0.0f, size.x - 2 * margin), std::max(0.0f, size.y - 2 * margin));
}

Rect UISystem::SafeArea() const { return SafeAreaOf(screenSize()); }

// ---- frame hooks --------------------------------------------------------------------------

void UISystem::AfterUpdate(Game& game) {
  Input& input = Input::Of(game);
  if (input.touchCount() == 0 && presses_.empty() && buttons_.empty()) return;
  for (const Touch& t : input.touches()) {
    switch (t.phase) {
      case TouchPhase::Began:
        // A finger that starts off any button is stored with an empty handle, so sliding onto a
        // button and lifting there does not click it.
        presses_[t.fingerId] = Handle<Button>(ButtonAt(t.position));
        break;
      case TouchPhase::Ended: {
        auto it = presses_.find(t.fingerId);
        if (it == presses_.end()) break;
        Button* b = it->second.get();
        // Erased before Click, so no iterator into presses_ is held while the click's code runs.
        presses_.erase(it);
        if (b && b->IsInteractable() && ButtonAt(t.position) == b) b->Click();
        break;
      }
      case TouchPhase::Canceled:
        presses_.erase(t.fingerId);
        break;
      default:
        break;
    }
  }
  // Touches that vanished without an end (a new game state, a cancelled feed) press nothing.
  std::erase_if(presses_, [&](const auto& p) { return input.FindTouch(p.first) == nullptr; });

  // Hover is a mouse thing: a finger lifted off the glass hovers nothing.
  const bool mouseOnly = input.touchCount() == 0 || (input.touchCount() == 1 && input.FindTouch(Input::kMouseFingerId));
  Button* hovered = input.mousePresent() && mouseOnly ? ButtonAt(input.pointerPosition()) : nullptr;
  for (Button* b : buttons_) {
    bool pressed = false;
    for (const auto& [finger, press] : presses_) {
      if (press.get() != b) continue;
      const Touch* t = input.FindTouch(finger);
      // A button looks pressed only while a finger that started on it is still over it; dragging
      // off releases the look, and dragging back restores it.
      pressed = pressed || (t && ButtonAt(t->position) == b);
    }
    b->SetVisualState(b == hovered, pressed);
  }
}

// NoticeChanges does not compare graphic colours, group alphas or the camera, so the draw list is
// renewed every frame even when the layout has not changed.
void UISystem::AfterLateUpdate(Game& game) {
  UpdateLayout();
  if (drawListEachFrame_) {
    BuildDrawList();
  } else {
    drawStale_ = true;  // the next DrawList() builds it from this frame's state
  }
}

}  // namespace isle
