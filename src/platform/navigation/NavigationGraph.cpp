/*
 * Connects the scene to the navigation mesh: it turns colliders into triangles, has a NavMeshWorld
 * build a mesh from them and passes queries on to it. The world is created on first use from the
 * level settings and belongs to this component. BeginScan gathers the geometry, sizes the ground
 * ray to it and starts the build, which ScanStep or the loop in Scan then carries to its end. The
 * host keeps track of the enabled graphs and is asked to refresh the cuts before they are applied.
 */
#include "platform/navigation/NavigationGraph.h"

#include <cmath>

#include "platform/core/Game.h"
#include "platform/navigation/NavigationHost.h"
#include "platform/physics/PhysicsSystem.h"

namespace isle {
namespace {

// The ground ray uses this fixed layer; changing surfaceLayers does not change what the ray hits.
constexpr int kLayerWorldSurface = 8;
// The ground ray reaches this far below the lowest input point (metres).
constexpr float kGroundRayBelow = 50;

void AddWorldBox(NavGeometry& g, const BoxCollider& box) {
  const Transform& t = box.transform();
  // Half the scaled size: size 2 at scale 3 gives 3 m to each side of the centre.
  Vec3 half = Vec3::Scale(box.size(), t.lossyScale()) * 0.5f;
  g.AddBox(t.TransformPoint(box.center()), half, t.eulerAngles().y);
}

void AddWorldMesh(NavGeometry& g, const MeshCollider& mesh) {
  std::vector<Vec3> vertices;
  std::vector<uint32_t> indices;
  mesh.Triangles(vertices, indices);
  if (indices.empty()) return;
  Mat4 m = mesh.transform().localToWorldMatrix();
  Vec3 c = mesh.center();
  // Must be read before the vertices are appended. With 8 vertices already present, the mesh's
  // index 2 becomes 10.
  auto base = static_cast<int32_t>(g.vertices.size());
  // The collider's centre offset is in local space, so it is added before the matrix and gets
  // rotated and scaled along.
  for (Vec3 v : vertices) g.vertices.push_back(m.MultiplyPoint(v + c));
  for (uint32_t i : indices) g.indices.push_back(base + static_cast<int32_t>(i));
}

}  // namespace

NavigationGraph::NavigationGraph() = default;
NavigationGraph::~NavigationGraph() = default;

NavigationGraph* NavigationGraph::Of(Game& game) { return NavigationHost::Of(game).graph(); }

void NavigationGraph::MakeWorld() {
  NavSettings s;
  s.cellSize = cellSize;
  s.cellHeight = cellHeight;
  s.agentRadius = agentRadius;
  s.agentHeight = agentHeight;
  s.agentMaxClimb = agentMaxClimb;
  s.agentMaxSlopeDegrees = agentMaxSlope;
  s.tileSize = tileSize;
  s.tilesPerStep = tilesPerStep;
  world_ = std::make_unique<NavMeshWorld>(game().log(), s);
  // The mesh is only as high as a climb step; feet go on the terrain under the agent.
  Game* game = &this->game();
  // The lambda reads the ray members through `this` on each call, so values set by a later
  // BeginScan apply without a new hook. Capturing `this` relies on the graph owning the world that
  // stores the hook.
  world_->SetGroundHeightFunction([this, game](float x, float z) -> std::optional<float> {
    auto hit = PhysicsSystem::Of(*game).Raycast(Vec3{x, groundRayTop_, z}, Vec3{0, -1, 0},
                                                groundRayLength_, 1u << kLayerWorldSurface,
                                                QueryTriggers::Ignore);
    if (!hit) return std::nullopt;
    return hit->point.y;
  });
}

NavMeshWorld& NavigationGraph::world() {
  if (!world_) MakeWorld();
  return *world_;
}

// The cast lets const queries create the world on first use, too.
const NavMeshWorld& NavigationGraph::world() const { return const_cast<NavigationGraph*>(this)->world(); }

void NavigationGraph::Awake() { world(); }

void NavigationGraph::OnEnable() {
  NavigationHost& system = NavigationHost::Of(game());
  // Registration comes first because Of asks the host for the current graph. A graph that is not
  // the current one leaves the cuts alone.
  system.Add(*this);
  if (NavigationGraph::Of(game()) != this) return;
  system.RefreshCuts(*this);
}

void NavigationGraph::OnDisable() { NavigationHost::Of(game()).Remove(*this); }

void NavigationGraph::Start() {
  if (scanOnStart) Scan();
}

NavGeometry NavigationGraph::GatherGeometry() const {
  NavGeometry g;
  for (Collider* c : game().FindObjectsOfType<Collider>()) {
    if (!c->isActiveAndEnabled() || c->isTrigger()) continue;
    uint32_t bit = 1u << c->gameObject().layer();
    auto* box = dynamic_cast<BoxCollider*>(c);
    // Surface layers win: a collider whose layer is in both masks is handled here and never
    // reaches the obstacle branch, so it is added once.
    if (bit & surfaceLayers) {
      if (auto* mesh = dynamic_cast<MeshCollider*>(c))
        AddWorldMesh(g, *mesh);
      else if (box)
        AddWorldBox(g, *box);
    } else if ((bit & obstacleLayers) && box) {
      AddWorldBox(g, *box);
    }
  }
  auto base = static_cast<int32_t>(g.vertices.size());
  g.vertices.insert(g.vertices.end(), extra_.vertices.begin(), extra_.vertices.end());
  for (int32_t i : extra_.indices) g.indices.push_back(base + i);
  return g;
}

NavScan NavigationGraph::BeginScan() {
  NavGeometry g = GatherGeometry();
  NavBounds b = g.Bounds();
  if (!b.IsEmpty()) {
    // The ray starts one agent height above the highest input point and ends 50 m below the
    // lowest. For heights from -3 to 12 and an agent of 2 m, the top is 14 and the length 14 + 3 +
    // 50 = 67. Empty input keeps the previous values.
    groundRayTop_ = b.max.y + agentHeight;
    groundRayLength_ = groundRayTop_ - b.min.y + kGroundRayBelow;
  }
  world().SetGeometry(std::move(g));
  NavScan scan = world().BeginScan();
  if (!scan.started) game().log().Warning(name() + " : nothing to scan for the navigation mesh.");
  return scan;
}

NavScanStep NavigationGraph::ScanStep() { return world().Step(); }

bool NavigationGraph::Scan() {
  if (!BeginScan().started) return false;
  for (;;) {
    NavScanStep step = ScanStep();
    // `done` is tested first because a finished scan may no longer count as scanning. A scan that
    // stopped without `done` has failed, and the second test keeps the loop from running forever.
    if (step.done) return true;
    if (!IsScanning()) return false;
  }
}

// These checks look at world_ directly, so asking for the state does not create a world.
bool NavigationGraph::IsReady() const { return world_ && world_->IsReady(); }
bool NavigationGraph::IsScanning() const { return world_ && world_->IsScanning(); }

int NavigationGraph::ApplyPendingCuts() {
  // Runs before the apply so that any changes it queues take effect in the same call.
  NavigationHost::Of(game()).RefreshCuts(*this);
  return world().ApplyPendingCuts();
}

bool NavigationGraph::HasPendingCuts() const { return world_ && world_->HasPendingCuts(); }

PathResult NavigationGraph::FindPath(Vec3 from, Vec3 to) const { return world().FindPath(from, to); }

std::optional<NearestNode> NavigationGraph::GetNearest(Vec3 position, const NearestNodeConstraint& c) const {
  // One graph (bit 0) whose polygons all carry tag 0.
  if (!(c.graphMask & 1u) || !(c.tagMask & 1u)) return std::nullopt;
  Vec3 extents = c.searchExtents;
  // Stretches the search box to 10 km up and down, so height practically stops limiting the
  // search.
  if (c.distanceXZ) extents.y = 1e4f;
  std::optional<Vec3> p = world().NearestPoint(position, extents);
  if (!p) return std::nullopt;
  // The flag changes only the box and this measure, not how NearestPoint picks its point. An
  // offset of (3, 12, 4) reports 5 with distanceXZ and 13 without.
  float distance = c.distanceXZ ? std::hypot(p->x - position.x, p->z - position.z)
                                : Vec3::Distance(*p, position);
  return NearestNode{*p, distance};
}

}  // namespace isle
