/*
 * Builds a tiled Detour navigation mesh in small steps, cuts boxes out of it and runs a crowd on
 * it. BeginScan prepares the work and each Step does a slice: voxelise tile columns, link them
 * into the mesh, then apply cuts, create the crowd and put agents back. Cut and agent records
 * outlive the Detour objects, and that is how a rescan restores them. Ids are record index + 1 and
 * are never reused. Cut changes only mark records dirty until ApplyPendingCuts, and agents cannot
 * be added before the scan is done.
 */
#include "platform/navigation/NavMeshWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "DetourCommon.h"
#include "DetourCrowd.h"
#include "DetourNavMesh.h"
#include "DetourNavMeshBuilder.h"
#include "DetourNavMeshQuery.h"
#include "DetourTileCache.h"
#include "DetourTileCacheBuilder.h"
#include "platform/core/Log.h"
#include "platform/math/Angles.h"
#include "platform/navigation/NavTileBuild.h"

namespace isle {
namespace {

// Area given to walkable polygons of the finished mesh. In the tile cache's own numbering 0 means
// blocked, so the two must not be mixed.
constexpr unsigned char kAreaGround = 0;
constexpr unsigned short kFlagWalk = 1;
// Longest polygon path FindPath can hold. A longer one is cut off there and reported as partial,
// because its last polygon is not the goal's.
constexpr int kMaxPathPolys = 256;
constexpr int kMaxCorners = 256;
// Nodes one path search may open. When they run out, Detour returns the path to the closest
// polygon it reached, which FindPath reports as partial.
constexpr int kMaxQueryNodes = 2048;
// Tile columns linked per Step; linking is cheap enough for a larger slice than voxelising.
constexpr int kLinkColumnsPerStep = 32;
// Voxelising a column costs about a hundred times linking it; the progress fraction says so.
constexpr int kVoxeliseUnits = 4;
// Tile-cache limits that otherwise drop work silently (see DetourTileCache.h).
constexpr int kMaxRequestsPerUpdate = 64;
// Also the size of the tile buffers in SplitIntoPieces and ApplyCuts.
constexpr int kMaxTilesPerUpdate = 64;
// Tile and polygon numbers share 22 bits of a 32-bit polygon reference, the rest being the salt.
// 14 bits for tiles leave 8 for polygons, or 256 in each tile.
constexpr int kMaxTileBits = 14;
// How far around an agent a cut has covered the nearest walkable ground is looked for (metres).
constexpr float kRelocateReach = 16;

/// Tile-cache polygons come out with flags 0, which every filter rejects; give walkable
/// polygons the walk flag and the ground area.
struct WalkFlagProcess : dtTileCacheMeshProcess {
  void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override {
    for (int i = 0; i < params->polyCount; ++i) {
      // Runs for every tile as it is built or rebuilt, so the flags also hold after a cut has
      // changed a tile.
      if (polyAreas[i] == DT_TILECACHE_WALKABLE_AREA) {
        polyAreas[i] = kAreaGround;
        polyFlags[i] = kFlagWalk;
      } else {
        polyFlags[i] = 0;
      }
    }
  }
};

// Detour objects come from its own allocator, so they must go back through the matching dtFree
// call and not through delete.
struct NavMeshDeleter { void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); } };
struct TileCacheDeleter { void operator()(dtTileCache* p) const { dtFreeTileCache(p); } };
struct QueryDeleter { void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); } };
struct CrowdDeleter { void operator()(dtCrowd* p) const { dtFreeCrowd(p); } };

// Smallest power of two not below `v`: 5 gives 8, while 8 stays 8, and anything up to 1 gives 1.
int NextPow2(int v) {
  int p = 1;
  while (p < v) p <<= 1;
  return p;
}
// Exact for a power of two: 8 gives 3. InitMesh passes only results of NextPow2.
int Log2(int pow2) {
  int b = 0;
  while ((1 << b) < pow2) ++b;
  return b;
}

float HorizontalDistance(const float* a, Vec3 b) {
  const float dx = a[0] - b.x, dz = a[2] - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

/// One tile-cache box: a whole cut or a piece of one.
struct CutPiece {
  Vec3 centre;
  Vec3 half;
  // Read only when `axisAligned` is false. For quarter turns PiecesOf swaps the half extents
  // instead.
  float yawRadians = 0;
  bool axisAligned = true;
};

// What the caller wants, next to what the tile cache holds. `dirty` means the two may differ.
// Removed records stay in the list so that the ids of later cuts do not shift.
struct CutRecord {
  Vec3 centre;
  Vec3 half;
  float yawDegrees = 0;
  bool enabled = true;
  bool removed = false;
  bool dirty = true;
  std::vector<dtObstacleRef> refs;  // pieces currently in the tile cache
};

// One agent as the caller knows it. The crowd's own agent is replaced on teleport, on relocation
// and on rescan, and only `crowdIndex` follows it.
struct AgentRecord {
  bool alive = true;
  int crowdIndex = -1;  // -1: not in the crowd (no mesh, or lost by a rebuild)
  AgentParams params;
  Vec3 lastPosition;    // kept across rebuilds of the crowd
  bool hasDestination = false;
  // The mesh point nearest the requested target, not the target itself; HasArrived measures to it.
  Vec3 destination;
};

// A scan runs from Voxelise to Done in this order. An error in any of the working phases leads to
// Failed, and BeginScan starts over from any state.
enum class ScanPhase { Idle, Voxelise, Link, Finish, Done, Failed };

}  // namespace

// All state behind the public methods. An agent's `crowdIndex` is 0 or more only while `crowd`
// exists, which lets several methods use the crowd after testing the index alone.
struct NavMeshWorld::Impl {
  Log& log;
  NavSettings settings;
  NavGeometry geometry;
  NavBounds requestedBounds;

  ScanPhase phase = ScanPhase::Idle;
  std::unique_ptr<nav::TileVoxeliser> voxeliser;
  // One list of layers per tile column, in the voxeliser's column order. The blobs belong to this
  // object until LinkColumn hands them to the tile cache.
  std::vector<std::vector<nav::LayerBlob>> columnLayers;
  int nextColumn = 0;
  int nextLink = 0;
  // Starts at 1 so that the progress division is valid before any scan.
  int totalUnits = 1;
  int doneUnits = 0;

  // The tile cache keeps plain pointers to this, to `tileAlloc` and to `meshProcess`, so they are
  // declared before it and destroyed after it.
  std::unique_ptr<dtTileCacheCompressor> compressor = nav::MakePassThroughCompressor();
  dtTileCacheAlloc tileAlloc;
  WalkFlagProcess meshProcess;
  dtQueryFilter filter;
  // Destroyed in reverse order: crowd and query before the meshes they point into.
  std::unique_ptr<dtNavMesh, NavMeshDeleter> navMesh;
  std::unique_ptr<dtTileCache, TileCacheDeleter> tileCache;
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
  std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
  // Nearest finds nothing until this is set, so it gates every query and every placement of an
  // agent.
  bool ready = false;

  std::vector<CutRecord> cuts;      // index = id - 1
  std::vector<AgentRecord> agents;  // index = id - 1
  GroundHeightFunction ground;

