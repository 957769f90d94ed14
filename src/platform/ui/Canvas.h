// The root of a UI tree (`Canvas`), its scaling to the screen (`CanvasScaler`) and groups that
// fade and disable whole subtrees (`CanvasGroup`).
//
// A screen-space canvas is a root object; the layout sizes it to the screen divided by its
// scale factor and writes the scale into its Transform (centre of the screen, scale s), so the
// world position of everything under it is screen pixels (origin bottom-left, y up). A
// world-space canvas is placed by its Transform like any 3D object and keeps its own size; it
// is laid out and drawn but not hit-tested by touches. A canvas nested under another canvas
// is laid out as an ordinary element of the outer one.
//
// Draw order: world-space canvases first (the bars and tabs pinned to world objects lie under
// the whole screen interface), then screen-space canvases; within each kind by ascending
// `sortingOrder` (ties in the order they were enabled), and within a canvas in hierarchy order
// (parent before children, siblings in order). What is drawn last is top-most and is hit first.
#pragma once

#include "platform/core/Component.h"
#include "platform/data/Record.h"
#include "platform/ui/Rect.h"
#include "platform/ui/WorldLabelPlacement.h"

namespace isle {

class Canvas : public Component {
 public:
  enum class RenderMode { ScreenSpaceOverlay = 0, WorldSpace = 2 };

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  /// Higher draws on top (screen-space canvases).
  int sortingOrder = 0;
  /// Glyph pixels per canvas unit for world-space canvases (their drawn size is unknown here).
  float worldPixelsPerUnit = 1;
  /// World-space canvases: how the label keeps to the screen (see WorldLabelPlacement.h).
  WorldLabelMode keepOnScreen = WorldLabelMode::Free;

  static void Describe(FieldList<Canvas>& f) {
    f.Add("renderMode", &Canvas::renderMode)
        .Add("sortingOrder", &Canvas::sortingOrder)
        .Add("worldPixelsPerUnit", &Canvas::worldPixelsPerUnit)
        .Add("keepOnScreen", &Canvas::keepOnScreen);
  }

  /// Screen pixels per canvas unit (1 for world-space canvases), as of the last layout.
  float scaleFactor() const { return scaleFactor_; }
  bool isRootCanvas() const { return isRoot_; }
  /// Glyph pixels per canvas unit: the scale factor, or `worldPixelsPerUnit` in world space.
  float pixelsPerUnit() const { return renderMode == RenderMode::WorldSpace ? worldPixelsPerUnit : scaleFactor_; }
  /// World-space root canvases: where the last draw list put the label on the screen.
  const WorldLabelPlacement& placement() const { return placement_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class UISystem;
  float scaleFactor_ = 1;
  WorldLabelPlacement placement_;
  bool isRoot_ = true;
  int order_ = 0;  // enable order, breaks sortingOrder ties
};

/// How a canvas follows the screen size.
///
/// ScaleWithScreenSize, with the screen w × h and the reference resolution W × H, by
/// `screenMatchMode`:
///   MatchWidthOrHeight  scale = exp(lerp(ln(w / W), ln(h / H), match))
///       a geometric blend: match 0 follows the width, 1 the height, 0.5 the average in log
///       space (so a screen twice as wide and half as tall keeps scale 1 at 0.5);
///   Expand              scale = min(w / W, h / H)
///       the side that is shorter against the reference decides, so the canvas is at least
///       W × H units and a layout made for W × H shows whole in any window: a landscape
///       window of a portrait layout keeps its full height and gains width;
///   Shrink              scale = max(w / W, h / H) (the canvas at most W × H units).
/// ConstantPixelSize: scale = scaleFactor.
class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
  enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  /// Canvas units of the layout the screens are designed at (portrait phone).
  Vec2 referenceResolution{720, 1280};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  /// MatchWidthOrHeight: 0 = match the width, 1 = match the height.
  float matchWidthOrHeight = 0;
  /// Used with ConstantPixelSize.
  float scaleFactor = 1;

  static void Describe(FieldList<CanvasScaler>& f) {
    f.Add("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Add("referenceResolution", &CanvasScaler::referenceResolution)
        .Add("screenMatchMode", &CanvasScaler::screenMatchMode)
        .Add("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Add("scaleFactor", &CanvasScaler::scaleFactor);
  }

  float ScaleFor(Vec2 screen) const;
  static float ScaleWithScreenSize(Vec2 screen, Vec2 reference, float match);
  static float ScaleWithScreenSize(Vec2 screen, Vec2 reference, ScreenMatchMode mode, float match);
};

/// Alpha multiplied down the subtree, and whether its elements react to and catch touches.
/// `interactable` false turns buttons below off (they still catch touches while
/// `blocksRaycasts`); `blocksRaycasts` false lets touches pass through to what lies beneath.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  /// Stops the effect of groups above this one.
  bool ignoreParentGroups = false;

  static void Describe(FieldList<CanvasGroup>& f) {
    f.Add("alpha", &CanvasGroup::alpha)
        .Add("interactable", &CanvasGroup::interactable)
        .Add("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Add("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
  }
};

/// A screen-space element the world-space canvases keep away from, by `kind`:
///   Hide       (a popup, a window) nothing of the world-space canvases is drawn under it: a
///              world label whose placed bounds meet this object's rectangle is left out of
///              the frame whole, so it neither shows through a see-through panel nor runs
///              across it;
///   KeepClear  (a HUD panel at the screen's edge) labels that keep to the screen, and their
///              edge markers, slide off it (WorldLabelPlacement.h); free labels still pass
///              under it.
class WorldUICover : public Component {
 public:
  enum class Kind { Hide = 0, KeepClear = 1 };
  Kind kind = Kind::Hide;

  static void Describe(FieldList<WorldUICover>& f) { f.Add("kind", &WorldUICover::kind); }
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace isle
