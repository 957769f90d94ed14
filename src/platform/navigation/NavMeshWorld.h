// The navigation service: a tiled navigation mesh built from walkable triangles, box cuts for
// building footprints, path and surface queries, and crowd agents that follow paths.
//
// Knows nothing of game objects; components wrap it. Units are metres, seconds and degrees,
// y is up. The mesh is built incrementally (BeginScan, then Step once per frame until `done`)
// or at once (BuildAll). Queries and agents need a finished mesh; before that they return
// their safe value (nullopt, PathStatus::None, the input position, an invalid id).
//
// Cuts are queued (AddBoxCut, SetCutEnabled, SetCutBox, RemoveCut) and take effect together
// in ApplyPendingCuts, which rebuilds every touched tile before it returns; a cut of any size
// blocks its whole box. A rebuilt tile invalidates polygon references: cursors and agents
// re-find their polygon on next use.
//
// Deterministic: the same geometry, settings and call sequence give bit-identical results.
// Not thread-safe; call from the simulation thread. Callbacks (the ground-height hook) are
// called during MoveAlongSurface and AgentPosition and must not call back into the world.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/navigation/NavGeometry.h"
#include "platform/navigation/NavSettings.h"

namespace isle {

class Log;

/// Returned by BeginScan: how much work the scan has.
struct NavScan {
  bool started = false;  ///< False when there is no geometry or the settings are unusable.
  int tileCount = 0;     ///< Tile columns to voxelise.
  int stepCount = 0;     ///< Step calls until `done` (with the current tilesPerStep).
};

/// Progress of one scan Step.
struct NavScanStep {
  float fraction = 0;        ///< 0..1, rising; exactly 1 on the last step.
  std::string description;   ///< For a loading screen, e.g. "Building tile 12/324".
  bool done = false;         ///< The mesh is usable from this step on.
};

/// Identifies a box cut. Zero is "none"; ids are never reused within a world.
struct ObstacleId {
  std::uint32_t value = 0;
  explicit operator bool() const { return value != 0; }
  bool operator==(const ObstacleId&) const = default;
};

/// Identifies a crowd agent. Zero is "none"; ids are never reused within a world.
struct AgentId {
  std::uint32_t value = 0;
  explicit operator bool() const { return value != 0; }
  bool operator==(const AgentId&) const = default;
};

/// Where a walker (the player) stands on the mesh between frames. Opaque to callers: start
/// with a default cursor, pass the same one to every MoveAlongSurface of that walker.
struct NavSurfaceCursor {
  std::uint32_t poly = 0;
};

enum class PathStatus {
  Found,    ///< The path ends at the requested point.
  Partial,  ///< The target is unreachable; the path ends at the nearest reachable point.
  None,     ///< No path: an end is off the mesh or the mesh is not built.
};

struct PathResult {
  PathStatus status = PathStatus::None;
  /// Straight-path corners from the start point to the end point (both included), on the mesh.
  std::vector<Vec3> corners;
};

struct AgentParams {
  float radius = 0.5f;            ///< Metres, at most NavSettings::maxAgentRadius.
  float height = 2.0f;            ///< Metres.
  float maxSpeed = 3.5f;          ///< Metres per second.
  float maxAcceleration = 8.0f;   ///< Metres per second squared.
  float separationWeight = 2.0f;  ///< Push away from neighbours; 0 turns separation off.
  /// Local avoidance of other agents: 0 = off, 1 = low, 2 = medium, 3 = high quality.
  int avoidanceQuality = 2;
};

/// Ground height under (x, z) in metres, or nullopt where there is none (no hit).
using GroundHeightFunction = std::function<std::optional<float>(float x, float z)>;

class NavMeshWorld {
 public:
  explicit NavMeshWorld(Log& log, NavSettings settings = {});
  ~NavMeshWorld();
  NavMeshWorld(const NavMeshWorld&) = delete;
  NavMeshWorld& operator=(const NavMeshWorld&) = delete;

  const NavSettings& Settings() const;

  /// Replaces the input. `bounds` limits the mesh (empty: the geometry's own bounds). Takes
  /// effect at the next BeginScan; the current mesh stays usable until then.
  void SetGeometry(NavGeometry geometry, NavBounds bounds = {});

  // ---- Building ----
  /// Starts a fresh build of the whole mesh from the current geometry, discarding the old
  /// mesh. Cuts and agents are kept and come back when the scan completes.
  NavScan BeginScan();
  /// Does the next slice of the scan (tilesPerStep tiles). After `done` it keeps returning
  /// a done step with fraction 1; without a scan it returns fraction 0, not done.
  NavScanStep Step();
  /// BeginScan and Step until done. False when the scan could not start or failed.
  bool BuildAll();
  bool IsReady() const;
  bool IsScanning() const;