  Impl(Log& l, NavSettings s) : log(l), settings(Sanitise(l, s)) {
    // Only polygons with the walk flag pass. Those left at 0 by WalkFlagProcess are closed to all
    // queries.
    filter.setIncludeFlags(kFlagWalk);
    filter.setExcludeFlags(0);
  }
  ~Impl() { DiscardPendingLayers(); }

  static NavSettings Sanitise(Log& log, NavSettings s) {
    if (s.tileSize < 8 || s.tileSize > 48) {
      log.Warning("navigation: tileSize " + std::to_string(s.tileSize) + " outside [8, 48]; clamped");
      s.tileSize = std::clamp(s.tileSize, 8, 48);
    }
    // Written as a negated range so that NaN, which fails both comparisons, is replaced too.
    if (!(s.cellSize >= 0.05f && s.cellSize <= 2.0f)) {
      log.Warning("navigation: cellSize outside [0.05, 2]; using 0.3");
      s.cellSize = 0.3f;
    }
    if (!(s.cellHeight >= 0.05f && s.cellHeight <= 2.0f)) {
      log.Warning("navigation: cellHeight outside [0.05, 2]; using 0.2");
      s.cellHeight = 0.2f;
    }
    s.agentRadius = std::max(0.0f, s.agentRadius);
    // Keeps at least three height cells of headroom, whatever height was asked for.
    s.agentHeight = std::max(s.cellHeight * 3, s.agentHeight);
    s.agentMaxClimb = std::max(0.0f, s.agentMaxClimb);
    // With 0 the voxelising phase would never advance, and BeginScan divides by this value.
    s.tilesPerStep = std::max(1, s.tilesPerStep);
    // An obstacle reference keeps its index in 16 bits, which sets the upper limit.
    s.maxObstacles = std::clamp(s.maxObstacles, 1, 65535);
    s.maxAgents = std::max(1, s.maxAgents);
    s.maxAgentRadius = std::max(0.05f, s.maxAgentRadius);
    return s;
  }

  void DiscardPendingLayers() {
    // LinkColumn blanks each blob the tile cache has taken, so none of those is freed a second
    // time here.
    for (auto& column : columnLayers)
      for (nav::LayerBlob& blob : column) nav::FreeLayerBlob(blob);
    columnLayers.clear();
  }

  // ---- Agents and the crowd ----

  dtCrowdAgentParams CrowdParams(const AgentParams& p) const {
    dtCrowdAgentParams c{};
    c.radius = p.radius;
    c.height = p.height;
    c.maxAcceleration = p.maxAcceleration;
    c.maxSpeed = p.maxSpeed;
    // Ranges grow with the agent: a radius of 0.5 looks 6 metres around for neighbours and walls
    // and 15 metres along the path for shortcuts.
    c.collisionQueryRange = p.radius * 12.0f;
    c.pathOptimizationRange = p.radius * 30.0f;
    c.separationWeight = p.separationWeight;
    c.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (p.separationWeight > 0) c.updateFlags |= DT_CROWD_SEPARATION;
    if (p.avoidanceQuality > 0) {
      c.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
      // Quality 1 to 3 becomes index 0 to 2 in the table filled by CreateCrowd. Higher values use
      // 2, and 0 or less leaves avoidance off.
      c.obstacleAvoidanceType = static_cast<unsigned char>(std::clamp(p.avoidanceQuality, 1, 3) - 1);
    }
    // Slot 0 is the one CreateCrowd overwrites with this world's filter, so agents and queries
    // accept the same polygons.
    c.queryFilterType = 0;
    return c;
  }

  // Needs a finished `navMesh`, which the crowd points into. On failure `crowd` is left null,
  // never half set up.
  bool CreateCrowd() {
    crowd.reset(dtAllocCrowd());
    if (!crowd || !crowd->init(settings.maxAgents, settings.maxAgentRadius, navMesh.get())) {
      log.Error("navigation: could not create the crowd");
      crowd.reset();
      return false;
    }
    *crowd->getEditableFilter(0) = filter;
    // Avoidance configurations from cheap to thorough (sampling divisions, rings, depth).
    const unsigned char kDivs[3] = {5, 5, 7}, kRings[3] = {2, 2, 3}, kDepth[3] = {1, 2, 3};
    for (int i = 0; i < 3; ++i) {
      dtObstacleAvoidanceParams p;
      // Starts from slot 0 for the fields not set here. From i = 1 on, slot 0 already holds the
      // first configuration, but all four fields that differ are written again each time.
      std::memcpy(&p, crowd->getObstacleAvoidanceParams(0), sizeof(p));
      p.velBias = 0.5f;
      p.adaptiveDivs = kDivs[i];
      p.adaptiveRings = kRings[i];
      p.adaptiveDepth = kDepth[i];
      crowd->setObstacleAvoidanceParams(i, &p);
    }
    return true;
  }

  // Returns the polygon and the closest point on it, or nothing when no walkable polygon is near.
  // Placement, targets, paths and relocation all go through here, so "near the mesh" means the
  // same for each of them.
  std::optional<std::pair<dtPolyRef, Vec3>> Nearest(Vec3 p, Vec3 extents) const {
    if (!ready || !query) return std::nullopt;
    const float centre[3] = {p.x, p.y, p.z};
    const float ext[3] = {extents.x, extents.y, extents.z};
    dtPolyRef ref = 0;
    float pt[3];
    dtStatus status = query->findNearestPoly(centre, ext, &filter, &ref, pt);
    // A failed filter still "succeeds" with ref 0; only a real polygon counts.
    if (dtStatusFailed(status) || ref == 0) return std::nullopt;
    // The search box only picks candidate polygons by their bounds; the closest point of the
    // chosen one may lie outside it (a polygon beside a hole), which is not "near".
    const float slack = 1e-3f;
    // With extents.x = 2, a closest point 3 metres away in x is refused, even though its polygon's
    // bounds reached into the box.
    if (std::fabs(pt[0] - p.x) > extents.x + slack || std::fabs(pt[1] - p.y) > extents.y + slack ||
        std::fabs(pt[2] - p.z) > extents.z + slack)
      return std::nullopt;
    return std::make_pair(ref, Vec3{pt[0], pt[1], pt[2]});
  }

  // For calls that change something: an unknown or removed id is logged under the caller's name.
  // The pointer holds only until the next AddAgent, which may move the vector.
  AgentRecord* FindAgent(AgentId id, const char* what) {
    if (id.value == 0 || id.value > agents.size() || !agents[id.value - 1].alive) {
      log.Warning(std::string("navigation: ") + what + ": no agent " + std::to_string(id.value));
      return nullptr;
    }
    return &agents[id.value - 1];
  }
  // The silent version for const queries, which may well be asked about an agent that has gone.
  const AgentRecord* FindAgent(AgentId id) const {
    if (id.value == 0 || id.value > agents.size() || !agents[id.value - 1].alive) return nullptr;
    return &agents[id.value - 1];
  }
  // Accepts null, so a lookup can be passed straight in and one test on the result covers an
  // unknown id, an agent outside the crowd and a missing crowd.
  const dtCrowdAgent* CrowdAgent(const AgentRecord* a) const {
    if (!a || a->crowdIndex < 0 || !crowd) return nullptr;
    const dtCrowdAgent* ag = crowd->getAgent(a->crowdIndex);
    return ag && ag->active ? ag : nullptr;
  }

