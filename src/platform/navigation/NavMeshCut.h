// A box-shaped hole in the scene's navigation mesh (a building footprint). The box stands at
// the object's world position plus `center` turned by the object's rotation (not scaled),
// turned about +y by the object's yaw, `width` along the object's x, `depth` along its z and
// `height` vertically (metres). The cut is on while the component is enabled and its object
// active.
//
// Changes are queued, never applied at once: switching on or off, resizing, moving the object.
// `NavigationGraph::ApplyPendingCuts` applies everything queued together (the game's obstacle
// queue calls it once a frame when asked to). A cut made before the graph exists is handed to
// the graph when it is created.
#pragma once

#include "platform/core/Component.h"
#include "platform/data/Record.h"
#include "platform/navigation/NavMeshWorld.h"

namespace isle {

class NavigationGraph;

class NavMeshCut : public Component {
 public:
  Vec3 center() const { return center_; }
  float width() const { return width_; }
  float depth() const { return depth_; }
  float height() const { return height_; }
  void SetCenter(Vec3 center);
  /// Width (local x), depth (local z) and height, metres; negative values become 0.
  void SetSize(float width, float depth, float height);

  /// World centre, half extents and yaw of the box as it stands now.
  Vec3 WorldCentre() const;
  Vec3 HalfExtents() const { return {width_ * 0.5f, height_ * 0.5f, depth_ * 0.5f}; }
  float Yaw() const;

  static void Describe(FieldList<NavMeshCut>& f) {
    f.Add("center", &NavMeshCut::center_)
        .Add("width", &NavMeshCut::width_)
        .Add("depth", &NavMeshCut::depth_)
        .Add("height", &NavMeshCut::height_);
  }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // ---- used by the graph ----
  /// Queues this cut's current state into `graph`'s mesh (adding it there first if needed).
  void PushTo(NavigationGraph& graph);
  /// Queues a box change when the object moved since the last push.
  void RefreshIfMoved(NavigationGraph& graph);
  ObstacleId obstacle() const { return obstacle_; }

 private:
  void Push();

  Vec3 center_{};
  float width_ = 1, depth_ = 1, height_ = 1;
  ObstacleId obstacle_;
  const NavMeshWorld* owner_ = nullptr;  // the mesh `obstacle_` belongs to
  uint64_t pushedVersion_ = 0;
};

}  // namespace isle
