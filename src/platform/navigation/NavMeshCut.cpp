/*
 * Mirrors one component's box into the mesh world as a queued cut. State changes go through
 * PushTo, which adds the cut on first use and afterwards updates its box and its on/off state,
 * while RefreshIfMoved catches moves of the object by comparing transform versions. The obstacle
 * id is meaningful only together with `owner_`, the mesh that issued it, so each use checks that
 * pair first. The mesh itself changes only when the queued cuts are applied.
 */
#include "platform/navigation/NavMeshCut.h"

#include <algorithm>

#include "platform/core/Game.h"
#include "platform/navigation/NavigationGraph.h"
#include "platform/navigation/NavigationHost.h"

namespace isle {

Vec3 NavMeshCut::WorldCentre() const {
  const Transform& t = transform();
  // The rotation turns the offset with the object; its scale is not applied.
  return t.position() + t.rotation() * center_;
}

float NavMeshCut::Yaw() const { return transform().eulerAngles().y; }

// Registers with the host, so the cut is known even when there is no graph yet to push to.
void NavMeshCut::Awake() { NavigationHost::Of(game()).Add(*this); }

void NavMeshCut::Push() {
  // Without a graph nothing is queued. The fields keep the state for a later PushTo.
  if (NavigationGraph* g = NavigationGraph::Of(game())) PushTo(*g);
}

void NavMeshCut::PushTo(NavigationGraph& graph) {
  NavMeshWorld& w = graph.world();
  bool on = isActiveAndEnabled();
  // An id issued by another mesh means nothing in this one, so the box is added again.
  if (!obstacle_ || owner_ != &w) {
    if (!on) return;  // a cut that was never on needs no obstacle yet
    obstacle_ = w.AddBoxCut(WorldCentre(), HalfExtents(), Yaw());
    owner_ = &w;
  } else {
    // While off, the box is not updated. Switching on comes through here again and sends the
    // current box, so moves made in between are not lost.
    if (on) w.SetCutBox(obstacle_, WorldCentre(), HalfExtents(), Yaw());
    if (w.IsCutEnabled(obstacle_) != on) w.SetCutEnabled(obstacle_, on);
  }
  // Records which transform the queued box was computed from, for RefreshIfMoved.
  pushedVersion_ = transform().worldVersion();
}

void NavMeshCut::RefreshIfMoved(NavigationGraph& graph) {
  if (!isActiveAndEnabled()) return;
  if (!obstacle_ || owner_ != &graph.world()) {
    PushTo(graph);
    return;
  }
  // SetCutBox marks a cut as changed even for equal values, so without this test a resting object
  // would have its tiles rebuilt at every refresh.
  if (transform().worldVersion() == pushedVersion_) return;
  graph.world().SetCutBox(obstacle_, WorldCentre(), HalfExtents(), Yaw());
  pushedVersion_ = transform().worldVersion();
}

void NavMeshCut::OnEnable() { Push(); }

void NavMeshCut::OnDisable() {
  NavigationGraph* g = NavigationGraph::Of(game());
  // Switches the cut off directly and keeps the record, so that enabling again reuses the same id.
  if (g && obstacle_ && owner_ == &g->world() && g->world().IsCutEnabled(obstacle_))
    g->world().SetCutEnabled(obstacle_, false);
}

void NavMeshCut::OnDestroy() {
  NavigationGraph* g = NavigationGraph::Of(game());
  // Removal is queued as well: the hole closes when cuts are next applied.
  if (g && obstacle_ && owner_ == &g->world()) g->world().RemoveCut(obstacle_);
  obstacle_ = {};
  owner_ = nullptr;
}

void NavMeshCut::SetCenter(Vec3 center) {
  if (center_ == center) return;
  center_ = center;
  Push();
}

void NavMeshCut::SetSize(float width, float depth, float height) {
  // Clamped before the comparison, so asking for -1 when the width is already 0 counts as no
  // change.
  width = std::max(0.0f, width);
  depth = std::max(0.0f, depth);
  height = std::max(0.0f, height);
  if (width == width_ && depth == depth_ && height == height_) return;
  width_ = width;
  depth_ = depth;
  height_ = height;
  Push();
}

}  // namespace isle