  // Snaps to the mesh before joining. Any earlier crowd agent must be removed first, because its
  // index is overwritten here and the slot would stay taken.
  bool PlaceAgent(AgentRecord& a, Vec3 pos) {
    auto hit = Nearest(pos, settings.queryExtents);
    if (!hit || !crowd) return false;
    const float p[3] = {hit->second.x, hit->second.y, hit->second.z};
    dtCrowdAgentParams cp = CrowdParams(a.params);
    a.crowdIndex = crowd->addAgent(p, &cp);
    a.lastPosition = hit->second;
    // addAgent returns -1 when the crowd is full.
    return a.crowdIndex >= 0;
  }

  bool RequestTarget(AgentRecord& a, Vec3 target) {
    auto hit = Nearest(target, settings.queryExtents);
    // A failure leaves an earlier target untouched, so callers that want it gone must clear it
    // themselves.
    if (!hit || a.crowdIndex < 0) return false;
    const float p[3] = {hit->second.x, hit->second.y, hit->second.z};
    if (!crowd->requestMoveTarget(a.crowdIndex, hit->first, p)) return false;
    a.hasDestination = true;
    a.destination = hit->second;
    return true;
  }

  void SnapshotAgents() {
    // Has to run before DropMesh, as the live positions exist only in the crowd. Agents outside
    // the crowd keep the position they had.
    for (AgentRecord& a : agents)
      if (const dtCrowdAgent* ag = CrowdAgent(&a)) a.lastPosition = {ag->npos[0], ag->npos[1], ag->npos[2]};
  }

  void RestoreAgents() {
    for (std::size_t i = 0; i < agents.size(); ++i) {
      AgentRecord& a = agents[i];
      // Old indices mean nothing in the new crowd, so each is cleared even if placing the agent
      // then fails.
      a.crowdIndex = -1;
      if (!a.alive) continue;
      // An agent whose ground has vanished keeps its id but stays outside the crowd. A later
      // Teleport can bring it back.
      if (!PlaceAgent(a, a.lastPosition)) {
        log.Warning("navigation: agent " + std::to_string(i + 1) + " is off the rebuilt mesh; teleport it back");
        continue;
      }
      // The destination is looked up again on the new mesh and dropped when nothing is near it any
      // more.
      if (a.hasDestination && !RequestTarget(a, a.destination)) a.hasDestination = false;
    }
  }

  // ---- Cuts ----

  CutRecord* FindCut(ObstacleId id, const char* what) {
    // Rejects 0, ids never issued and removed cuts. The pointer holds until the next cut is added.
    if (id.value == 0 || id.value > cuts.size() || cuts[id.value - 1].removed) {
      log.Warning(std::string("navigation: ") + what + ": no cut " + std::to_string(id.value));
      return nullptr;
    }
    return &cuts[id.value - 1];
  }

  /// The box the tile cache uses to pick an obstacle's tiles; matches its own bound.
  static void PieceBounds(const CutPiece& p, float* bmin, float* bmax) {
    float rx = p.half.x, rz = p.half.z;
    // A turned box is bounded by a square that fits any yaw: half extents 2 by 1 give 2.82 both
    // ways. A turned cut can therefore touch more tiles than its shape covers.
    if (!p.axisAligned) rx = rz = 1.41f * std::max(p.half.x, p.half.z);
    bmin[0] = p.centre.x - rx;
    bmin[1] = p.centre.y - p.half.y;
    bmin[2] = p.centre.z - rz;
    bmax[0] = p.centre.x + rx;
    bmax[1] = p.centre.y + p.half.y;
    bmax[2] = p.centre.z + rz;
  }

  int TouchedTiles(const CutPiece& p, dtCompressedTileRef* out, int capacity) const {
    float bmin[3], bmax[3];
    PieceBounds(p, bmin, bmax);
    int n = 0;
    // Counts tile layers, not columns, so one spot with two floors can yield two entries. The
    // count stops at `capacity`.
    tileCache->queryTiles(bmin, bmax, out, &n, capacity);
    return n;
  }

  /// Splits a cut until each piece touches at most DT_MAX_TOUCHED_TILES tile layers, the
  /// most one tile-cache obstacle can rebuild; the pieces overlap at their seams, so their
  /// union covers the whole box.
  void SplitIntoPieces(const CutPiece& p, int depth, std::vector<CutPiece>& out) const {
    dtCompressedTileRef tiles[kMaxTilesPerUpdate];
    const int n = TouchedTiles(p, tiles, kMaxTilesPerUpdate);
    // Splitting below one cell gains nothing; together with the depth limit this ends the
    // recursion where many layers lie above each other.
    const bool tiny = p.half.x < settings.cellSize && p.half.z < settings.cellSize;
    if (n <= DT_MAX_TOUCHED_TILES || depth >= 24 || tiny) {
      if (n > DT_MAX_TOUCHED_TILES)
        log.Error("navigation: a cut piece touches " + std::to_string(n) + " tile layers (limit " +
                  std::to_string(DT_MAX_TOUCHED_TILES) + "); part of it may stay walkable");
      out.push_back(p);
      return;
    }
    // Halving the longer side keeps the pieces compact, which matters for a turned box because its
    // bound follows the longer half extent.
    const bool alongX = p.half.x >= p.half.z;
    CutPiece a = p, b = p;
    float lx = 0, lz = 0;
    if (alongX) {
      // A half extent of 8 becomes two pieces of 4 with centres 4 to each side, reaching from -8
      // to 0 and from 0 to 8.
      a.half.x = b.half.x = p.half.x * 0.5f;
      lx = p.half.x * 0.5f;
    } else {
      a.half.z = b.half.z = p.half.z * 0.5f;
      lz = p.half.z * 0.5f;
    }
    // Local offset to world: a right-handed turn about +y.
    const float c = std::cos(p.yawRadians), s = std::sin(p.yawRadians);
    // With a yaw of 90 and lx = 4 this is (0, 0, -4): the box's long side now runs along world z.
    // An axis-aligned piece has yaw 0 here and keeps the plain offset.
    const Vec3 offset{c * lx + s * lz, 0, -s * lx + c * lz};
    a.centre = p.centre - offset;
    b.centre = p.centre + offset;
    SplitIntoPieces(a, depth + 1, out);
    SplitIntoPieces(b, depth + 1, out);
  }

  std::vector<CutPiece> PiecesOf(const CutRecord& cut) const {
    CutPiece p;
    p.centre = cut.centre;
    // Grown sideways by the agent radius, since agents are steered as points: a box 4 metres wide
    // with radius 0.5 blocks 2.5 metres to each side of its centre. Height is not grown.
    p.half = {std::fabs(cut.half.x) + settings.agentRadius, std::fabs(cut.half.y),
              std::fabs(cut.half.z) + settings.agentRadius};
    // Brings the yaw into one turn, so -90 becomes 270 and takes the quarter-turn branch below.
    float yaw = std::fmod(cut.yawDegrees, 360.0f);
    if (yaw < 0) yaw += 360.0f;
    // Only exact multiples of 90 count as aligned. Aligned boxes avoid the larger bound of turned
    // ones and so touch fewer tiles.
    if (yaw == 0 || yaw == 180) {
      p.axisAligned = true;
    } else if (yaw == 90 || yaw == 270) {
      p.axisAligned = true;
      // After a quarter turn the box's local x lies along world z, so swapping the half extents
      // replaces the rotation.
      std::swap(p.half.x, p.half.z);
    } else {
      p.axisAligned = false;
      p.yawRadians = yaw * kPi / 180.0f;
    }
    std::vector<CutPiece> pieces;
    SplitIntoPieces(p, 0, pieces);
    return pieces;
  }

