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

namespace {

void LabelSlideOff(const WorldLabelPlacementInput& in, WorldLabelPlacement& out);

}  // namespace

WorldLabelPlacement PlaceWorldLabel(const WorldLabelPlacementInput& in) {
  WorldLabelPlacement out = LabelPlace(in);
  out.bounds = Rect::MinMax(out.Apply(in.bounds.min()), out.Apply(in.bounds.max()));
  if (in.mode != WorldLabelMode::Free && out.kind != WorldLabelPlacement::Kind::Hidden && in.keepClearCount > 0)
    LabelSlideOff(in, out);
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

namespace {

// Moves the placed label off the keep-clear rectangles it lies on, by the shortest move that
// keeps it inside the safe area (a marker only along its edge); a few steps, as sliding off one
// panel may land on the next. Left where it is when no move fits (it is then drawn under it).
void LabelSlideOff(const WorldLabelPlacementInput& in, WorldLabelPlacement& out) {
  const bool marker = out.kind == WorldLabelPlacement::Kind::EdgeMarker;
  const float pad = marker ? in.markerMargin : 0;
  const Rect& safe = in.safeArea;
  auto padded = [&](const Rect& b) { return Rect(b.x - pad, b.y - pad, b.width + 2 * pad, b.height + 2 * pad); };
  auto inside = [&](const Rect& b) {
    return b.xMin() >= safe.xMin() - 0.01f && b.xMax() <= safe.xMax() + 0.01f && b.yMin() >= safe.yMin() - 0.01f &&
           b.yMax() <= safe.yMax() + 0.01f;
  };
  const Rect start = padded(out.bounds);
  const bool onSide = std::abs(start.xMin() - safe.xMin()) < 0.5f || std::abs(start.xMax() - safe.xMax()) < 0.5f;
  const bool onEnd = std::abs(start.yMin() - safe.yMin()) < 0.5f || std::abs(start.yMax() - safe.yMax()) < 0.5f;
  for (int step = 0; step < 4; ++step) {
    const Rect b = padded(out.bounds);
    const Rect* hit = nullptr;
    for (int i = 0; i < in.keepClearCount && !hit; ++i)
      if (LabelOverlaps(b, in.keepClear[i])) hit = &in.keepClear[i];
    if (!hit) break;
    const Vec2 moves[4] = {{hit->xMin() - b.xMax(), 0}, {hit->xMax() - b.xMin(), 0}, {0, hit->yMin() - b.yMax()},
                           {0, hit->yMax() - b.yMin()}};
    const Vec2* best = nullptr;
    float bestLength = 0;
    for (int i = 0; i < 4; ++i) {
      const bool horizontal = i < 2;
      if (marker && ((horizontal && onSide && !onEnd) || (!horizontal && onEnd && !onSide))) continue;
      const Rect moved(b.x + moves[i].x, b.y + moves[i].y, b.width, b.height);
      const float length = std::abs(moves[i].x) + std::abs(moves[i].y);
      if (!inside(moved) || (best && length >= bestLength)) continue;
      best = &moves[i];
      bestLength = length;
    }
    if (!best) break;
    out.offset = out.offset + *best;
    out.bounds = Rect(out.bounds.x + best->x, out.bounds.y + best->y, out.bounds.width, out.bounds.height);
  }
  if (out.kind == WorldLabelPlacement::Kind::AsProjected && !(out.offset == Vec2{}))
    out.kind = WorldLabelPlacement::Kind::Clamped;
  if (marker && in.inFront) {
    const Vec2 towards = in.anchor - out.bounds.center();
    if (std::abs(towards.x) > 1e-4f || std::abs(towards.y) > 1e-4f) out.arrowAngle = std::atan2(towards.y, towards.x);
  }
}

}  // namespace

}  // namespace isle
