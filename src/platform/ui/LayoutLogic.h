// Internal to the UI room: the size and placement rules of layout groups and fitters, run by
// UISystem's layout pass.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace isle {

class LayoutGroupLogic {
 public:
  /// Minimum, preferred and flexible size of an element along axis 0 (x) or 1 (y).
  static LayoutSizes ElementSizes(RectTransform& rt, int axis);
  /// The group's own sizes from its children (padding included).
  static LayoutSizes GroupSizes(LayoutGroup& group, RectTransform& rt, int axis);
  /// Sets the driven anchors, positions and sizes of the group's children from the group's
  /// current rectangle (widths first, then heights).
  static void Arrange(LayoutGroup& group, RectTransform& rt);
  /// Applies a ContentSizeFitter along one axis (before the object's rectangle is computed).
  static void Fit(ContentSizeFitter& fitter, RectTransform& rt, Vec2 parentSize, int axis);

 private:
  static LayoutSizes ChildSizes(RectTransform& child, int axis, bool control, bool expand);
  static void ArrangeAxis(LayoutGroup& group, RectTransform& rt, int axis);
  static float CurrentSize(const RectTransform& rt, int axis);
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
};

/// The object's first enabled component of type T, or null (layout skips disabled ones).
template <class T>
T* EnabledComponent(const GameObject& o) {
  T* found = nullptr;
  o.ForEachComponent<T>([&](T& c) {
    if (!found && c.enabled()) found = &c;
  });
  return found;
}

}  // namespace isle