  dtStatus AddPiece(const CutPiece& p, dtObstacleRef* ref) {
    // The two addBoxObstacle overloads read their arrays differently: this one takes the low and
    // high corners, the one below centre, half extents and yaw.
    if (p.axisAligned) {
      float bmin[3], bmax[3];
      PieceBounds(p, bmin, bmax);
      return tileCache->addBoxObstacle(bmin, bmax, ref);
    }
    const float centre[3] = {p.centre.x, p.centre.y, p.centre.z};
    const float half[3] = {p.half.x, p.half.y, p.half.z};
    return tileCache->addBoxObstacle(centre, half, p.yawRadians, ref);
  }

  /// Runs tile-cache updates until every queued request is rebuilt into the mesh.
  void FlushTileCache() {
    // One tile per call; the bound only guards against a tile cache that never settles.
    for (int i = 0; i < 100000; ++i) {
      bool upToDate = false;
      // One call first takes in the queued requests and then rebuilds a single tile, so the loop
      // goes on until the cache reports that it is up to date.
      dtStatus status = tileCache->update(0, navMesh.get(), &upToDate);
      if (dtStatusFailed(status)) {
        log.Error("navigation: a tile rebuild failed");
        return;
      }
      if (upToDate) return;
    }
    log.Error("navigation: the tile cache did not settle");
  }

  // Brings the tile cache in line with the dirty records and returns how many tile rebuilds that
  // took. A tile that appears in two batches counts twice.
  int ApplyCuts() {
    if (!tileCache || !navMesh) return 0;
    struct Request {
      bool add;
      dtObstacleRef ref;
      CutPiece piece;
      std::size_t cut;
    };
    std::vector<Request> requests;
    for (std::size_t i = 0; i < cuts.size(); ++i) {
      CutRecord& cut = cuts[i];
      if (!cut.dirty) continue;
      // A changed cut is not edited in place: all of its old pieces go and new ones are made.
      // Removals are listed first, so their slots can come free for the additions.
      for (dtObstacleRef ref : cut.refs) requests.push_back({false, ref, {}, i});
      cut.refs.clear();
      if (cut.enabled && !cut.removed)
        for (const CutPiece& piece : PiecesOf(cut)) requests.push_back({true, 0, piece, i});
      // Cleared once the requests are listed. A piece that is refused later is logged and not
      // tried again until the cut changes.
      cut.dirty = false;
    }

    // Batch so that neither the request queue nor the rebuild queue of one update overflows.
    int rebuilt = 0;
    std::vector<dtCompressedTileRef> batchTiles;
    int batchRequests = 0;
    // Rebuilds everything queued so far and starts an empty batch. With nothing queued it does
    // nothing.
    auto flush = [&] {
      if (batchRequests == 0) return;
      FlushTileCache();
      rebuilt += static_cast<int>(batchTiles.size());
      batchTiles.clear();
      batchRequests = 0;
    };
    for (const Request& r : requests) {
      dtCompressedTileRef tiles[kMaxTilesPerUpdate];
      int n = 0;
      if (r.add) {
        // Predicts the tiles the cache will assign to the piece, which it does not record before
        // its next update.
        n = std::min(TouchedTiles(r.piece, tiles, kMaxTilesPerUpdate), DT_MAX_TOUCHED_TILES);
      } else if (const dtTileCacheObstacle* ob = tileCache->getObstacleByRef(r.ref)) {
        // The cache filled this list when it took the piece in; the flush at the end of each run
        // sees to it that this has happened.
        n = ob->ntouched;
        std::copy(ob->touched, ob->touched + n, tiles);
      }
      // Counts only tiles new to the batch, as a tile shared by several requests is rebuilt once.
      // With 60 in the batch and 8 touched, 3 of them known, 60 + 5 exceeds 64 and the batch is
      // flushed first.
      int fresh = 0;
      for (int k = 0; k < n; ++k)
        if (std::find(batchTiles.begin(), batchTiles.end(), tiles[k]) == batchTiles.end()) ++fresh;
      if (batchRequests + 1 > kMaxRequestsPerUpdate ||
          static_cast<int>(batchTiles.size()) + fresh > kMaxTilesPerUpdate)
        flush();

      dtStatus status;
      dtObstacleRef ref = 0;
      if (r.add) {
        status = AddPiece(r.piece, &ref);
        if (dtStatusDetail(status, DT_OUT_OF_MEMORY)) {  // slots of removed pieces free up on update
          flush();
          status = AddPiece(r.piece, &ref);
        }
      } else {
        status = tileCache->removeObstacle(r.ref);
      }
      if (dtStatusFailed(status)) {
        log.Error("navigation: cut " + std::to_string(r.cut + 1) + " could not be " +
                  (r.add ? "added (raise NavSettings::maxObstacles)" : "removed"));
        continue;
      }
      // Kept so that the next change of this cut can remove exactly these pieces.
      if (r.add) cuts[r.cut].refs.push_back(ref);
      for (int k = 0; k < n; ++k)
        if (std::find(batchTiles.begin(), batchTiles.end(), tiles[k]) == batchTiles.end())
          batchTiles.push_back(tiles[k]);
      ++batchRequests;
    }
    // The last batch is rarely full; without this call its requests would wait in the cache
    // unapplied.
    flush();
    return rebuilt;
  }

  /// Agents a cut has just covered stand off the mesh; the crowd looks for ground only a short
  /// way around and, finding none, would leave them frozen there for good. Each is put on the
  /// nearest walkable point instead, looked for ever further out, and sent on to its destination.
  void RelocateCoveredAgents() {
    if (!crowd || !query) return;
    // Ground right under the agent: a sliver horizontally, a climb step vertically.
    const Vec3 under{settings.cellSize, settings.agentMaxClimb + settings.cellHeight, settings.cellSize};
    for (std::size_t i = 0; i < agents.size(); ++i) {
      AgentRecord& a = agents[i];
      const dtCrowdAgent* ag = CrowdAgent(&a);
      // Agents in any other crowd state are not standing on a polygon and are left alone.
      if (!a.alive || !ag || ag->state != DT_CROWDAGENT_STATE_WALKING) continue;
      const Vec3 at{ag->npos[0], ag->npos[1], ag->npos[2]};
      // Still has ground within a cell, so the cut did not cover this agent.
      if (Nearest(at, under)) continue;
      std::optional<std::pair<dtPolyRef, Vec3>> hit;
      // The sideways reach doubles up to the limit: starting at 2 metres it tries 2, 4, 8 and 16.
      // The vertical reach stays fixed, which makes a jump to another floor less likely.
      for (float reach = settings.queryExtents.x; !hit && reach <= kRelocateReach; reach *= 2)
        hit = Nearest(at, Vec3{reach, settings.queryExtents.y, reach});
      if (!hit) {
        log.Warning("navigation: agent " + std::to_string(i + 1) + " is covered by a cut with no ground near");
        continue;
      }
      // The old crowd agent must go first to free its slot; PlaceAgent then adds a new one at
      // rest.
      crowd->removeAgent(a.crowdIndex);
      a.crowdIndex = -1;
      if (!PlaceAgent(a, hit->second)) continue;
      // Re-adding lost the path, so the target is requested again, or forgotten if it too is now
      // covered.
      if (a.hasDestination && !RequestTarget(a, a.destination)) a.hasDestination = false;
    }
  }

