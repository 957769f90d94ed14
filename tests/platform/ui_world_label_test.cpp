/*
 * Checks PlaceWorldLabel, which decides from a label's projected rectangle whether it stays put,
 * is pushed inside the safe area, shrinks to a marker on its edge or is hidden. LabelAt builds the
 * input for an anchor and a mode, the placement comes back with a kind, an offset and a scale, and
 * Placed applies it to the input's bounds so that ExpectInside can check the resulting rectangle.
 * Clamp hides a label wholly off the screen, ClampOrMarker turns it into a marker, and Free leaves
 * it where it is. Coordinates are pixels with y growing upwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/math/Angles.h"
#include "platform/ui/WorldLabelPlacement.h"

namespace isle {
namespace {

// A 720 x 1280 screen with a 16-pixel margin, and a 100 x 40 label centred on its point.
constexpr Rect kScreen{0, 0, 720, 1280};
// Width and height lose the margin twice: 720 - 32 = 688 and 1280 - 32 = 1248, so the edges lie at
// 16 and 704 across and at 16 and 1264 up.
constexpr Rect kSafe{16, 16, 688, 1248};
constexpr Vec2 kLabel{100, 40};

WorldLabelPlacementInput LabelAt(Vec2 anchor, WorldLabelMode mode, bool inFront = true) {
  WorldLabelPlacementInput in;
  in.anchor = anchor;
  in.inFront = inFront;
  in.bounds = Rect(anchor.x - kLabel.x / 2, anchor.y - kLabel.y / 2, kLabel.x, kLabel.y);
  in.screen = kScreen;
  in.safeArea = kSafe;
  in.mode = mode;
  in.markerSize = 48;
  return in;
}

// Maps two opposite corners through the placement. With a positive scale the lower corner stays
// the lower one, so MinMax gets them in order.
Rect Placed(const WorldLabelPlacementInput& in, const WorldLabelPlacement& p) {
  Vec2 a = p.Apply(in.bounds.min()), b = p.Apply(in.bounds.max());
  return Rect::MinMax(a, b);
}

void ExpectInside(const Rect& r, const Rect& area) {
  EXPECT_GE(r.xMin(), area.xMin() - 1e-3f);
  EXPECT_GE(r.yMin(), area.yMin() - 1e-3f);
  EXPECT_LE(r.xMax(), area.xMax() + 1e-3f);
  EXPECT_LE(r.yMax(), area.yMax() + 1e-3f);
}

struct EdgeCase {
  const char* where;
  Vec2 anchor;
  Vec2 move;  // what brings the label just inside the safe area
};

// Each move follows from the label's half size of 50 x 20. At the left edge xMin is 10 - 50 = -40
// and must become 16, which takes 56; at the top edge yMax is 1275 + 20 = 1295 and must become
// 1264, which takes -31.
const EdgeCase kEdgeCases[] = {
    {"left edge", {10, 640}, {56, 0}},
    {"right edge", {715, 640}, {-61, 0}},
    {"bottom edge", {360, 5}, {0, 31}},
    {"top edge", {360, 1275}, {0, -31}},
    {"bottom-left corner", {5, 5}, {61, 31}},
    {"bottom-right corner", {715, 5}, {-61, 31}},
    {"top-left corner", {5, 1275}, {61, -31}},
    {"top-right corner", {715, 1275}, {-61, -31}},
};

TEST(WorldLabelPlacement, ALabelAtEachEdgeAndCornerIsPushedJustInsideTheSafeArea) {
  for (WorldLabelMode mode : {WorldLabelMode::Clamp, WorldLabelMode::ClampOrMarker}) {
    for (const EdgeCase& c : kEdgeCases) {
      SCOPED_TRACE(std::string(c.where) + (mode == WorldLabelMode::Clamp ? ", clamp" : ", clamp or marker"));
      WorldLabelPlacementInput in = LabelAt(c.anchor, mode);
      WorldLabelPlacement p = PlaceWorldLabel(in);
      EXPECT_EQ(p.kind, WorldLabelPlacement::Kind::Clamped);
      EXPECT_NEAR(p.offset.x, c.move.x, 1e-3f);
      EXPECT_NEAR(p.offset.y, c.move.y, 1e-3f);
      EXPECT_EQ(p.scale, 1);
      ExpectInside(Placed(in, p), kSafe);
    }
  }
}

TEST(WorldLabelPlacement, ALabelWhollyInsideStaysWhereItIsProjectedAndAFreeOneIsNeverMoved) {
  WorldLabelPlacement inside = PlaceWorldLabel(LabelAt({360, 640}, WorldLabelMode::ClampOrMarker));
  EXPECT_EQ(inside.kind, WorldLabelPlacement::Kind::AsProjected);
  EXPECT_EQ(inside.offset, Vec2{});
  for (Vec2 anchor : {Vec2{5, 640}, Vec2{2000, 640}, Vec2{360, 640}}) {
    // The anchor at 360 stands for a point behind the camera, which Free ignores just as it
    // ignores the screen's edges.
    WorldLabelPlacement free = PlaceWorldLabel(LabelAt(anchor, WorldLabelMode::Free, anchor.x != 360));
    EXPECT_EQ(free.kind, WorldLabelPlacement::Kind::AsProjected);
    EXPECT_EQ(free.offset, Vec2{});
    EXPECT_EQ(free.scale, 1);
  }
}

TEST(WorldLabelPlacement, ALabelTooBigForTheSafeAreaShowsItsLeftAndTopEdges) {
  WorldLabelPlacementInput in = LabelAt({360, 640}, WorldLabelMode::Clamp);
  // 900 x 1500 can't fit into 688 x 1248, so one edge per axis wins. The label moves by 16 + 100 =
  // 116 across and by 1264 - 1400 = -136 up.
  in.bounds = Rect(-100, -100, 900, 1500);
  Rect r = Placed(in, PlaceWorldLabel(in));
  EXPECT_NEAR(r.xMin(), kSafe.xMin(), 1e-3f);
  EXPECT_NEAR(r.yMax(), kSafe.yMax(), 1e-3f);
}

TEST(WorldLabelPlacement, ClampedLabelsVanishBehindTheCameraOrWhollyOffTheScreen) {
  EXPECT_EQ(PlaceWorldLabel(LabelAt({360, 640}, WorldLabelMode::Clamp, false)).kind,
            WorldLabelPlacement::Kind::Hidden);
  EXPECT_EQ(PlaceWorldLabel(LabelAt({900, 640}, WorldLabelMode::Clamp)).kind, WorldLabelPlacement::Kind::Hidden);
  // Partly on the screen although its point is off: pushed in whole.
  WorldLabelPlacementInput partly = LabelAt({740, 640}, WorldLabelMode::Clamp);
  EXPECT_EQ(PlaceWorldLabel(partly).kind, WorldLabelPlacement::Kind::Clamped);
  ExpectInside(Placed(partly, PlaceWorldLabel(partly)), kSafe);
}

struct MarkerCase {
  const char* where;
  Vec2 anchor;
  bool inFront;
  Vec2 centre;        // where the marker's centre lands
  float arrowDegrees; // where its arrow points (0 = right, 90 = up)
};

// The marker is the label at 48 / 100 of its size (48 x 19.2), on the safe area's edge.
const MarkerCase kMarkerCases[] = {
    {"off the right", {900, 640}, true, {680, 640}, 0},
    {"off the left", {-300, 640}, true, {40, 640}, 180},
    {"off the top", {360, 1600}, true, {360, 1254.4f}, 90},
    {"off the bottom", {360, -50}, true, {360, 25.6f}, -90},
    {"behind, projected high: it is below", {360, 1000}, false, {360, 25.6f}, -90},
    {"behind, projected right: it is to the left", {600, 640}, false, {40, 640}, 180},
    {"straight behind: down", {360, 640}, false, {360, 25.6f}, -90},
};

TEST(WorldLabelPlacement, APointOffTheScreenOrBehindTheCameraGetsAnEdgeMarkerPointingAtIt) {
  for (const MarkerCase& c : kMarkerCases) {
    SCOPED_TRACE(c.where);
    WorldLabelPlacementInput in = LabelAt(c.anchor, WorldLabelMode::ClampOrMarker, c.inFront);
    WorldLabelPlacement p = PlaceWorldLabel(in);
    ASSERT_EQ(p.kind, WorldLabelPlacement::Kind::EdgeMarker);
    EXPECT_NEAR(p.scale, 0.48f, 1e-4f);
    Rect r = Placed(in, p);
    EXPECT_NEAR(r.center().x, c.centre.x, 1e-2f);
    EXPECT_NEAR(r.center().y, c.centre.y, 1e-2f);
    EXPECT_NEAR(r.width, 48, 1e-3f);
    ExpectInside(r, kSafe);
    // The remainder folds whole turns away, so -180 and 180 degrees count as the same direction.
    float diff = std::remainder(p.arrowAngle * kRadToDeg - c.arrowDegrees, 360.0f);
    EXPECT_NEAR(diff, 0, 1e-3f);
  }
}

TEST(WorldLabelPlacement, AMarkerTowardsACornerStaysInsideAndPointsAlongTheLineToThePoint) {
  for (Vec2 anchor : {Vec2{2000, 3000}, Vec2{-900, -40}, Vec2{730, -2000}, Vec2{-5, 1300}}) {
    WorldLabelPlacementInput in = LabelAt(anchor, WorldLabelMode::ClampOrMarker);
    WorldLabelPlacement p = PlaceWorldLabel(in);
    ASSERT_EQ(p.kind, WorldLabelPlacement::Kind::EdgeMarker);
    Rect r = Placed(in, p);
    ExpectInside(r, kSafe);
    // On the safe area's edge: one side touches it.
    float gap = std::min({r.xMin() - kSafe.xMin(), kSafe.xMax() - r.xMax(), r.yMin() - kSafe.yMin(),
                          kSafe.yMax() - r.yMax()});
    EXPECT_NEAR(gap, 0, 1e-2f);
    // The arrow's direction is taken from the marker's own final centre, not from the screen's.
    Vec2 towards = anchor - r.center();
    float expected = std::atan2(towards.y, towards.x);
    EXPECT_NEAR(std::remainder(p.arrowAngle - expected, 2 * kPi), 0, 1e-3f);
  }
}

// A HUD like the game's: a tools column on the left under the top, counters on the right.
constexpr Rect kHud[] = {{16, 800, 126, 340}, {520, 830, 185, 300}};

// Strict comparisons let a rectangle touch a panel's border without overlapping it, as one slid
// just clear of a panel may do.
bool OverlapsHud(const Rect& r) {
  for (const Rect& h : kHud)
    if (r.xMin() < h.xMax() && h.xMin() < r.xMax() && r.yMin() < h.yMax() && h.yMin() < r.yMax()) return true;
  return false;
}

TEST(WorldLabelPlacement, LabelsAndMarkersSlideOffTheHudPanelsAlongTheEdgeInsteadOfHidingUnderThem) {
  struct Case {
    const char* what;
    Vec2 anchor;
    WorldLabelMode mode;
    WorldLabelPlacement::Kind kind;
  } cases[] = {
      {"marker off the left, level with the tools", {-400, 1300}, WorldLabelMode::ClampOrMarker,
       WorldLabelPlacement::Kind::EdgeMarker},
      {"marker off the right, level with the counters", {1400, 1400}, WorldLabelMode::ClampOrMarker,
       WorldLabelPlacement::Kind::EdgeMarker},
      {"label pushed in at the left, onto the tools", {5, 950}, WorldLabelMode::Clamp,
       WorldLabelPlacement::Kind::Clamped},
      {"label under the counters, whole on the screen", {600, 1000}, WorldLabelMode::ClampOrMarker,
       WorldLabelPlacement::Kind::Clamped},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorldLabelPlacementInput in = LabelAt(c.anchor, c.mode);
    in.markerMargin = 10;
    WorldLabelPlacement without = PlaceWorldLabel(in);
    EXPECT_TRUE(OverlapsHud(without.bounds)) << "the case is one that lands on the HUD";
    in.keepClear = kHud;
    in.keepClearCount = 2;
    WorldLabelPlacement p = PlaceWorldLabel(in);
    // The last case lies inside the safe area and would stay as projected without the panels;
    // sliding off them makes it Clamped.
    EXPECT_EQ(p.kind, c.kind);
    // A marker must keep its 10-pixel margin free of panels and inside the safe area too; a label
    // is checked by its bare bounds.
    Rect padded = p.bounds;
    if (p.kind == WorldLabelPlacement::Kind::EdgeMarker)
      padded = Rect(padded.x - 10, padded.y - 10, padded.width + 20, padded.height + 20);
    EXPECT_FALSE(OverlapsHud(padded));
    ExpectInside(padded, kSafe);
    if (p.kind == WorldLabelPlacement::Kind::EdgeMarker) {
      EXPECT_NEAR(p.bounds.center().x, without.bounds.center().x, 1e-3f) << "along its edge only";
      Vec2 towards = c.anchor - p.bounds.center();
      EXPECT_NEAR(std::remainder(p.arrowAngle - std::atan2(towards.y, towards.x), 2 * kPi), 0, 1e-3f)
          << "still pointing at the point from where it now is";
    }
  }
}

TEST(WorldLabelPlacement, FreeLabelsPassUnderTheHud) {
  // The label covers 30 to 130 across and 980 to 1020 up, wholly within the tools column, and
  // still isn't moved.
  WorldLabelPlacementInput in = LabelAt({80, 1000}, WorldLabelMode::Free);
  in.keepClear = kHud;
  in.keepClearCount = 2;
  WorldLabelPlacement p = PlaceWorldLabel(in);
  EXPECT_EQ(p.kind, WorldLabelPlacement::Kind::AsProjected);
  EXPECT_EQ(p.offset, Vec2{});
}

}  // namespace
}  // namespace isle
