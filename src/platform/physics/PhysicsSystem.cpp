/*
 * Mirrors colliders into a collision world, steps that world, hands its events to components and
 * answers queries. A collider gets a slot in `entries_` when first enabled and keeps it until
 * removed; `slotByKey_` leads from the key the world reports back to that slot. Changes to shapes,
 * poses and rigid bodies are gathered as flags and version stamps, and `Sync` applies them. The
 * fixed step and the spatial queries call `Sync` first, so they work on current poses.
 */
#include "platform/physics/PhysicsSystem.h"

namespace isle {

PhysicsSystem::PhysicsSystem(Game& game) : game_(game), world_(game.log()) {
  for (int layer = 0; layer < PhysicsWorld::kLayerCount; ++layer)
    world_.SetLayerCollision(kLayerNoCollision, layer, false);
}

PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem& PhysicsSystem::Of(Game& game) {
  if (PhysicsSystem* s = game.GetSystem<PhysicsSystem>()) return *s;
  return game.AddSystem(std::make_unique<PhysicsSystem>(game));
}

ColliderHost& ColliderHost::Of(Game& game) { return PhysicsSystem::Of(game); }

// ---- bodies ------------------------------------------------------------------------------

BodyDesc PhysicsSystem::DescOf(Collider& c, const Entry& e) const {
  BodyDesc d;
  d.shape = c.Shape();
  d.centre = c.center();
  const Transform& t = c.transform();
  d.position = t.position();
  d.rotation = t.rotation();
  // Scale and layer come from the entry, which `SyncEntry` fills just before, so that its later
  // comparisons match what the body was really built with.
  d.scale = e.scale;
  d.layer = e.layer;
  d.isTrigger = c.isTrigger();
  d.hasRigidBody = e.hasRigidBody;
  // Bodies without a rigid body are the static scenery; two of them never pair.
  d.isStatic = !e.hasRigidBody || d.shape.kind == ShapeKind::TriangleMesh;
  d.enabled = c.isActiveAndEnabled();
  d.userKey = e.key;
  return d;
}

void PhysicsSystem::Enable(Collider& c) {
  dirty_ = true;
  // A known collider only has its body switched on again. A slot without a body, such as a mesh
  // with no triangles yet, stays that way until a change makes `SyncEntry` build one.
  if (c.slot_ >= 0) {
    if (entries_[c.slot_].body.IsValid()) world_.SetEnabled(entries_[c.slot_].body, true);
    return;
  }
  int slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<int>(entries_.size());
    entries_.emplace_back();
  }
  Entry& e = entries_[slot];
  e = Entry{};
  e.collider = Handle<Collider>(&c);
  e.key = static_cast<uint64_t>(c.InstanceId());
  c.slot_ = slot;
  slotByKey_[e.key] = slot;
  // Forced, because the version in a blank entry says nothing about this collider; the body is
  // built at once rather than at the next sync.
  SyncEntry(e, true);
}

void PhysicsSystem::Disable(Collider& c) {
  // Slot and body are kept, so enabling the collider again needs no rebuild.
  if (c.slot_ < 0 || !entries_[c.slot_].body.IsValid()) return;
  world_.SetEnabled(entries_[c.slot_].body, false);
}

void PhysicsSystem::Remove(Collider& c) {
  if (c.slot_ < 0) return;
  Entry& e = entries_[c.slot_];
  // The body and the key are released before the entry is blanked, since both are read from it.
  // Setting `slot_` to -1 at the end makes a second call do nothing.
  if (e.body.IsValid()) world_.RemoveBody(e.body);
  slotByKey_.erase(e.key);
  e = Entry{};
  freeSlots_.push_back(c.slot_);
  c.slot_ = -1;
}

void PhysicsSystem::MarkShapeChanged(Collider& c) {
  if (c.slot_ < 0) return;
  // Only a flag, so changing centre and trigger in a row costs one rebuild, not two.
  entries_[c.slot_].rebuild = true;
  dirty_ = true;
}

// ---- mirroring -----------------------------------------------------------------------------

