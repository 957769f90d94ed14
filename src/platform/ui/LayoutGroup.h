// Automatic layout: groups that size and place their children in a row or a column
// (`HorizontalLayoutGroup`, `VerticalLayoutGroup`), per-element size hints (`LayoutElement`)
// and `ContentSizeFitter`, which sizes an object to its content.
//
// Each element has, per axis, a minimum, a preferred and a flexible size: from a
// LayoutElement's values where set (>= 0), otherwise from its content (a Text's preferred
// size; a layout group's padding + children + spacing), otherwise 0. A group lays its active
// children out along its axis from the padding inward:
//   - with `childControl…` the group sets the child's size: between the sum of minimum and
//     preferred sizes when space is short, the preferred sizes plus a share of the surplus by
//     flexible size when there is more (`childForceExpand…` counts every child as flexible 1);
//     without it the child keeps its own size and only its position is set;
//   - space no child takes is distributed by `childAlignment`;
//   - across the axis each child gets the inner size (expanding or flexible) or its preferred
//     size within it, placed by `childAlignment`.
// The group drives its children's anchors (top-left), anchored positions and, when it
// controls them, sizes; values set on driven children are overwritten at the next layout.
//
// These are level data: after changing their fields at run time, call
// `UISystem::MarkLayoutDirty()`.
#pragma once

#include "platform/core/Component.h"
#include "platform/data/Record.h"
#include "platform/ui/TextShaper.h"

namespace isle {

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
  static void Describe(FieldList<RectOffset>& f) {
    f.Add("left", &RectOffset::left).Add("right", &RectOffset::right).Add("top", &RectOffset::top)
        .Add("bottom", &RectOffset::bottom);
  }
};

class LayoutGroup : public Component {
 public:
  RectOffset padding;
  /// Canvas units between neighbouring children.
  float spacing = 0;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;

  static void Describe(FieldList<LayoutGroup>& f) {
    f.Add("padding", &LayoutGroup::padding)
        .Add("spacing", &LayoutGroup::spacing)
        .Add("childAlignment", &LayoutGroup::childAlignment)
        .Add("childControlWidth", &LayoutGroup::childControlWidth)
        .Add("childControlHeight", &LayoutGroup::childControlHeight)
        .Add("childForceExpandWidth", &LayoutGroup::childForceExpandWidth)
        .Add("childForceExpandHeight", &LayoutGroup::childForceExpandHeight);
  }

  /// True for a column (children top to bottom), false for a row (left to right).
  virtual bool isVertical() const = 0;

  void OnEnable() override;
  void OnDisable() override;
};

class HorizontalLayoutGroup : public LayoutGroup {
 public:
  bool isVertical() const override { return false; }
};

class VerticalLayoutGroup : public LayoutGroup {
 public:
  bool isVertical() const override { return true; }
};

class LayoutElement : public Component {
 public:
  /// Leave this object out of its parent group's layout.
  bool ignoreLayout = false;
  /// Canvas units; negative = not set.
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  /// Relative share of surplus space; negative = not set.
  float flexibleWidth = -1, flexibleHeight = -1;

  static void Describe(FieldList<LayoutElement>& f) {
    f.Add("ignoreLayout", &LayoutElement::ignoreLayout)
        .Add("minWidth", &LayoutElement::minWidth)
        .Add("minHeight", &LayoutElement::minHeight)
        .Add("preferredWidth", &LayoutElement::preferredWidth)
        .Add("preferredHeight", &LayoutElement::preferredHeight)
        .Add("flexibleWidth", &LayoutElement::flexibleWidth)
        .Add("flexibleHeight", &LayoutElement::flexibleHeight);
  }
};

class ContentSizeFitter : public Component {
 public:
  enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  static void Describe(FieldList<ContentSizeFitter>& f) {
    f.Add("horizontalFit", &ContentSizeFitter::horizontalFit)
        .Add("verticalFit", &ContentSizeFitter::verticalFit);
  }
};

/// Minimum, preferred and flexible size of an element along one axis.
struct LayoutSizes {
  float min = 0, preferred = 0, flexible = 0;
};

}  // namespace isle