  bool AnyCutDirty() const {
    return std::any_of(cuts.begin(), cuts.end(), [](const CutRecord& c) { return c.dirty; });
  }

  // ---- Scan ----

  void DropMesh() {
    // Users go before what they use: the crowd and the query point into the mesh.
    crowd.reset();
    query.reset();
    tileCache.reset();
    navMesh.reset();
    ready = false;
    for (CutRecord& c : cuts) {
      // These references belonged to the tile cache just destroyed.
      c.refs.clear();
      // Every remaining cut is marked for the new mesh. Removed ones are not, as their pieces
      // vanished with the cache.
      c.dirty = !c.removed;
    }
    for (AgentRecord& a : agents) a.crowdIndex = -1;
  }

  // Runs after voxelising, because both the cache and the mesh need a fixed tile limit and the
  // number of layers is known only then.
  bool InitMesh() {
    int totalLayers = 0;
    for (const auto& column : columnLayers) totalLayers += static_cast<int>(column.size());
    // A power of two uses its bits fully: 100 layers give 128 tiles and 7 bits, which leaves 15
    // bits, or 32768 polygons for each tile.
    const int maxTiles = NextPow2(std::max(1, totalLayers));
    const int tileBits = Log2(maxTiles);
    if (tileBits > kMaxTileBits) {
      log.Error("navigation: " + std::to_string(totalLayers) + " tile layers exceed the mesh's limit of " +
                std::to_string(1 << kMaxTileBits) + "; raise tileSize or shrink the bounds");
      return false;
    }
    const int polyBits = 22 - tileBits;
    const NavBounds& b = voxeliser->Bounds();

    // Origin, cell sizes and tile size must describe the grid the layers were voxelised on, or
    // tiles would be built in the wrong place.
    dtTileCacheParams tcp{};
    tcp.orig[0] = b.min.x;
    tcp.orig[1] = b.min.y;
    tcp.orig[2] = b.min.z;
    tcp.cs = settings.cellSize;
    tcp.ch = settings.cellHeight;
    tcp.width = settings.tileSize;
    tcp.height = settings.tileSize;
    tcp.walkableHeight = settings.agentHeight;
    tcp.walkableRadius = settings.agentRadius;
    tcp.walkableClimb = settings.agentMaxClimb;
    tcp.maxSimplificationError = 1.3f;
    tcp.maxTiles = maxTiles;
    tcp.maxObstacles = settings.maxObstacles;
    tileCache.reset(dtAllocTileCache());
    if (!tileCache || dtStatusFailed(tileCache->init(&tcp, &tileAlloc, compressor.get(), &meshProcess))) {
      log.Error("navigation: could not create the tile cache");
      return false;
    }

    dtNavMeshParams np{};
    // The same origin as the tile cache, so that tile (tx, ty) means the same square in both.
    np.orig[0] = b.min.x;
    np.orig[1] = b.min.y;
    np.orig[2] = b.min.z;
    // In metres here, whereas the tile cache takes its tile size in cells.
    np.tileWidth = voxeliser->TileWorldSize();
    np.tileHeight = voxeliser->TileWorldSize();
    np.maxTiles = maxTiles;
    np.maxPolys = 1 << polyBits;
    navMesh.reset(dtAllocNavMesh());
    if (!navMesh || dtStatusFailed(navMesh->init(&np))) {
      log.Error("navigation: could not create the navigation mesh");
      return false;
    }
    query.reset(dtAllocNavMeshQuery());
    // The query points into `navMesh` from here on, so neither may be replaced without the other.
    if (!query || dtStatusFailed(query->init(navMesh.get(), kMaxQueryNodes))) {
      log.Error("navigation: could not create the mesh query");
      return false;
    }
    return true;
  }

  bool LinkColumn(int index) {
    // Columns are numbered row by row: with 10 columns in a row, index 23 is tx = 3, ty = 2.
    const int tx = index % voxeliser->Columns(), ty = index / voxeliser->Columns();
    for (nav::LayerBlob& blob : columnLayers[static_cast<std::size_t>(index)]) {
      // With DT_COMPRESSEDTILE_FREE_DATA the cache frees the blob itself, but only if it accepted
      // the tile. That is why the failure branch still has to free it.
      dtStatus status = tileCache->addTile(blob.data, blob.size, DT_COMPRESSEDTILE_FREE_DATA, nullptr);
      if (dtStatusFailed(status)) {
        log.Error("navigation: tile " + std::to_string(tx) + "," + std::to_string(ty) + " could not be stored");
        nav::FreeLayerBlob(blob);
        continue;
      }
      blob = {};  // the tile cache owns it now
    }
    // Builds all layers stored for this column at once, so it must follow the loop.
    if (dtStatusFailed(tileCache->buildNavMeshTilesAt(tx, ty, navMesh.get()))) {
      log.Error("navigation: tile " + std::to_string(tx) + "," + std::to_string(ty) + " could not be built");
      return false;
    }
    return true;
  }

  NavScanStep Fail(const std::string& why) {
    log.Error("navigation: scan failed: " + why);
    // Clears half-finished work as well, so a failed scan leaves no mesh at all. Cut and agent
    // records survive for the next BeginScan.
    DiscardPendingLayers();
    DropMesh();
    phase = ScanPhase::Failed;
    return {static_cast<float>(doneUnits) / totalUnits, "Navigation failed", false};
  }

