// The physics of one game: mirrors the scene's colliders into a `PhysicsWorld`, steps it after
// each fixed step's FixedUpdate calls and delivers its trigger and contact events to the
// objects' components. Game code reaches it through the `Physics` queries below.
//
// Mirroring. A collider gets a body when it is first enabled on an active object and loses it
// when it is destroyed; disabling the collider or deactivating its object switches the body
// off. Poses, scales, layers and the rigid-body rule are copied lazily, before every query and
// before every step, and only for colliders whose transform stamp (`Transform::worldVersion`)
// changed — nothing at all is copied when no transform in the game moved. So a moved object is
// seen by the very next query, with no step in between.
//
// Layers. Object layer = body layer; query masks are `1 << layer` bits. Layer 6 ("no
// collision") touches nothing: its bodies give no events (queries still find them when their
// mask asks for layer 6). Every other pair of layers collides unless changed with
// `Physics::SetLayerCollision`.
//
// Events (`FixedStep`). The world's events of the step are copied first, then delivered in the
// world's stable order (kind, then self and other by collider creation order): each event goes
// to every living component (enabled or not, so that a component can re-enable itself) of the
// collider's object and, when the collider's rigid body sits on another object, of that object
// too — the way trigger zones whose collider is a child of their rigid body hear of entries.
// Objects that are not active in the hierarchy hear nothing. Inside a callback, game code may
// move, activate, deactivate or destroy any object: later events whose collider or other side
// has been destroyed meanwhile are skipped; a collider switched off gives its Exit events on the
// next step (to both sides, the inactive side hearing nothing). A destroyed collider's partners
// get no Exit event, as there is no collider left to hand them; handles to it read empty.
//
// Cost. A query costs the world's query plus, when something moved since the last sync, one
// stamp comparison per collider. A step allocates nothing once buffers have grown.
#pragma once

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/core/Game.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderHost.h"
#include "platform/physics/PhysicsWorld.h"

namespace isle {

/// Whether queries report trigger colliders.
enum class QueryTriggers { Ignore, Collide };

struct RaycastHit {
  Vec3 point{};
  Vec3 normal{};        ///< unit length, facing the ray's origin
  float distance = 0;   ///< metres from the origin
  Collider* collider = nullptr;
};

/// Every layer bit set.
inline constexpr uint32_t kAllLayers = 0xffffffffu;
/// The layer whose bodies touch nothing.
inline constexpr int kLayerNoCollision = 6;

class PhysicsSystem : public GameSystem, public ColliderHost {
 public:
  explicit PhysicsSystem(Game& game);
  ~PhysicsSystem() override;

  /// The game's physics system, added to the frame loop on first use.
  static PhysicsSystem& Of(Game& game);

  void FixedStep(Game& game) override;

  /// Copies every pending pose, layer and shape change into the world (see the header).
  void Sync();
  PhysicsWorld& world() { return world_; }

  /// Fills `out` (cleared first) with the colliders touching the sphere, in creation order.
  void OverlapSphere(Vec3 centre, float radius, uint32_t layerMask, QueryTriggers triggers,
                     std::vector<Collider*>& out);
  std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                    uint32_t layerMask, QueryTriggers triggers);
  Aabb Bounds(const Collider& collider) override;
  /// False when either collider has no body.
  bool BoundsIntersect(const Collider& a, const Collider& b);

  /// Number of colliders that have a body.
  size_t BodyCount() const { return world_.BodyCount(); }

  // ---- called by the components (see ColliderHost.h) ----
  void Enable(Collider& collider) override;
  void Disable(Collider& collider) override;
  void Remove(Collider& collider) override;
  void MarkShapeChanged(Collider& collider) override;
  void MarkRigidBodiesChanged() override { rigidBodiesChanged_ = true; }

 private:
  struct Entry {
    Handle<Collider> collider;
    BodyId body;
    uint64_t key = 0;
    uint64_t version = 0;  // transform stamp last copied
    bool rebuild = false;  // shape or static-ness changed: re-add the body
    bool hasRigidBody = false;
    Handle<Rigidbody> rigidbody;
    int layer = 0;
    Vec3 scale{1, 1, 1};
  };

  BodyDesc DescOf(Collider& c, const Entry& e) const;
  void SyncEntry(Entry& e, bool force);
  Collider* ColliderOf(uint64_t key) const;
  void Deliver(const PhysicsEvent& ev);

  Game& game_;
  PhysicsWorld world_;
  std::vector<Entry> entries_;
  std::vector<int> freeSlots_;
  std::unordered_map<uint64_t, int> slotByKey_;
  uint64_t syncedVersion_ = ~uint64_t{0};
  bool dirty_ = false;
  bool rigidBodiesChanged_ = false;
  std::vector<PhysicsEvent> events_;
  std::vector<uint64_t> keys_;
};

/// Queries for game code; each syncs moved colliders first.
namespace Physics {

std::vector<Collider*> OverlapSphere(Game& game, Vec3 centre, float radius,
                                     uint32_t layerMask = kAllLayers,
                                     QueryTriggers triggers = QueryTriggers::Collide);
/// The nearest hit within `maxDistance` metres; `direction` need not be unit length.
std::optional<RaycastHit> Raycast(Game& game, Vec3 origin, Vec3 direction, float maxDistance,
                                  uint32_t layerMask = kAllLayers,
                                  QueryTriggers triggers = QueryTriggers::Collide);
/// Whether the world bounds of two colliders overlap.
bool BoundsIntersect(const Collider& a, const Collider& b);
void SetLayerCollision(Game& game, int a, int b, bool collide);
bool LayersCollide(Game& game, int a, int b);

}  // namespace Physics

}  // namespace isle
