/*
 * Holds a UI object's placement values and converts between them, the Transform and world space.
 * Setters store a value and mark the layout dirty; geometry queries call UpdateLayout() first and
 * then read the stored results. `written_` links both sides: a difference between it and the
 * Transform's local position is a move the anchored position has not yet absorbed.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/Game.h"
#include "platform/ui/UIHost.h"

namespace isle {

void RectTransform::MarkDirty() const { UIHost::Of(gameObject().game()).MarkLayoutDirty(); }

Vec2 RectTransform::anchoredPosition() const {
  // Before the first layout `written_` holds no real position to compare with. Later, if the
  // layout wrote x = 100 and a tween moved it to 110, the result is 10 more than the stored value.
  if (!laidOut_) return anchoredPosition_;
  Vec3 p = const_cast<RectTransform*>(this)->transform().localPosition();
  return anchoredPosition_ + (Vec2{p.x, p.y} - written_);
}

void RectTransform::SetAnchorMin(Vec2 v) { anchorMin_ = v; MarkDirty(); }
void RectTransform::SetAnchorMax(Vec2 v) { anchorMax_ = v; MarkDirty(); }
void RectTransform::SetAnchors(Vec2 mn, Vec2 mx) { anchorMin_ = mn; anchorMax_ = mx; MarkDirty(); }
void RectTransform::SetPivot(Vec2 v) { pivot_ = v; MarkDirty(); }
void RectTransform::SetSizeDelta(Vec2 v) { sizeDelta_ = v; MarkDirty(); }

void RectTransform::SetAnchoredPosition(Vec2 v) {
  // Fold a pending Transform move first, so that it does not add onto the new value.
  if (laidOut_) {
    Vec3 p = transform().localPosition();
    written_ = {p.x, p.y};
  }
  anchoredPosition_ = v;
  MarkDirty();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  Transform* parent = transform().parent();
  RectTransform* pr = parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
  Vec2 parentSize = pr ? pr->rect().size() : Vec2{};
  // Removes the part the anchors supply: a size of 250 with anchors 0 to 0.5 in a parent 400 wide
  // stores 50. Without a parent rectangle the size is stored as it is.
  if (axis == 0)
    sizeDelta_.x = size - (anchorMax_.x - anchorMin_.x) * parentSize.x;
  else
    sizeDelta_.y = size - (anchorMax_.y - anchorMin_.y) * parentSize.y;
  MarkDirty();
}

void RectTransform::SetFixed(Vec2 anchorAndPivot, Vec2 size, Vec2 position) {
  anchorMin_ = anchorMax_ = pivot_ = anchorAndPivot;
  sizeDelta_ = size;
  // Called last because it also discards a pending Transform move and marks the layout dirty for
  // the fields set directly above.
  SetAnchoredPosition(position);
}

void RectTransform::SetStretch() {
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  sizeDelta_ = {};
  SetAnchoredPosition({});
}

Rect RectTransform::rect() const {
  UIHost::Of(gameObject().game()).UpdateLayout();
  return rect_;
}

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
  UIHost::Of(gameObject().game()).UpdateLayout();
  const Rect r = rect_;
  out[0] = world_.MultiplyPoint({r.xMin(), r.yMin(), 0});
  out[1] = world_.MultiplyPoint({r.xMin(), r.yMax(), 0});
  out[2] = world_.MultiplyPoint({r.xMax(), r.yMax(), 0});
  out[3] = world_.MultiplyPoint({r.xMax(), r.yMin(), 0});
}

Rect RectTransform::worldRect() const {
  Vec3 c[4];
  GetWorldCorners(c);
  // Checks all four corners, since rotation or a negative scale can put any of them at an extreme.
  Vec2 mn{c[0].x, c[0].y}, mx = mn;
  for (const Vec3& p : c) {
    mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
    mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
  }
  return Rect::MinMax(mn, mx);
}

void RectTransform::SetWorldPosition(Vec3 world) {
  // The parent's transform and the local position must be current before the two are compared.
  UIHost::Of(gameObject().game()).UpdateLayout();
  Transform* parent = transform().parent();
  Vec3 local = parent ? parent->InverseTransformPoint(world) : world;
  Vec3 now = transform().localPosition();
  Vec2 delta{local.x - now.x, local.y - now.y};
  // The getter includes a pending move and the setter then absorbs it, so it counts once. Only x
  // and y change.
  SetAnchoredPosition(anchoredPosition() + delta);
}

// Registration lasts from Awake to OnDestroy; disabling only marks the layout dirty and keeps the
// object registered.
void RectTransform::Awake() { UIHost::Of(game()).AddRect(*this); }
void RectTransform::OnEnable() { MarkDirty(); }
void RectTransform::OnDisable() { MarkDirty(); }
void RectTransform::OnDestroy() { UIHost::Of(game()).RemoveRect(*this); }

}  // namespace isle