  NavScanStep StepScan() {
    // The voxeliser is released once the scan is done, hence the null test.
    const int tiles = voxeliser ? voxeliser->TileCount() : 0;
    switch (phase) {
      case ScanPhase::Idle:
      case ScanPhase::Failed:
        return {0, "No navigation scan", false};
      case ScanPhase::Done:
        return {1, "Navigation ready", true};
      case ScanPhase::Voxelise: {
        // A step covers at most `tilesPerStep` columns, and the position is kept in `nextColumn`
        // between calls.
        const int end = std::min(tiles, nextColumn + settings.tilesPerStep);
        for (; nextColumn < end; ++nextColumn) {
          const int tx = nextColumn % voxeliser->Columns(), ty = nextColumn / voxeliser->Columns();
          if (!voxeliser->BuildColumn(tx, ty, *compressor, columnLayers[static_cast<std::size_t>(nextColumn)]))
            return Fail("tile " + std::to_string(tx) + "," + std::to_string(ty));
          doneUnits += kVoxeliseUnits;
        }
        if (nextColumn >= tiles) phase = ScanPhase::Link;
        return {static_cast<float>(doneUnits) / totalUnits,
                "Building tile " + std::to_string(nextColumn) + "/" + std::to_string(tiles), false};
      }
      case ScanPhase::Link: {
        // `nextLink` is 0 only on the first step of this phase, so the mesh is set up once.
        if (nextLink == 0 && !InitMesh()) return Fail("mesh set-up");
        const int end = std::min(tiles, nextLink + kLinkColumnsPerStep);
        for (; nextLink < end; ++nextLink) {
          if (!LinkColumn(nextLink)) return Fail("linking");
          doneUnits += 1;
        }
        if (nextLink >= tiles) {
          // Nothing is left to free here: each blob was either handed to the cache or freed by
          // LinkColumn.
          columnLayers.clear();
          phase = ScanPhase::Finish;
        }
        return {static_cast<float>(doneUnits) / totalUnits,
                "Linking tile " + std::to_string(nextLink) + "/" + std::to_string(tiles), false};
      }
      case ScanPhase::Finish: {
        // Must precede RestoreAgents, whose searches find nothing while this is false.
        ready = true;
        // Cuts come before the agents, so that none is put back on ground that a cut takes away.
        ApplyCuts();
        if (!CreateCrowd()) return Fail("crowd set-up");
        RestoreAgents();
        doneUnits = totalUnits;
        phase = ScanPhase::Done;
        // Only the building phases need it, so its memory is not held during play.
        voxeliser.reset();
        return {1.0f, "Navigation ready", true};
      }
    }
    return {0, "", false};
  }
};

NavMeshWorld::NavMeshWorld(Log& log, NavSettings settings)
    : impl_(std::make_unique<Impl>(log, settings)) {}

// Defined here because destroying `impl_` needs the complete Impl type.
NavMeshWorld::~NavMeshWorld() = default;

const NavSettings& NavMeshWorld::Settings() const { return impl_->settings; }

void NavMeshWorld::SetGeometry(NavGeometry geometry, NavBounds bounds) {
  // Only stored. The current mesh stays in use until the next BeginScan reads this.
  impl_->geometry = std::move(geometry);
  impl_->requestedBounds = bounds;
}

// Starts a scan, or restarts one already under way. With nothing to scan it returns before
// touching the old mesh; past that point the world has no mesh until the last Step.
NavScan NavMeshWorld::BeginScan() {
  Impl& m = *impl_;
  // Given bounds win, and an empty box means the whole geometry.
  NavBounds bounds = m.requestedBounds.IsEmpty() ? m.geometry.Bounds() : m.requestedBounds;
  if (m.geometry.TriangleCount() == 0 || bounds.IsEmpty()) {
    m.log.Warning("navigation: nothing to scan (no walkable geometry)");
    return {};
  }
  // A little vertical room so the top and bottom surfaces are not clipped.
  bounds.min.y -= 1.0f;
  bounds.max.y += 1.0f;

  // The order matters: positions are saved while the crowd still exists, then DropMesh destroys
  // it.
  m.SnapshotAgents();
  m.DiscardPendingLayers();
  m.DropMesh();
  m.voxeliser = std::make_unique<nav::TileVoxeliser>(m.log, m.settings, m.geometry, bounds);
  const int tiles = m.voxeliser->TileCount();
  m.columnLayers.assign(static_cast<std::size_t>(tiles), {});
  m.nextColumn = 0;
  m.nextLink = 0;
  m.doneUnits = 0;
  // Four units to voxelise a column, one to link it and one for the final step. Ten columns make
  // 51, so progress stands at 40/51 when linking begins.
  m.totalUnits = tiles * kVoxeliseUnits + tiles + 1;
  m.phase = ScanPhase::Voxelise;

  NavScan scan;
  scan.started = true;
  scan.tileCount = tiles;
  // Each phase rounded up, plus the final step: 10 columns at 4 per step need 3 + 1 + 1 = 5 calls.
  scan.stepCount = (tiles + m.settings.tilesPerStep - 1) / m.settings.tilesPerStep +
                   (tiles + kLinkColumnsPerStep - 1) / kLinkColumnsPerStep + 1;
  return scan;
}

NavScanStep NavMeshWorld::Step() { return impl_->StepScan(); }

bool NavMeshWorld::BuildAll() {
  // Runs the whole scan within this one call, blocking until it is done or has failed.
  if (!BeginScan().started) return false;
  while (impl_->phase != ScanPhase::Done && impl_->phase != ScanPhase::Failed) Step();
  return impl_->phase == ScanPhase::Done;
}

bool NavMeshWorld::IsReady() const { return impl_->ready; }

// False once a scan has failed, which is how a caller stepping the scan can tell that no more
// steps will help.
bool NavMeshWorld::IsScanning() const {
  return impl_->phase == ScanPhase::Voxelise || impl_->phase == ScanPhase::Link ||
         impl_->phase == ScanPhase::Finish;
}

// ---- Cuts ----

ObstacleId NavMeshWorld::AddBoxCut(Vec3 centre, Vec3 halfExtents, float yawDegrees) {
  // Works before any mesh exists. The record starts dirty and enabled, and the scan applies it at
  // its end.
  CutRecord c;
  c.centre = centre;
  c.half = halfExtents;
  c.yawDegrees = yawDegrees;
  impl_->cuts.push_back(c);
  // The id is the index after the push plus one, which keeps 0 free to mean "no cut".
  return ObstacleId{static_cast<std::uint32_t>(impl_->cuts.size())};
}

bool NavMeshWorld::SetCutEnabled(ObstacleId id, bool enabled) {
  CutRecord* c = impl_->FindCut(id, "SetCutEnabled");
  if (!c) return false;
  // Marked only on a real change. Switching off and on again before applying leaves the mark set
  // and costs one needless rebuild, with the same result.
  if (c->enabled != enabled) c->dirty = true;
  c->enabled = enabled;
  return true;
}

bool NavMeshWorld::SetCutBox(ObstacleId id, Vec3 centre, Vec3 halfExtents, float yawDegrees) {
  CutRecord* c = impl_->FindCut(id, "SetCutBox");
  if (!c) return false;
  c->centre = centre;
  c->half = halfExtents;
  c->yawDegrees = yawDegrees;
  // Marked without comparing the values, so callers that update often should check for a change
  // first.
  c->dirty = true;
  return true;
}

bool NavMeshWorld::RemoveCut(ObstacleId id) {
  CutRecord* c = impl_->FindCut(id, "RemoveCut");
  if (!c) return false;
  // The record stays as a placeholder, and its pieces leave the mesh at the next apply.
  c->removed = true;
  c->dirty = true;
  return true;
}

// Reports the requested state, which may not be in the mesh yet. An unknown id gives false without
// a warning.
bool NavMeshWorld::IsCutEnabled(ObstacleId id) const {
  if (id.value == 0 || id.value > impl_->cuts.size()) return false;
  const CutRecord& c = impl_->cuts[id.value - 1];
  return c.enabled && !c.removed;
}