void PhysicsSystem::SyncEntry(Entry& e, bool force) {
  Collider* c = e.collider.get();
  if (!c) return;  // destroyed; its body goes when its OnDestroy runs
  const Transform& t = c->transform();
  uint64_t version = t.worldVersion();
  bool moved = force || version != e.version;
  if (!moved && !e.rebuild && !rigidBodiesChanged_) return;
  e.version = version;

  Rigidbody* rb = c->attachedRigidbody();
  bool hasRigidBody = rb != nullptr;
  // The static flag is set only when a body is built. A box that gains a rigid body goes from
  // static to moving, so its body has to be replaced.
  bool staticChanged = e.body.IsValid() && hasRigidBody != e.hasRigidBody;
  e.rigidbody = Handle<Rigidbody>(rb);
  e.hasRigidBody = hasRigidBody;

  int layer = c->gameObject().layer();
  Vec3 scale = t.lossyScale();
  // Pose, scale and layer can be changed on a living body; a new shape or static flag needs a new
  // one.
  if (force || e.rebuild || staticChanged || !e.body.IsValid()) {
    if (e.body.IsValid()) world_.RemoveBody(e.body);
    e.layer = layer;
    e.scale = scale;
    BodyDesc desc = DescOf(*c, e);
    // A mesh collider without triangles yet (filled in after it was added) has no body.
    bool emptyMesh = desc.shape.kind == ShapeKind::TriangleMesh && desc.shape.indices.empty();
    e.body = emptyMesh ? BodyId{} : world_.AddBody(desc);
    e.rebuild = false;
    return;
  }
  // Reached without movement when a rigid body came or went elsewhere and this collider still has
  // one, or still has none: its pose is already right.
  if (!moved) return;
  world_.SetPose(e.body, t.position(), t.rotation());
  if (!(scale == e.scale)) {
    e.scale = scale;
    world_.SetScale(e.body, scale);
  }
  if (layer != e.layer) {
    e.layer = layer;
    world_.SetLayer(e.body, layer);
  }
}

void PhysicsSystem::Sync() {
  uint64_t version = game_.CurrentTransformVersion();
  // With no flags set, an unchanged version skips the whole walk: synced at 41 and still 41
  // returns, 42 goes on.
  if (!dirty_ && !rigidBodiesChanged_ && version == syncedVersion_) return;
  for (Entry& e : entries_)
    if (e.key != 0) SyncEntry(e, false);
  // Cleared only after the loop, because `SyncEntry` reads this flag to decide whether an unmoved
  // entry must look up its rigid body again.
  rigidBodiesChanged_ = false;
  dirty_ = false;
  syncedVersion_ = version;
}

// Null both for a key without a slot and for a collider already destroyed whose slot is still
// held, so callers must test the result.
Collider* PhysicsSystem::ColliderOf(uint64_t key) const {
  auto it = slotByKey_.find(key);
  if (it == slotByKey_.end()) return nullptr;
  return entries_[it->second].collider.get();
}

// ---- events --------------------------------------------------------------------------------

void PhysicsSystem::FixedStep(Game&) {
  // Poses must be in place before the step, or events would be worked out from old positions.
  Sync();
  world_.Step();
  // Callbacks may add, move or remove bodies; they never see the list being walked.
  events_.assign(world_.Events().begin(), world_.Events().end());
  for (const PhysicsEvent& ev : events_) Deliver(ev);
}

void PhysicsSystem::Deliver(const PhysicsEvent& ev) {
  // Keys are resolved at delivery, so a collider removed by an earlier callback silently drops its
  // remaining events.
  Collider* self = ColliderOf(ev.self);
  Collider* other = ColliderOf(ev.other);
  if (!self || !other) return;
  // The event goes to the collider's own object and then to its rigid body's object. When both are
  // the same object the second target stays null, so its components are not called twice.
  GameObject* targets[2] = {&self->gameObject(), nullptr};
  if (Rigidbody* rb = self->attachedRigidbody())
    if (&rb->gameObject() != targets[0]) targets[1] = &rb->gameObject();
  Handle<Collider> otherHandle(other);
  for (GameObject* target : targets) {
    if (!target) continue;
    Handle<GameObject> targetHandle(target);
    // New components added by a callback are not called for this event.
    size_t count = target->components().size();
    for (size_t i = 0; i < count; ++i) {
      // Checked before each component, as the previous callback may have destroyed or deactivated
      // either side.
      if (!targetHandle || !target->activeInHierarchy() || !otherHandle) break;
      // The list may also have shrunk: with a count of 3 and one component removed, index 2 no
      // longer exists. Indexing afresh each time also survives a reallocation of the list.
      if (i >= target->components().size()) break;
      Component* comp = target->components()[i].get();
      if (!comp->IsAlive()) continue;
      switch (ev.kind) {
        case PhysicsEventKind::TriggerEnter: comp->OnTriggerEnter(*other); break;
        case PhysicsEventKind::TriggerStay: comp->OnTriggerStay(*other); break;
        case PhysicsEventKind::TriggerExit: comp->OnTriggerExit(*other); break;
        case PhysicsEventKind::ContactEnter:
        case PhysicsEventKind::ContactExit: {
          Collision collision{other, &other->gameObject(), other->attachedRigidbody(),
                              &other->transform()};
          if (ev.kind == PhysicsEventKind::ContactEnter)
            comp->OnCollisionEnter(collision);
          else
            comp->OnCollisionExit(collision);
          break;
        }
      }
    }
  }
}

