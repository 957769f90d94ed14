// The rectangle of a UI object: where it sits in its parent's rectangle (anchors, pivot,
// anchored position, size delta), carried by every UI object next to its ordinary Transform.
//
// Model. With the parent's rectangle P (canvas units):
//   anchor corners   a0 = P.min + anchorMin * P.size,  a1 = P.min + anchorMax * P.size
//   size             (a1 - a0) + sizeDelta
//   pivot point      lerp(a0, a1, pivot) + anchoredPosition   (in the parent's space)
//   own rectangle    min = -pivot * size, size              (relative to the pivot point)
// The layout writes the pivot point into the Transform's local x and y (z is kept), so world
// positions of UI objects are screen pixels on a screen-space canvas (the canvas object's
// transform carries the canvas scale). Moving the Transform directly (a tween, SetPosition) is
// folded back into `anchoredPosition` at the next layout, so both ways of moving agree.
//
// Layout is deferred: setters mark the UI dirty and the rectangles are recomputed once late in
// the frame, or at once when a query (`rect()`, `worldRect()`, hit tests) needs them.
// Transform-side changes (re-parenting, moves, activation, sibling order) are noticed too.
#pragma once

#include "platform/core/Component.h"
#include "platform/data/Record.h"
#include "platform/math/Quat.h"
#include "platform/ui/Rect.h"

namespace isle {

class Canvas;
class Text;
class UISystem;

class RectTransform : public Component {
 public:
  static void Describe(FieldList<RectTransform>& f) {
    f.Add("anchorMin", &RectTransform::anchorMin_)
        .Add("anchorMax", &RectTransform::anchorMax_)
        .Add("pivot", &RectTransform::pivot_)
        .Add("anchoredPosition", &RectTransform::anchoredPosition_)
        .Add("sizeDelta", &RectTransform::sizeDelta_);
  }

  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 anchoredPosition() const;
  Vec2 sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vec2 v);
  void SetAnchorMax(Vec2 v);
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 v);
  void SetAnchoredPosition(Vec2 v);
  void SetSizeDelta(Vec2 v);
  /// Sets the size along one axis (0 x, 1 y) to `size` with the current anchors.
  void SetSizeWithCurrentAnchors(int axis, float size);
  /// Anchors and pivot at one point, with a fixed size (a common shape for popups and icons).
  void SetFixed(Vec2 anchorAndPivot, Vec2 size, Vec2 position = {});
  /// Anchors at the parent's corners, no offsets: fills the parent.
  void SetStretch();

  /// The object's rectangle relative to its pivot point, canvas units (laid out first if needed).
  Rect rect() const;
  /// Bounding rectangle of the four world corners: screen pixels on a screen-space canvas.
  Rect worldRect() const;
  /// World corners: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vec3 out[4]) const;
  /// Moves the object so that its pivot lands on the world point (screen pixels on a
  /// screen-space canvas), keeping its anchors.
  void SetWorldPosition(Vec3 world);
  /// The canvas this object is laid out in (null when none, or before the first layout).
  Canvas* canvas() const { return canvas_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class UISystem;
  friend class LayoutGroupLogic;
  void MarkDirty() const;

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 anchoredPosition_{};
  Vec2 sizeDelta_{100, 100};

  // Results of the last layout.
  Rect rect_{-50, -50, 100, 100};
  Mat4 world_;
  Canvas* canvas_ = nullptr;
  bool laidOut_ = false;
  Vec2 written_{};  // the local x, y the layout wrote into the Transform
  uint64_t seenVersion_ = 0;
  const void* seenParent_ = nullptr;
  int seenSibling_ = -1;
  bool seenActive_ = false;
  // The object's Text as last looked up, valid while the hierarchy stamp is `textVersion_`.
  Text* text_ = nullptr;
  uint64_t textVersion_ = 0;
};

}  // namespace isle