int NavMeshWorld::ApplyPendingCuts() {
  if (!impl_->ready) return 0;  // the scan applies them when it completes
  const int rebuilt = impl_->ApplyCuts();
  // Agents are checked only after tiles have really changed, and only once the new mesh is
  // complete.
  if (rebuilt > 0) impl_->RelocateCoveredAgents();
  return rebuilt;
}

// Also true during a scan if cuts exist, since DropMesh marks them.
bool NavMeshWorld::HasPendingCuts() const { return impl_->AnyCutDirty(); }

// ---- Queries ----

std::optional<Vec3> NavMeshWorld::NearestPoint(Vec3 p, Vec3 searchExtents) const {
  auto hit = impl_->Nearest(p, searchExtents);
  if (!hit) return std::nullopt;
  return hit->second;
}

PathResult NavMeshWorld::FindPath(Vec3 from, Vec3 to) const {
  const Impl& m = *impl_;
  PathResult result;
  auto start = m.Nearest(from, m.settings.queryExtents);
  auto end = m.Nearest(to, m.settings.queryExtents);
  // When either end is off the mesh, the default result is returned without corners.
  if (!start || !end) return result;
  const float startPos[3] = {start->second.x, start->second.y, start->second.z};
  float endPos[3] = {end->second.x, end->second.y, end->second.z};
  dtPolyRef path[kMaxPathPolys];
  int pathCount = 0;
  dtStatus status = m.query->findPath(start->first, end->first, startPos, endPos, &m.filter, path, &pathCount,
                                      kMaxPathPolys);
  if (dtStatusFailed(status) || pathCount == 0) return result;
  // Partial when the path stops in a polygon other than the goal's, as for a goal on an island or
  // a search that ran out of room.
  const bool partial = path[pathCount - 1] != end->first || dtStatusDetail(status, DT_PARTIAL_RESULT);
  if (partial) {
    float closest[3];
    // Moves the end to the reachable point nearest the goal, so the corners do not lead across
    // ground outside the path.
    if (dtStatusSucceed(m.query->closestPointOnPoly(path[pathCount - 1], endPos, closest, nullptr)))
      dtVcopy(endPos, closest);
  }
  float corners[kMaxCorners * 3];
  int cornerCount = 0;
  // Pulls the polygon path tight into corner points, with the start and the end among them.
  status = m.query->findStraightPath(startPos, endPos, path, pathCount, corners, nullptr, nullptr, &cornerCount,
                                     kMaxCorners);
  if (dtStatusFailed(status) || cornerCount == 0) return result;
  result.status = partial ? PathStatus::Partial : PathStatus::Found;
  result.corners.reserve(static_cast<std::size_t>(cornerCount));
  for (int i = 0; i < cornerCount; ++i)
    result.corners.push_back({corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]});
  return result;
}

// Moves a free walker that is not in the crowd. The cursor carries its polygon from call to call,
// which keeps it on its own floor where two lie above each other. On any failure it returns `from`
// unchanged.
Vec3 NavMeshWorld::MoveAlongSurface(NavSurfaceCursor& cursor, Vec3 from, Vec3 offset) {
  Impl& m = *impl_;
  if (!m.ready) return from;
  float start[3] = {from.x, from.y, from.z};
  dtPolyRef ref = cursor.poly;
  // Keep the cursor's polygon while the walker still stands on it; a rebuilt tile or a jump
  // elsewhere means finding it again.
  if (ref && m.query->isValidPolyRef(ref, &m.filter)) {
    float closest[3];
    const bool found = dtStatusSucceed(m.query->closestPointOnPoly(ref, start, closest, nullptr));
    // Half a metre sideways tells a jump from ordinary drift. The looser vertical limit is needed
    // because `from` may carry the ground height, which can differ from the mesh.
    if (found && HorizontalDistance(closest, from) < 0.5f && std::fabs(closest[1] - from.y) < m.settings.agentHeight)
      dtVcopy(start, closest);
    else
      ref = 0;
  } else {
    ref = 0;
  }
  if (ref == 0) {
    // The cursor could not be used, so the walker is snapped to the nearest polygon and may shift
    // a little before moving.
    auto hit = m.Nearest(from, m.settings.queryExtents);
    if (!hit) return from;
    ref = hit->first;
    start[0] = hit->second.x;
    start[1] = hit->second.y;
    start[2] = hit->second.z;
  }
  // offset.y is ignored; height comes from the surface below.
  const float target[3] = {start[0] + offset.x, start[1], start[2] + offset.z};
  float moved[3];
  dtPolyRef visited[16];
  int visitedCount = 0;
  dtStatus status = m.query->moveAlongSurface(ref, start, target, &m.filter, moved, visited, &visitedCount, 16);
  if (dtStatusFailed(status)) return from;
  // The last visited polygon is where the walker ended; re-finding could jump to another floor.
  const dtPolyRef endRef = visitedCount > 0 ? visited[visitedCount - 1] : ref;
  // Detour slides the point sideways but does not adjust its height to the surface, so this is a
  // separate step.
  float h = 0;
  if (dtStatusSucceed(m.query->getPolyHeight(endRef, moved, &h))) {
    moved[1] = h;
  } else {
    // getPolyHeight can refuse a point right on the polygon's edge; the closest point on it still
    // gives a usable height.
    float closest[3];
    if (dtStatusSucceed(m.query->closestPointOnPoly(endRef, moved, closest, nullptr))) moved[1] = closest[1];
  }
  cursor.poly = endRef;
  Vec3 result{moved[0], moved[1], moved[2]};
  // A ground function overrides the mesh height where it has an answer. Elsewhere the mesh height
  // stands.
  if (m.ground)
    if (std::optional<float> g = m.ground(result.x, result.z)) result.y = *g;
  return result;
}

Vec3 NavMeshWorld::MoveAlongSurface(AgentId id, Vec3 offset) {
  Impl& m = *impl_;
  AgentRecord* a = m.FindAgent(id, "MoveAlongSurface");
  if (!a || a->crowdIndex < 0 || !m.crowd) return AgentPosition(id);
  dtCrowdAgent* ag = m.crowd->getEditableAgent(a->crowdIndex);
  // An agent that is not walking on the mesh has no usable corridor to move along.
  if (!ag || !ag->active || ag->state != DT_CROWDAGENT_STATE_WALKING) return AgentPosition(id);
  const float target[3] = {ag->npos[0] + offset.x, ag->npos[1], ag->npos[2] + offset.z};
  // Moving through the corridor stops at mesh edges and keeps the path to the target valid.
  // Writing to `npos` alone would leave the corridor behind.
  if (ag->corridor.movePosition(target, m.query.get(), &m.filter)) dtVcopy(ag->npos, ag->corridor.getPos());
  return AgentPosition(id);
}

// Affects returned positions only. The crowd itself goes on using mesh heights.
void NavMeshWorld::SetGroundHeightFunction(GroundHeightFunction ground) { impl_->ground = std::move(ground); }

// ---- Agents ----