  // ---- Box cuts (building footprints) ----
  /// Queues a cut: the walkable area inside the box (grown by the agent radius) goes away.
  /// The box must span the ground vertically. Enabled from the start.
  ObstacleId AddBoxCut(Vec3 centre, Vec3 halfExtents, float yawDegrees);
  /// Queues switching a cut off (area walkable again) or back on. False for an unknown id.
  bool SetCutEnabled(ObstacleId id, bool enabled);
  /// Queues moving or resizing a cut. False for an unknown id.
  bool SetCutBox(ObstacleId id, Vec3 centre, Vec3 halfExtents, float yawDegrees);
  /// Queues removing a cut for good. False for an unknown id.
  bool RemoveCut(ObstacleId id);
  bool IsCutEnabled(ObstacleId id) const;
  /// Applies every queued cut change and rebuilds the tiles they touch before returning. An
  /// agent a cut now covers is put on the nearest walkable point outside it (looked for up to
  /// 16 m around) and goes on to its destination. Before the mesh is built the changes stay
  /// queued and the scan applies them. Returns the number of tile rebuilds done.
  int ApplyPendingCuts();
  bool HasPendingCuts() const;

  // ---- Queries ----
  /// The nearest mesh point within `searchExtents` (half box, metres) of `p`.
  std::optional<Vec3> NearestPoint(Vec3 p, Vec3 searchExtents) const;
  std::optional<Vec3> NearestPoint(Vec3 p) const { return NearestPoint(p, Settings().queryExtents); }
  /// Shortest path between the mesh points nearest `from` and `to` (within queryExtents).
  PathResult FindPath(Vec3 from, Vec3 to) const;
  /// Moves a walker standing at `from` by `offset` (metres, the y part is ignored) sliding
  /// along walls, never leaving the mesh. The cursor keeps the polygon reached; a stale
  /// cursor (rebuilt tile, teleported walker) is re-found from `from`. Returns `from` when
  /// `from` is off the mesh. y comes from the ground hook when set and hit, else the mesh.
  Vec3 MoveAlongSurface(NavSurfaceCursor& cursor, Vec3 from, Vec3 offset);
  /// Moves a crowd agent by `offset` the same way, keeping its path. Returns its new position.
  Vec3 MoveAlongSurface(AgentId id, Vec3 offset);
  /// Sets or clears (empty function) the ground-height hook. Mesh heights are coarse (up to
  /// a climb step off), so an integrator points this at a downward physics ray.
  void SetGroundHeightFunction(GroundHeightFunction ground);

  // ---- Crowd agents ----
  /// Places an agent on the mesh point nearest `pos`. Invalid id when the mesh is not ready,
  /// the point is off the mesh or the crowd is full.
  AgentId AddAgent(Vec3 pos, const AgentParams& params);
  bool RemoveAgent(AgentId id);
  /// Sends the agent to the mesh point nearest `target`; false when that is off the mesh.
  bool SetDestination(AgentId id, Vec3 target);
  /// Stops the agent where it is (it brakes with its acceleration) and forgets the target.
  bool ClearDestination(AgentId id);
  /// Puts the agent at the mesh point nearest `pos` at rest, without a destination.
  bool Teleport(AgentId id, Vec3 pos);
  bool SetMaxSpeed(AgentId id, float metresPerSecond);
  /// Replaces every parameter of the agent (radius clamped to maxAgentRadius); its path stays.
  bool SetAgentParams(AgentId id, const AgentParams& params);
  /// Position (y from the ground hook when set and hit), or the origin for an unknown id.
  Vec3 AgentPosition(AgentId id) const;
  Vec3 AgentVelocity(AgentId id) const;
  bool HasDestination(AgentId id) const;
  /// The mesh point the agent is heading for (the destination snapped onto the mesh).
  std::optional<Vec3> AgentDestination(AgentId id) const;
  /// True when the agent's path cannot reach its destination.
  bool IsPathPartial(AgentId id) const;
  /// True when the agent has a destination and stands within `threshold` metres of it
  /// (horizontal distance). Detour has no arrival event; poll this.
  bool HasArrived(AgentId id, float threshold) const;
  int AgentCount() const;
  /// Advances every agent by `dt` seconds. Cost grows with agents and avoidance quality.
  void Update(float dt);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace isle
