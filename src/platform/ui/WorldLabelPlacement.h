// Where a label pinned to a world point goes on the screen: left where it is projected, pushed
// whole into the safe area of the screen, or, when its point is off the screen or behind the
// camera, shown as a small marker on the safe area's edge with an arrow towards the point.
//
// Panels the screen interface keeps at the edges (a HUD's columns) can be named as places to
// keep clear: a label kept on the screen, or its marker, slides off them rather than hiding
// under them (a marker along the edge it sits on).
//
// A pure function of screen geometry (pixels, origin bottom-left, y up, or any other unit
// used consistently), so it is tested on its own and shared by the world-space canvases and
// the popups pinned to world points.
#pragma once

#include "platform/ui/Rect.h"

namespace isle {

/// How a label pinned to a world point keeps to the screen.
enum class WorldLabelMode {
  /// Drawn where it is projected, cut off by the screen's edges (bars over characters).
  Free = 0,
  /// Pushed whole into the safe area while any of it would be on the screen; hidden when its
  /// point is behind the camera or the label lies wholly off the screen.
  Clamp = 1,
  /// Pushed whole into the safe area while its point is on the screen; otherwise (off the
  /// screen or behind the camera) a small marker on the safe area's edge, pointing to it.
  ClampOrMarker = 2,
};

struct WorldLabelPlacement {
  enum class Kind { Hidden, AsProjected, Clamped, EdgeMarker };
  Kind kind = Kind::AsProjected;
  /// Maps a projected point p of the label to `origin + offset + (p - origin) * scale`.
  Vec2 origin{};
  Vec2 offset{};
  float scale = 1;
  /// EdgeMarker: the direction from the marker to the label's point, radians (0 = +x, counter-
  /// clockwise, y up).
  float arrowAngle = 0;
  /// The label's bounds after the move (screen units).
  Rect bounds{};

  Vec2 Apply(Vec2 p) const { return origin + offset + (p - origin) * scale; }
};

struct WorldLabelPlacementInput {
  /// The label's world point projected to the screen.
  Vec2 anchor{};
  /// Whether that point lies in front of the camera (a point behind it projects mirrored
  /// through the screen's centre).
  bool inFront = true;
  /// The projected bounds of the whole label.
  Rect bounds{};
  /// The screen, and the part of it labels are kept inside.
  Rect screen{};
  Rect safeArea{};
  WorldLabelMode mode = WorldLabelMode::Free;
  /// The marker's size along its longer side (the label is scaled down to it, never up).
  float markerSize = 48;
  /// Room kept free around a marker inside the safe area (its backdrop and arrow).
  float markerMargin = 0;
  /// Rectangles labels that keep to the screen slide off (not owned; may be null with 0).
  const Rect* keepClear = nullptr;
  int keepClearCount = 0;
};

WorldLabelPlacement PlaceWorldLabel(const WorldLabelPlacementInput& in);

/// The smallest move that brings `bounds` inside `area` (a side that does not fit is aligned
/// to the area's left or top edge).
Vec2 ClampIntoArea(const Rect& bounds, const Rect& area);

}  // namespace isle
