// The scene's walkable graph: a component that owns the navigation mesh of the level, gathers
// its input from the scene's colliders, builds it (in steps for a loading screen, or at once)
// and answers path and nearest-point queries. One per scene; the first enabled one is "the"
// graph that agents and cuts use (see NavigationSystem.h).
//
// Input. `GatherGeometry` collects, from every enabled collider of an active object:
//   - colliders on a layer of `surfaceLayers` (default layer 8, "world surface"): mesh
//     colliders as their triangles, box colliders as solid boxes (their top is walkable);
//   - box colliders on a layer of `obstacleLayers` (default layer 9, "obstacle") as solid
//     boxes, which block where they stand;
//   - plus whatever was given with `SetExtraGeometry` (explicit triangles for tests or for
//     geometry that has no collider).
// Trigger colliders never count. Box cuts (NavMeshCut.h) are not input: they are holes cut
// into the finished mesh.
//
// Settings are level data, read when the graph is created; later changes apply to the next
// graph only. Feet: the graph points the mesh's ground-height hook at a downward physics ray
// on layer 8, so agents and walkers stand on the terrain rather than on the coarse mesh.
#pragma once

#include <memory>
#include <optional>

#include "platform/core/Component.h"
#include "platform/data/Record.h"
#include "platform/navigation/NavMeshWorld.h"

namespace isle {

/// Filters of a nearest-node query. The mesh has one graph (bit 0 of `graphMask`) whose
/// polygons all carry tag 0 (bit 0 of `tagMask`); a query whose masks leave those bits out
/// finds nothing.
struct NearestNodeConstraint {
  uint32_t tagMask = ~0u;
  uint32_t graphMask = ~0u;
  /// Measure distance in the XZ plane only (any height within the search box).
  bool distanceXZ = false;
  /// Half size of the search box, metres (the vertical half size is ignored with distanceXZ).
  Vec3 searchExtents{2, 4, 2};
};

struct NearestNode {
  Vec3 position{};
  float distance = 0;  ///< metres from the query point (horizontal only with distanceXZ)
};

class NavigationGraph : public Component {
 public:
  // Build settings (level data; see NavSettings for ranges).
  float cellSize = 0.3f;
  float cellHeight = 0.2f;
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentMaxClimb = 0.6f;
  float agentMaxSlope = 45;  ///< degrees
  int tileSize = 48;         ///< cells
  int tilesPerStep = 1;      ///< tiles voxelised per scan step
  uint32_t surfaceLayers = 1u << 8;
  uint32_t obstacleLayers = 1u << 9;
  /// Build the mesh at once at the start of play (when a level does not rebuild behind a
  /// loading screen).
  bool scanOnStart = false;

  static void Describe(FieldList<NavigationGraph>& f) {
    f.Add("cellSize", &NavigationGraph::cellSize)
        .Add("cellHeight", &NavigationGraph::cellHeight)
        .Add("agentRadius", &NavigationGraph::agentRadius)
        .Add("agentHeight", &NavigationGraph::agentHeight)
        .Add("agentMaxClimb", &NavigationGraph::agentMaxClimb)
        .Add("agentMaxSlope", &NavigationGraph::agentMaxSlope)
        .Add("tileSize", &NavigationGraph::tileSize)
        .Add("tilesPerStep", &NavigationGraph::tilesPerStep)
        .Add("surfaceLayers", &NavigationGraph::surfaceLayers)
        .Add("obstacleLayers", &NavigationGraph::obstacleLayers)
        .Add("scanOnStart", &NavigationGraph::scanOnStart);
  }

  NavigationGraph();
  ~NavigationGraph() override;

  /// The game's current graph (first enabled, living one), or null.
  static NavigationGraph* Of(Game& game);

  /// The mesh service. Exists from creation on; usable for queries once a scan finished.
  NavMeshWorld& world();
  const NavMeshWorld& world() const;

  /// The walkable input the scene holds now (see the header comment).
  NavGeometry GatherGeometry() const;
  void SetExtraGeometry(NavGeometry geometry) { extra_ = std::move(geometry); }

  // ---- building ----
  /// Gathers the geometry and starts a fresh scan; then call `ScanStep` once per frame.
  NavScan BeginScan();
  /// One slice of the scan: fraction 0..1 and a description; `done` on the last step.
  NavScanStep ScanStep();
  /// Gathers, scans and finishes at once. False when nothing could be built.
  bool Scan();
  bool IsReady() const;
  bool IsScanning() const;

  // ---- cuts ----
  /// Applies every queued cut change (NavMeshCut enable/disable/resize/move) at once; the
  /// touched tiles are rebuilt before it returns. Returns the number of tile rebuilds.
  int ApplyPendingCuts();
  bool HasPendingCuts() const;

  // ---- queries ----
  PathResult FindPath(Vec3 from, Vec3 to) const;
  std::optional<NearestNode> GetNearest(Vec3 position, const NearestNodeConstraint& constraint = {}) const;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void MakeWorld();

  std::unique_ptr<NavMeshWorld> world_;
  NavGeometry extra_;
  float groundRayTop_ = 1000;     // metres; the downward ground ray starts here
  float groundRayLength_ = 2000;  // metres
};

}  // namespace isle
