/*
 * Measures UI elements and places the children of layout groups, one axis at a time. ElementSizes
 * and GroupSizes call each other through ChildSizes, so sizes are gathered up through nested
 * groups. Arrange then writes anchors, sizes and positions straight into the children's fields,
 * bypassing the setters and so not marking the layout dirty from within. Widths must be settled
 * before heights, because a wrapped text's height depends on its width.
 */
#include "platform/ui/LayoutLogic.h"

#include <algorithm>

#include "platform/ui/Graphic.h"

namespace isle {
namespace {

float At(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
void SetAt(Vec2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

bool Control(const LayoutGroup& g, int axis) { return axis == 0 ? g.childControlWidth : g.childControlHeight; }
bool Expand(const LayoutGroup& g, int axis) { return axis == 0 ? g.childForceExpandWidth : g.childForceExpandHeight; }
float Padding(const LayoutGroup& g, int axis) {
  return static_cast<float>(axis == 0 ? g.padding.horizontal() : g.padding.vertical());
}
// 0 = start (left / top), 0.5 middle, 1 end (right / bottom).
float Alignment(const LayoutGroup& g, int axis) {
  // The anchor value is read as a 3x3 grid in row order: 5 gives column 2 and row 1, so 1 across
  // and 0.5 down.
  int a = static_cast<int>(g.childAlignment);
  return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}
// True when the axis crosses the group's direction, such as x for a column.
bool AlongOtherAxis(const LayoutGroup& g, int axis) { return g.isVertical() != (axis == 1); }

// Visits the children a group lays out, in order: alive, active, with a RectTransform and not
// marked to ignore layout. A visitor rather than a list, so a layout pass allocates nothing.
template <class Fn>
void ForEachLaidOutChild(RectTransform& rt, Fn&& fn) {
  for (Transform* t : rt.transform().children()) {
    GameObject& o = t->gameObject();
    if (!o.IsAlive() || !o.activeSelf()) continue;
    RectTransform* c = o.GetComponent<RectTransform>();
    if (!c) continue;
    if (LayoutElement* e = EnabledComponent<LayoutElement>(o); e && e->ignoreLayout) continue;
    fn(*c);
  }
}

}  // namespace

// With coinciding anchors the size delta is the whole size, so a value written earlier in this
// pass counts at once. Stretched anchors need the parent's size too, so the last computed
// rectangle is used.
float LayoutGroupLogic::CurrentSize(const RectTransform& rt, int axis) {
  if (At(rt.anchorMin_, axis) == At(rt.anchorMax_, axis)) return At(rt.sizeDelta_, axis);
  return axis == 0 ? rt.rect_.width : rt.rect_.height;
}

LayoutSizes LayoutGroupLogic::ElementSizes(RectTransform& rt, int axis) {
  LayoutSizes s;
  GameObject& o = rt.gameObject();
  // A group takes precedence over a Text on the same object. LayoutElement values then override
  // either one, field by field.
  if (LayoutGroup* g = EnabledComponent<LayoutGroup>(o)) {
    s = GroupSizes(*g, rt, axis);
  } else if (Text* t = EnabledComponent<Text>(o)) {
    s.preferred = axis == 0 ? t->preferredWidth() : t->PreferredHeightAt(CurrentSize(rt, 0));
  }
  if (LayoutElement* e = EnabledComponent<LayoutElement>(o)) {
    float mn = axis == 0 ? e->minWidth : e->minHeight;
    float pr = axis == 0 ? e->preferredWidth : e->preferredHeight;
    float fl = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
    if (mn >= 0) s.min = mn;
    if (pr >= 0) s.preferred = pr;
    if (fl >= 0) s.flexible = fl;
  }
  // Applied after the overrides, so a hint with minimum 50 and preferred 30 yields 50 for both.
  s.preferred = std::max(s.preferred, s.min);
  return s;
}

LayoutSizes LayoutGroupLogic::ChildSizes(RectTransform& child, int axis, bool control, bool expand) {
  LayoutSizes s;
  if (!control) {
    // An uncontrolled child's own size is both minimum and preferred, and its LayoutElement sizes
    // are not consulted.
    s.min = s.preferred = CurrentSize(child, axis);
  } else {
    s = ElementSizes(child, axis);
  }
  if (expand) s.flexible = std::max(s.flexible, 1.0f);
  return s;
}

LayoutSizes LayoutGroupLogic::GroupSizes(LayoutGroup& g, RectTransform& rt, int axis) {
  const float pad = Padding(g, axis);
  const bool other = AlongOtherAxis(g, axis);
  LayoutSizes total{pad, pad, 0};
  bool any = false;
  ForEachLaidOutChild(rt, [&](RectTransform& c) {
    any = true;
    LayoutSizes s = ChildSizes(c, axis, Control(g, axis), Expand(g, axis));
    // Across the group the largest child decides; along it the children add up.
    if (other) {
      total.min = std::max(total.min, s.min + pad);
      total.preferred = std::max(total.preferred, s.preferred + pad);
      total.flexible = std::max(total.flexible, s.flexible);
    } else {
      total.min += s.min + g.spacing;
      total.preferred += s.preferred + g.spacing;
      total.flexible += s.flexible;
    }
  });
  // Each child added one spacing, but gaps lie only between children. Three children of 20 with
  // spacing 5 and padding 10 give 85, then 80. An empty group stays at its padding.
  if (!other && any) {
    total.min -= g.spacing;
    total.preferred -= g.spacing;
  }
  total.preferred = std::max(total.preferred, total.min);
  return total;
}

void LayoutGroupLogic::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
  SetAt(child.anchorMin_, axis, axis == 0 ? 0.0f : 1.0f);
  SetAt(child.anchorMax_, axis, axis == 0 ? 0.0f : 1.0f);
  SetAt(child.sizeDelta_, axis, size);
  const float p = At(child.pivot_, axis);
  // `pos` is measured inward from the left or top edge. As y points up, the vertical anchor is 1
  // and offsets are negative: pos 10, size 40, pivot 0.5 gives x = 30 but y = -30.
  SetAt(child.anchoredPosition_, axis, axis == 0 ? pos + size * p : -pos - size * (1 - p));
  // A driven child's position is the group's: a pending Transform move is dropped.
  Vec3 local = child.transform().localPosition();
  child.written_ = {local.x, local.y};
}

void LayoutGroupLogic::ArrangeAxis(LayoutGroup& g, RectTransform& rt, int axis) {
  const float size = axis == 0 ? rt.rect_.width : rt.rect_.height;
  const float pad = Padding(g, axis);
  const float innerSize = size - pad;
  const float startPad = static_cast<float>(axis == 0 ? g.padding.left : g.padding.top);
  const float align = Alignment(g, axis);
  const bool control = Control(g, axis), expand = Expand(g, axis);
  // Shares leftover space by alignment. With size 200, padding 10 on both sides, 100 required and
  // middle alignment, the start is 10 + 80 * 0.5 = 50.
  auto startOffset = [&](float requiredWithoutPadding) {
    return startPad + (size - (requiredWithoutPadding + pad)) * align;
  };

  if (AlongOtherAxis(g, axis)) {
    ForEachLaidOutChild(rt, [&](RectTransform& c) {
      LayoutSizes s = ChildSizes(c, axis, control, expand);
      // Clamp to [min, max] where min wins over a smaller max.
      const float most = s.flexible > 0 ? size : s.preferred;
      float required = innerSize < s.min ? s.min : innerSize > most ? most : innerSize;
      float start = startOffset(required);
      if (control) {
        SetChildAlongAxis(c, axis, start, required);
      } else {
        float own = CurrentSize(c, axis);
        // The child keeps its size and is aligned inside the space reserved for it.
        SetChildAlongAxis(c, axis, start + (required - own) * align, own);
      }
    });
    return;
  }

  LayoutSizes total = GroupSizes(g, rt, axis);
  float pos = startPad;
  float flexMultiplier = 0;
  const float surplus = size - total.preferred;
  if (surplus > 0) {
    // The totals include padding, which startOffset adds again, hence the subtraction. Otherwise
    // the surplus is split: 100 spare units over a flexible total of 2 add 50 per unit.
    if (total.flexible == 0)
      pos = startOffset(total.preferred - pad);
    else
      flexMultiplier = surplus / total.flexible;
  }
  float minMaxLerp = 0;
  // Short space moves every child equally far from minimum to preferred: size 150 between totals
  // 100 and 200 gives 0.5. Below the minimum total it stays 0 and the children overflow. Equal
  // totals skip the division.
  if (total.min != total.preferred) minMaxLerp = std::clamp((size - total.min) / (total.preferred - total.min), 0.0f, 1.0f);
  ForEachLaidOutChild(rt, [&](RectTransform& c) {
    LayoutSizes s = ChildSizes(c, axis, control, expand);
    float childSize = s.min + (s.preferred - s.min) * minMaxLerp + s.flexible * flexMultiplier;
    if (control) {
      SetChildAlongAxis(c, axis, pos, childSize);
    } else {
      // A slot can be wider than an uncontrolled child through forced expansion. A child of 50 in
      // a slot of 80 moves by 15 when centred, and `pos` still advances by the whole slot.
      float own = CurrentSize(c, axis);
      SetChildAlongAxis(c, axis, pos + (childSize - own) * align, own);
    }
    pos += childSize + g.spacing;
  });
}

void LayoutGroupLogic::Arrange(LayoutGroup& g, RectTransform& rt) {
  bool any = false;
  ForEachLaidOutChild(rt, [&](RectTransform&) { any = true; });
  if (!any) return;
  // This pass collapses each child's horizontal anchors, so the vertical pass measures text at the
  // width just assigned.
  ArrangeAxis(g, rt, 0);
  ArrangeAxis(g, rt, 1);
}

void LayoutGroupLogic::Fit(ContentSizeFitter& f, RectTransform& rt, Vec2 parentSize, int axis) {
  auto mode = axis == 0 ? f.horizontalFit : f.verticalFit;
  if (mode == ContentSizeFitter::FitMode::Unconstrained) return;
  LayoutSizes s = ElementSizes(rt, axis);
  float want = mode == ContentSizeFitter::FitMode::MinSize ? s.min : s.preferred;
  // The anchors already contribute this much size. Wanting 120 while stretched over a parent of
  // 300 stores -180.
  float stretch = (At(rt.anchorMax_, axis) - At(rt.anchorMin_, axis)) * At(parentSize, axis);
  SetAt(rt.sizeDelta_, axis, want - stretch);
}
}  // namespace isle
