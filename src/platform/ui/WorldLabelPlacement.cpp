#include "platform/ui/WorldLabelPlacement.h"

#include <algorithm>
#include <cmath>

namespace isle {

namespace {

bool LabelOverlaps(const Rect& a, const Rect& b) {
  return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

float AxisMove(float lo, float hi, float areaLo, float areaHi) {
  if (hi - lo > areaHi - areaLo) return areaLo - lo;  // too long: the start edge shows
  if (lo < areaLo) return areaLo - lo;
  if (hi > areaHi) return areaHi - hi;
  return 0;
}

}  // namespace

Vec2 ClampIntoArea(const Rect& bounds, const Rect& area) {
  Vec2 move{AxisMove(bounds.xMin(), bounds.xMax(), area.xMin(), area.xMax()), 0};
  // Too tall: the top edge shows (a label reads from its top).
  if (bounds.height > area.height)
    move.y = area.yMax() - bounds.yMax();
  else
    move.y = AxisMove(bounds.yMin(), bounds.yMax(), area.yMin(), area.yMax());
  return move;
}

namespace {

WorldLabelPlacement LabelPlace(const WorldLabelPlacementInput& in);

}  // namespace

WorldLabelPlacement PlaceWorldLabel(const WorldLabelPlacementInput& in) {
  WorldLabelPlacement out = LabelPlace(in);
  out.bounds = Rect::MinMax(out.Apply(in.bounds.min()), out.Apply(in.bounds.max()));
  return out;
}

namespace {

WorldLabelPlacement LabelPlace(const WorldLabelPlacementInput& in) {
  WorldLabelPlacement out;
  out.origin = in.bounds.center();
  if (in.mode == WorldLabelMode::Free) return out;

  const bool pointOnScreen = in.inFront && in.screen.Contains(in.anchor);
  const bool clamp = in.mode == WorldLabelMode::Clamp ? in.inFront && LabelOverlaps(in.bounds, in.screen)
                                                       : pointOnScreen;
  if (clamp) {
    out.offset = ClampIntoArea(in.bounds, in.safeArea);
    out.kind = out.offset == Vec2{} ? WorldLabelPlacement::Kind::AsProjected : WorldLabelPlacement::Kind::Clamped;
    return out;
  }
  if (in.mode == WorldLabelMode::Clamp) {
    out.kind = WorldLabelPlacement::Kind::Hidden;
    return out;
  }

  // An edge marker: the label scaled down, on the safe area's edge where the line from the
  // area's centre towards the point leaves it. A point behind the camera projects mirrored, so
  // its direction is the other way; one straight behind points down, towards the viewer.
  const Vec2 centre = in.safeArea.center();
  Vec2 dir = in.inFront ? in.anchor - centre : centre - in.anchor;
  if (std::abs(dir.x) < 1e-4f && std::abs(dir.y) < 1e-4f) dir = {0, -1};
  const float longer = std::max(in.bounds.width, in.bounds.height);
  out.scale = longer > 0 ? std::min(1.0f, in.markerSize / longer) : 1;
  const float hw = std::max(0.0f, in.safeArea.width * 0.5f - in.bounds.width * out.scale * 0.5f - in.markerMargin);
  const float hh = std::max(0.0f, in.safeArea.height * 0.5f - in.bounds.height * out.scale * 0.5f - in.markerMargin);
  const float tx = std::abs(dir.x) > 1e-6f ? hw / std::abs(dir.x) : 1e30f;
  const float ty = std::abs(dir.y) > 1e-6f ? hh / std::abs(dir.y) : 1e30f;
  const float t = std::min(tx, ty);
  out.offset = centre + dir * t - out.origin;
  out.arrowAngle = std::atan2(dir.y, dir.x);
  out.kind = WorldLabelPlacement::Kind::EdgeMarker;
  return out;
}

}  // namespace

}  // namespace isle