AgentId NavMeshWorld::AddAgent(Vec3 pos, const AgentParams& params) {
  Impl& m = *impl_;
  if (!m.ready || !m.crowd) {
    m.log.Warning("navigation: AddAgent before the mesh is built");
    return {};
  }
  AgentRecord a;
  a.params = params;
  // The crowd was created for this largest radius, so a bigger agent cannot be taken as it is.
  if (a.params.radius > m.settings.maxAgentRadius) {
    m.log.Warning("navigation: agent radius " + std::to_string(params.radius) + " above maxAgentRadius; clamped");
    a.params.radius = m.settings.maxAgentRadius;
  }
  // Placed before the record is stored, so a refused agent uses up no id.
  if (!m.PlaceAgent(a, pos)) {
    m.log.Warning("navigation: AddAgent: no mesh near (" + std::to_string(pos.x) + ", " + std::to_string(pos.y) +
                  ", " + std::to_string(pos.z) + ") or the crowd is full");
    return {};
  }
  m.agents.push_back(a);
  return AgentId{static_cast<std::uint32_t>(m.agents.size())};
}

bool NavMeshWorld::RemoveAgent(AgentId id) {
  AgentRecord* a = impl_->FindAgent(id, "RemoveAgent");
  if (!a) return false;
  // Frees the crowd slot for another agent, while the record and its id stay retired.
  if (a->crowdIndex >= 0 && impl_->crowd) impl_->crowd->removeAgent(a->crowdIndex);
  a->crowdIndex = -1;
  a->alive = false;
  return true;
}

bool NavMeshWorld::SetDestination(AgentId id, Vec3 target) {
  AgentRecord* a = impl_->FindAgent(id, "SetDestination");
  if (!a) return false;
  // False when no mesh is near the target or the agent is outside the crowd. A destination set
  // earlier then stays in force.
  return impl_->RequestTarget(*a, target);
}

bool NavMeshWorld::ClearDestination(AgentId id) {
  AgentRecord* a = impl_->FindAgent(id, "ClearDestination");
  if (!a) return false;
  a->hasDestination = false;
  // Outside the crowd nothing needs braking, and forgetting the destination is enough.
  if (a->crowdIndex < 0) return true;
  // resetMoveTarget would keep the velocity; a zero velocity request brakes to a stop.
  const float zero[3] = {0, 0, 0};
  return impl_->crowd->requestMoveVelocity(a->crowdIndex, zero);
}

bool NavMeshWorld::Teleport(AgentId id, Vec3 pos) {
  Impl& m = *impl_;
  AgentRecord* a = m.FindAgent(id, "Teleport");
  if (!a || !m.crowd) return false;
  // Checked before the old crowd agent is removed, so a teleport to a place without mesh leaves
  // the agent standing where it was.
  if (!m.Nearest(pos, m.settings.queryExtents)) return false;
  // The crowd cannot move an agent; a fresh agent at the new place has no path or speed.
  if (a->crowdIndex >= 0) m.crowd->removeAgent(a->crowdIndex);
  a->crowdIndex = -1;
  // The destination is dropped on purpose; a caller that wants to walk on must call SetDestination
  // again, as NavAgentBase does.
  a->hasDestination = false;
  return m.PlaceAgent(*a, pos);
}

bool NavMeshWorld::SetMaxSpeed(AgentId id, float metresPerSecond) {
  AgentRecord* a = impl_->FindAgent(id, "SetMaxSpeed");
  if (!a) return false;
  a->params.maxSpeed = std::max(0.0f, metresPerSecond);
  // An agent outside the crowd only has its record changed. PlaceAgent passes the new speed on
  // when it joins again.
  if (a->crowdIndex >= 0) {
    dtCrowdAgentParams cp = impl_->CrowdParams(a->params);
    impl_->crowd->updateAgentParameters(a->crowdIndex, &cp);
  }
  return true;
}

bool NavMeshWorld::SetAgentParams(AgentId id, const AgentParams& params) {
  AgentRecord* a = impl_->FindAgent(id, "SetAgentParams");
  if (!a) return false;
  a->params = params;
  // Clamped to the crowd's limit as in AddAgent, but without a warning and with a floor of 0.01.
  a->params.radius = std::clamp(params.radius, 0.01f, impl_->settings.maxAgentRadius);
  a->params.maxSpeed = std::max(0.0f, params.maxSpeed);
  a->params.maxAcceleration = std::max(0.0f, params.maxAcceleration);
  if (a->crowdIndex >= 0) {
    dtCrowdAgentParams cp = impl_->CrowdParams(a->params);
    impl_->crowd->updateAgentParameters(a->crowdIndex, &cp);
  }
  return true;
}

Vec3 NavMeshWorld::AgentPosition(AgentId id) const {
  const Impl& m = *impl_;
  const AgentRecord* a = m.FindAgent(id);
  if (!a) return {};
  // Stands in while the agent is outside the crowd, for example during a scan, so its position
  // does not jump to the origin.
  Vec3 p = a->lastPosition;
  if (const dtCrowdAgent* ag = m.CrowdAgent(a)) p = {ag->npos[0], ag->npos[1], ag->npos[2]};
  if (m.ground)
    if (std::optional<float> g = m.ground(p.x, p.z)) p.y = *g;
  return p;
}

Vec3 NavMeshWorld::AgentVelocity(AgentId id) const {
  const dtCrowdAgent* ag = impl_->CrowdAgent(impl_->FindAgent(id));
  // Zero for an unknown id as well as for an agent outside the crowd.
  return ag ? Vec3{ag->vel[0], ag->vel[1], ag->vel[2]} : Vec3{};
}

bool NavMeshWorld::HasDestination(AgentId id) const {
  const AgentRecord* a = impl_->FindAgent(id);
  return a && a->hasDestination;
}

std::optional<Vec3> NavMeshWorld::AgentDestination(AgentId id) const {
  const AgentRecord* a = impl_->FindAgent(id);
  if (!a || !a->hasDestination) return std::nullopt;
  // The snapped point on the mesh, which can differ from the target passed to SetDestination.
  return a->destination;
}

bool NavMeshWorld::IsPathPartial(AgentId id) const {
  const AgentRecord* a = impl_->FindAgent(id);
  const dtCrowdAgent* ag = impl_->CrowdAgent(a);
  // `ag` is null whenever `a` is, so `a` can be read after this first test.
  if (!ag || !a->hasDestination) return false;
  // Also covers a target the crowd gave up on, so one test tells a caller that the goal will not
  // be reached.
  return ag->partial || ag->targetState == DT_CROWDAGENT_TARGET_FAILED;
}

bool NavMeshWorld::HasArrived(AgentId id, float threshold) const {
  const AgentRecord* a = impl_->FindAgent(id);
  const dtCrowdAgent* ag = impl_->CrowdAgent(a);
  if (!ag || !a->hasDestination) return false;
  // Height is ignored. False without a destination, so the answer must be used before
  // ClearDestination is called.
  return HorizontalDistance(ag->npos, a->destination) <= threshold;
}

int NavMeshWorld::AgentCount() const {
  // Counts agents not yet removed, including those that found no place on a rebuilt mesh.
  return static_cast<int>(std::count_if(impl_->agents.begin(), impl_->agents.end(),
                                        [](const AgentRecord& a) { return a.alive; }));
}

void NavMeshWorld::Update(float dt) {
  // Does nothing during a scan, when there is no crowd, or for a step of zero or less, as in a
  // paused game.
  if (!impl_->crowd || dt <= 0) return;
  impl_->crowd->update(dt, nullptr);
}

}  // namespace isle