// ---- queries -------------------------------------------------------------------------------

void PhysicsSystem::OverlapSphere(Vec3 centre, float radius, uint32_t layerMask,
                                  QueryTriggers triggers, std::vector<Collider*>& out) {
  Sync();
  world_.OverlapSphere(centre, radius, layerMask, triggers == QueryTriggers::Collide, keys_);
  // The caller's list is replaced, not extended, and keys whose collider is gone are left out.
  out.clear();
  for (uint64_t key : keys_)
    if (Collider* c = ColliderOf(key)) out.push_back(c);
}

std::optional<RaycastHit> PhysicsSystem::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                 uint32_t layerMask, QueryTriggers triggers) {
  Sync();
  // A collider destroyed this frame still has its body until its OnDestroy; switch such bodies
  // off and look again so that the ray reaches what lies behind.
  for (;;) {
    auto hit = world_.Raycast(origin, direction, maxDistance, layerMask,
                              triggers == QueryTriggers::Collide);
    if (!hit) return std::nullopt;
    if (Collider* c = ColliderOf(hit->key)) return RaycastHit{hit->point, hit->normal, hit->distance, c};
    auto it = slotByKey_.find(hit->key);
    // A body without a slot cannot be switched off here, and repeating the ray would hit it again
    // without end.
    if (it == slotByKey_.end()) return std::nullopt;
    world_.SetEnabled(entries_[it->second].body, false);
  }
}

Aabb PhysicsSystem::Bounds(const Collider& c) {
  Sync();
  // Tested after `Sync`, which may just have built or dropped the body.
  if (c.slot_ < 0 || !entries_[c.slot_].body.IsValid()) return {};
  return world_.Bounds(entries_[c.slot_].body);
}

bool PhysicsSystem::BoundsIntersect(const Collider& a, const Collider& b) {
  Sync();
  if (a.slot_ < 0 || b.slot_ < 0) return false;
  return world_.BoundsIntersect(entries_[a.slot_].body, entries_[b.slot_].body);
}

// ---- game-facing queries -------------------------------------------------------------------

namespace Physics {

std::vector<Collider*> OverlapSphere(Game& game, Vec3 centre, float radius, uint32_t layerMask,
                                     QueryTriggers triggers) {
  std::vector<Collider*> out;
  PhysicsSystem::Of(game).OverlapSphere(centre, radius, layerMask, triggers, out);
  return out;
}

std::optional<RaycastHit> Raycast(Game& game, Vec3 origin, Vec3 direction, float maxDistance,
                                  uint32_t layerMask, QueryTriggers triggers) {
  return PhysicsSystem::Of(game).Raycast(origin, direction, maxDistance, layerMask, triggers);
}

bool BoundsIntersect(const Collider& a, const Collider& b) {
  // The system is taken from `a` alone, so both colliders must belong to the same game: their
  // slots index that system's entries.
  return PhysicsSystem::Of(a.game()).BoundsIntersect(a, b);
}

void SetLayerCollision(Game& game, int a, int b, bool collide) {
  PhysicsSystem::Of(game).world().SetLayerCollision(a, b, collide);
}

bool LayersCollide(Game& game, int a, int b) { return PhysicsSystem::Of(game).world().LayersCollide(a, b); }

}  // namespace Physics

}  // namespace isle
