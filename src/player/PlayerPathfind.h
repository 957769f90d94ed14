// A path-following agent that never leaves the navigation graph. Every frame, once the crowd
// has moved it, the agent's position is clamped to the nearest point of the graph (measured in
// the XZ plane); when that moves it, the part of the agent's planar velocity that pointed off
// the graph is removed and local avoidance is told there is a wall.
#pragma once

#include "platform/core/Game.h"
#include "platform/navigation/NavAgents.h"

namespace isle {

/// Class-wide state of `PlayerPathfind`, kept in `game.Statics<PlayerPathfindStatics>()`.
struct PlayerPathfindStatics {
  /// The nearest-node constraint shared by every agent of the class, created on first use
  /// from the default constraint (and reconfigured per query).
  std::optional<NearestNodeConstraint> cachedNNConstraint;
};

class PlayerPathfind : public PathAgent {
 public:
  /// Below this squared planar distance (m²) a position counts as on the graph.
  static constexpr float kOnGraphSqrDistance = 1e-6f;
  /// Half size of the box in which the nearest graph point is searched (metres).
  static constexpr float kSearchHalfSize = 8;

  bool constrainInsideGraph = true;
  /// The tags and graphs the agent may walk (bit masks, as for a path search).
  uint32_t traversableTags = ~0u;
  uint32_t graphMask = ~0u;

  static void Describe(FieldList<PlayerPathfind>& f) {
    PathAgent::Describe(f);
    f.Add("constrainInsideGraph", &PlayerPathfind::constrainInsideGraph)
        .Add("traversableTags", &PlayerPathfind::traversableTags)
        .Add("graphMask", &PlayerPathfind::graphMask);
  }

  struct Clamped {
    Vec3 position;
    bool positionChanged = false;
  };

  /// The nearest graph point to `position` (unchanged, not flagged, when it is on the graph,
  /// when the constraint is off or when no graph point is in reach). A change also removes from
  /// `planeVelocity()` its component along the correction and sets the collision normal.
  Clamped ClampToNavmesh(Vec3 position);
  /// Moves the agent by (target − current) when `target` is on the graph; otherwise (also when
  /// no graph point is in reach of it) stays.
  void MoveInsideMesh(Vec3 current, Vec3 target);

  /// The agent's velocity in its movement plane as of the last clamp (m/s).
  Vec2 planeVelocity() const { return planeVelocity_; }
  void SetPlaneVelocity(Vec2 v) { planeVelocity_ = v; }

  /// Clamps the position the crowd gave this frame.
  void LateUpdate() override;

  /// The class-wide constraint of `game`.
  static NearestNodeConstraint& CachedConstraint(Game& game);

 private:
  /// The clamp, or nullopt when no graph point is within the search box.
  std::optional<Clamped> TryClamp(Vec3 position);

  Vec2 planeVelocity_{};
};

}  // namespace isle
