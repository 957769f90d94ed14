// The collision world on Bullet's btCollisionWorld (no dynamics world: its filter groups keep
// kinematic movers from pairing with statics and triggers).
//
// How a step works. Every body in the world sits in the broadphase with group = 1 << layer and
// mask = its layer's row of the collision matrix. A pair filter on the pair cache additionally
// refuses pairs that can never produce an event (both static, or no rigid body on either side),
// so every pair the broadphase keeps is an event candidate. `Step` brings the pair cache up to
// date and decides for each pair whether its shapes are closer than kTouchSlop:
//   - spheres and capsules against spheres, capsules and triangle meshes, and spheres against
//     boxes, are tested exactly here (segment and triangle distances): cheaper and more exact
//     than Bullet's GJK on these shapes, and movers standing on the terrain are most pairs;
//   - every other pair runs Bullet's narrowphase through the pair's cached collision algorithm,
//     with its manifold cleared first so that only this step's contact points count. That
//     makes the answer a function of the two bodies' transforms and shapes alone, so a trigger
//     pair against a triangle mesh (box triggers of buildings over the terrain: GJK and EPA on
//     every triangle under the box) keeps its last answer while neither body has changed. Each
//     body carries a revision that any pose, shape, layer or enabled change bumps; the
//     non-mesh side remembers, per mesh, both revisions and the answer.
// The touching set, keyed by body handles, is diffed against the previous step's set.
//
// Filters are read only when a pair is created, so any change to a body's layer, flags or
// shape takes it out of the world and puts it back.
//
// Sphere queries walk the broadphase trees with a stack kept in the world (Bullet's own
// aabbTest allocates one per call) and test each candidate exactly against its shape.
#include "platform/physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/core/Log.h"

namespace isle {
namespace {

constexpr float kMinSize = 1e-3f;        // smallest accepted shape dimension, metres
constexpr float kBoxMargin = 0.04f;      // Bullet's default convex margin, metres
constexpr float kMaxMovingExtent = 1e5f;  // Bullet disables a moving body with a larger AABB

// Bits kept in btCollisionObject::getUserIndex2 for the pair filter.
constexpr int kFlagStatic = 1;
constexpr int kFlagRigidBody = 2;

btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

bool IsFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool IsFinite(Quat q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

uint64_t Pack(BodyId id) { return (uint64_t{id.generation} << 32) | id.index; }

Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

Vec3 ClampVec(Vec3 v, Vec3 lo, Vec3 hi) {
  return {std::clamp(v.x, lo.x, hi.x), std::clamp(v.y, lo.y, hi.y), std::clamp(v.z, lo.z, hi.z)};
}

// Closest point to p on triangle abc, by the Voronoi region p falls in.
Vec3 ClosestPointOnTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c) {
  Vec3 ab = b - a, ac = c - a, ap = p - a;
  float d1 = Vec3::Dot(ab, ap), d2 = Vec3::Dot(ac, ap);
  if (d1 <= 0 && d2 <= 0) return a;
  Vec3 bp = p - b;
  float d3 = Vec3::Dot(ab, bp), d4 = Vec3::Dot(ac, bp);
  if (d3 >= 0 && d4 <= d3) return b;
  float vc = d1 * d4 - d3 * d2;
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
  Vec3 cp = p - c;
  float d5 = Vec3::Dot(ab, cp), d6 = Vec3::Dot(ac, cp);
  if (d6 >= 0 && d5 <= d6) return c;
  float vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
  float va = d3 * d6 - d5 * d4;
  if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
    return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  float denom = va + vb + vc;
  if (std::fabs(denom) < 1e-20f) return a;  // degenerate triangle
  float v = vb / denom, w = vc / denom;
  return a + ab * v + ac * w;
}

// Squared distance between segments p1q1 and p2q2 (either may be a point).
float SegmentSegmentDistSq(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2) {
  constexpr float kEps = 1e-12f;
  Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  float a = Vec3::Dot(d1, d1), e = Vec3::Dot(d2, d2), f = Vec3::Dot(d2, r);
  float s = 0, t = 0;
  if (a <= kEps && e <= kEps) return r.SqrLength();
  if (a <= kEps) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    float c = Vec3::Dot(d1, r);
    if (e <= kEps) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      float b = Vec3::Dot(d1, d2), denom = a * e - b * b;
      s = denom > kEps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      if (t < 0) {
        t = 0;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  return ((p1 + d1 * s) - (p2 + d2 * t)).SqrLength();
}

// Squared distance between segment pq (possibly a point) and triangle abc.
float SegmentTriangleDistSq(Vec3 p, Vec3 q, Vec3 a, Vec3 b, Vec3 c) {
  Vec3 n = Vec3::Cross(b - a, c - a);
  float dp = Vec3::Dot(p - a, n), dq = Vec3::Dot(q - a, n);
  if (dp * dq <= 0 && dp != dq) {  // the segment crosses the triangle's plane
    Vec3 x = p + (q - p) * (dp / (dp - dq));
    if ((ClosestPointOnTriangle(x, a, b, c) - x).SqrLength() <= 1e-10f) return 0;
  }
  float best = (ClosestPointOnTriangle(p, a, b, c) - p).SqrLength();
  best = std::min(best, (ClosestPointOnTriangle(q, a, b, c) - q).SqrLength());
  best = std::min(best, SegmentSegmentDistSq(p, q, a, b));
  best = std::min(best, SegmentSegmentDistSq(p, q, b, c));
  best = std::min(best, SegmentSegmentDistSq(p, q, c, a));
  return best;
}

// Finds whether any triangle of a mesh lies within `radius` of segment pq (mesh-local space;
// a sphere is a segment of zero length).
struct SweptSphereTriangleTest : btTriangleCallback {
  Vec3 p, q;
  float radiusSq = 0;
  bool touching = false;

  void processTriangle(btVector3* tri, int, int) override {
    if (touching) return;
    if (SegmentTriangleDistSq(p, q, FromBt(tri[0]), FromBt(tri[1]), FromBt(tri[2])) <= radiusSq)
      touching = true;
  }
};

struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0) return false;
    if ((p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0) return false;
    int a = static_cast<const btCollisionObject*>(p0->m_clientObject)->getUserIndex2();
    int b = static_cast<const btCollisionObject*>(p1->m_clientObject)->getUserIndex2();
    if ((a & kFlagStatic) && (b & kFlagStatic)) return false;
    return ((a | b) & kFlagRigidBody) != 0;
  }
};

// A touching pair, `lo` being the body with the smaller packed handle.
struct PairState {
  uint64_t lo = 0, hi = 0;        // packed BodyIds
  uint64_t keyLo = 0, keyHi = 0;  // their userKeys
  bool trigger = false;

  bool operator<(const PairState& o) const {
    if (lo != o.lo) return lo < o.lo;
    if (hi != o.hi) return hi < o.hi;
    return trigger < o.trigger;
  }
  bool SameAs(const PairState& o) const { return lo == o.lo && hi == o.hi && trigger == o.trigger; }
};

}  // namespace

struct PhysicsWorld::Impl {
  struct Body {
    uint32_t generation = 1;
    bool alive = false;
    bool inWorld = false;
    uint64_t key = 0;
    ShapeKind kind = ShapeKind::Box;
    Vec3 halfExtents{};  // unscaled box
    float radius = 0;    // unscaled sphere or capsule
    float height = 0;    // unscaled capsule, caps included
    Vec3 centre{}, position{}, scale{1, 1, 1};
    Quat rotation{};
    int layer = 0;
    bool trigger = false, rigidBody = false, isStatic = false, enabled = true;
    // Scaled dimensions for exact sphere tests.
    Vec3 boxHalf{};
    float sphereRadius = 0;
    float capsuleRadius = 0, capsuleHalfSegment = 0;
    // Bumped by every change that can alter a narrowphase answer: pose, shape, leaving or
    // entering the world (layer, mask, enabled and flag changes all pass through there).
    uint32_t revision = 0;
    // Narrowphase answers against triangle meshes, kept while neither revision moves.
    struct MeshTouch {
      uint32_t meshSlot = 0, meshGeneration = 0, meshRevision = 0, ownRevision = 0;
      bool touching = false;
    };
    std::vector<MeshTouch> meshTouches;
    // Triangle mesh storage; the mesh interface points into these arrays.
    std::vector<btScalar> meshVertices;
    std::vector<int> meshIndices;
    // Declared in dependency order so that they are destroyed object first.
    std::unique_ptr<btTriangleIndexVertexArray> meshInterface;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;
  };

  Log& log;
  std::unique_ptr<btDefaultCollisionConfiguration> config;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  PairFilter pairFilter;
  std::unique_ptr<btCollisionWorld> world;

  std::vector<Body> bodies;
  std::vector<uint32_t> freeSlots;
  std::size_t liveCount = 0;
  uint32_t layerMasks[kLayerCount];

  std::vector<PairState> previousPairs, currentPairs;
  std::vector<PhysicsEvent> events;
  btManifoldArray manifolds;
  mutable std::vector<const btDbvtNode*> queryStack;
  bool reuseMeshTouches = true;

  explicit Impl(Log& l) : log(l) {
    std::fill(std::begin(layerMasks), std::end(layerMasks), ~0u);
    config = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    broadphase->getOverlappingPairCache()->setOverlapFilterCallback(&pairFilter);
    world = std::make_unique<btCollisionWorld>(dispatcher.get(), broadphase.get(), config.get());
  }

  ~Impl() {
    for (Body& b : bodies) Extract(b);
    bodies.clear();
    world.reset();
    broadphase.reset();
    dispatcher.reset();
    config.reset();
  }

  Body* Find(BodyId id, const char* operation) {
    if (id.IsValid() && id.index < bodies.size()) {
      Body& b = bodies[id.index];
      if (b.alive && b.generation == id.generation) return &b;
    }
    log.Warning(std::string("PhysicsWorld::") + operation + ": unknown or removed body " +
                std::to_string(id.index) + "/" + std::to_string(id.generation));
    return nullptr;
  }
  const Body* Find(BodyId id, const char* operation) const {
    return const_cast<Impl*>(this)->Find(id, operation);
  }

  bool IsAlive(uint64_t packed) const {
    uint32_t index = static_cast<uint32_t>(packed & 0xffffffffu);
    uint32_t generation = static_cast<uint32_t>(packed >> 32);
    return index < bodies.size() && bodies[index].alive && bodies[index].generation == generation;
  }

  static btTransform WorldTransform(const Body& b) {
    Vec3 origin = b.position + b.rotation * Vec3::Scale(b.scale, b.centre);
    return btTransform(btQuaternion(b.rotation.x, b.rotation.y, b.rotation.z, b.rotation.w),
                       ToBt(origin));
  }

  int Flags(const Body& b) const {
    return (b.isStatic ? kFlagStatic : 0) | (b.rigidBody ? kFlagRigidBody : 0);
  }

  void Insert(Body& b) {
    if (b.inWorld || !b.enabled) return;
    btCollisionObject& o = *b.object;
    int cf = b.isStatic ? btCollisionObject::CF_STATIC_OBJECT
                        : btCollisionObject::CF_KINEMATIC_OBJECT;
    if (b.trigger) cf |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(cf);
    o.setUserIndex2(Flags(b));
    o.setWorldTransform(WorldTransform(b));
    world->addCollisionObject(&o, static_cast<int>(1u << b.layer),
                              static_cast<int>(layerMasks[b.layer]));
    b.inWorld = true;
    ++b.revision;
  }

  void Extract(Body& b) {
    if (!b.inWorld) return;
    world->removeCollisionObject(b.object.get());
    b.inWorld = false;
    ++b.revision;
    b.meshTouches.clear();
  }

  // (Re)creates the shape for the body's current scale. The body must be out of the world.
  void BuildShape(Body& b) {
    Vec3 s = Abs(b.scale);
    ++b.revision;
    b.object->setCollisionShape(nullptr);
    b.shape.reset();
    switch (b.kind) {
      case ShapeKind::Box: {
        Vec3 h = Vec3::Scale(b.halfExtents, s);
        h = {std::max(h.x, kMinSize), std::max(h.y, kMinSize), std::max(h.z, kMinSize)};
        b.boxHalf = h;
        auto box = std::make_unique<btBoxShape>(ToBt(h));
        // The margin lies inside the half extents; keep it inside thin boxes too.
        box->setMargin(std::min(kBoxMargin, 0.5f * std::min({h.x, h.y, h.z})));
        b.shape = std::move(box);
        break;
      }
      case ShapeKind::Sphere: {
        b.sphereRadius = std::max(kMinSize, b.radius * std::max({s.x, s.y, s.z}));
        b.shape = std::make_unique<btSphereShape>(b.sphereRadius);
        break;
      }
      case ShapeKind::Capsule: {
        float r = std::max(kMinSize, b.radius * std::max(s.x, s.z));
        float h = std::max(2 * r, b.height * s.y);
        b.capsuleRadius = r;
        b.capsuleHalfSegment = 0.5f * (h - 2 * r);
        b.shape = std::make_unique<btCapsuleShape>(r, h - 2 * r);
        break;
      }
      case ShapeKind::TriangleMesh: {
        b.meshInterface->setScaling(ToBt(b.scale));
        b.shape = std::make_unique<btBvhTriangleMeshShape>(b.meshInterface.get(), true, true);
        break;
      }
    }
    b.object->setCollisionShape(b.shape.get());
    if (!b.isStatic) {
      btVector3 lo, hi;
      b.shape->getAabb(btTransform::getIdentity(), lo, hi);
      if ((hi - lo).length() >= kMaxMovingExtent)
        log.Warning("PhysicsWorld: moving body " + std::to_string(b.key) +
                    " is too large to be tracked; mark it static");
    }
  }

  static uint32_t SlotOf(const btBroadphaseProxy* proxy) {
    return static_cast<uint32_t>(
        static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserIndex());
  }
  const Body& BodyOf(const btBroadphaseProxy* proxy) const { return bodies[SlotOf(proxy)]; }

  // Segment pq in the mesh body's local frame, swept by `reach`, against its triangles.
  static bool MeshTouchesSweptSphere(const Body& mesh, Vec3 p, Vec3 q, float reach) {
    SweptSphereTriangleTest test;
    test.p = p;
    test.q = q;
    test.radiusSq = reach * reach;
    btVector3 lo = ToBt(p), hi = ToBt(p);
    lo.setMin(ToBt(q));
    hi.setMax(ToBt(q));
    btVector3 extent(reach, reach, reach);
    static_cast<const btConcaveShape*>(mesh.shape.get())
        ->processAllTriangles(&test, lo - extent, hi + extent);
    return test.touching;
  }

  // Spheres and capsules as a world-space segment swept by a radius.
  static bool AsSweptSphere(const Body& b, Vec3& p, Vec3& q, float& radius) {
    const btTransform& t = b.object->getWorldTransform();
    if (b.kind == ShapeKind::Sphere) {
      p = q = FromBt(t.getOrigin());
      radius = b.sphereRadius;
      return true;
    }
    if (b.kind == ShapeKind::Capsule) {
      btVector3 axis = t.getBasis().getColumn(1) * b.capsuleHalfSegment;
      p = FromBt(t.getOrigin() - axis);
      q = FromBt(t.getOrigin() + axis);
      radius = b.capsuleRadius;
      return true;
    }
    return false;
  }

  // Exact touch test for the pairs movers mostly form (sphere or capsule against sphere,
  // capsule or triangle mesh, sphere against box). Returns false when the pair needs the
  // general narrowphase.
  static bool TouchExactly(const Body& a, const Body& b, bool& touching) {
    Vec3 ap, aq, bp, bq;
    float ar = 0, br = 0;
    bool aRound = AsSweptSphere(a, ap, aq, ar);
    bool bRound = AsSweptSphere(b, bp, bq, br);
    if (aRound && bRound) {
      float reach = ar + br + kTouchSlop;
      touching = SegmentSegmentDistSq(ap, aq, bp, bq) <= reach * reach;
      return true;
    }
    if (!aRound && !bRound) return false;
    const Body& other = aRound ? b : a;
    Vec3 p = aRound ? ap : bp, q = aRound ? aq : bq;
    float reach = (aRound ? ar : br) + kTouchSlop;
    const btTransform& t = other.object->getWorldTransform();
    if (other.kind == ShapeKind::TriangleMesh) {
      touching = MeshTouchesSweptSphere(other, FromBt(t.invXform(ToBt(p))),
                                        FromBt(t.invXform(ToBt(q))), reach);
      return true;
    }
    if (other.kind == ShapeKind::Box && p == q) {
      Vec3 local = FromBt(t.invXform(ToBt(p)));
      Vec3 closest = ClampVec(local, -other.boxHalf, other.boxHalf);
      touching = (local - closest).SqrLength() <= reach * reach;
      return true;
    }
    return false;  // capsule against box
  }

  // Bullet's narrowphase on a broadphase pair, keeping the pair's algorithm between steps and
  // judging only this step's contact points.
  bool TouchByNarrowphase(btBroadphasePair& pair) {
    const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    btCollisionObjectWrapper w0(nullptr, o0->getCollisionShape(), o0, o0->getWorldTransform(), -1, -1);
    btCollisionObjectWrapper w1(nullptr, o1->getCollisionShape(), o1, o1->getWorldTransform(), -1, -1);
    if (!pair.m_algorithm)
      pair.m_algorithm = dispatcher->findAlgorithm(&w0, &w1, nullptr, BT_CONTACT_POINT_ALGORITHMS);
    if (!pair.m_algorithm) return false;
    manifolds.resizeNoInitialize(0);
    pair.m_algorithm->getAllContactManifolds(manifolds);
    for (int m = 0; m < manifolds.size(); ++m) manifolds[m]->clearManifold();
    btManifoldResult result(&w0, &w1);
    pair.m_algorithm->processCollision(&w0, &w1, world->getDispatchInfo(), &result);
    manifolds.resizeNoInitialize(0);
    pair.m_algorithm->getAllContactManifolds(manifolds);
    for (int m = 0; m < manifolds.size(); ++m)
      for (int c = 0; c < manifolds[m]->getNumContacts(); ++c)
        if (manifolds[m]->getContactPoint(c).getDistance() <= kTouchSlop) return true;
    return false;
  }

  // The narrowphase, or for a trigger pair against a triangle mesh the answer of the last
  // test when neither body has changed since.
  bool TouchByNarrowphaseOrReuse(btBroadphasePair& pair, uint32_t ia, uint32_t ib) {
    Body& a = bodies[ia];
    Body& b = bodies[ib];
    bool aMesh = a.kind == ShapeKind::TriangleMesh, bMesh = b.kind == ShapeKind::TriangleMesh;
    if (!reuseMeshTouches || aMesh == bMesh || !(a.trigger || b.trigger))
      return TouchByNarrowphase(pair);
    Body& owner = aMesh ? b : a;
    const Body& mesh = aMesh ? a : b;
    uint32_t meshSlot = aMesh ? ia : ib;
    Body::MeshTouch* memo = nullptr;
    for (Body::MeshTouch& m : owner.meshTouches) {
      if (m.meshSlot == meshSlot) {
        memo = &m;
        break;
      }
    }
    if (memo && memo->meshGeneration == mesh.generation && memo->meshRevision == mesh.revision &&
        memo->ownRevision == owner.revision)
      return memo->touching;
    if (!memo) memo = &owner.meshTouches.emplace_back();
    memo->meshSlot = meshSlot;
    memo->meshGeneration = mesh.generation;
    memo->meshRevision = mesh.revision;
    memo->ownRevision = owner.revision;
    memo->touching = TouchByNarrowphase(pair);
    return memo->touching;
  }

  // True when the sphere (world space) is within kTouchSlop of the body's shape.
  bool SphereTouches(const Body& b, Vec3 centre, float radius) const {
    btVector3 local = b.object->getWorldTransform().invXform(ToBt(centre));
    Vec3 p = FromBt(local);
    float reach = radius + kTouchSlop;
    switch (b.kind) {
      case ShapeKind::Box: {
        Vec3 q = ClampVec(p, -b.boxHalf, b.boxHalf);
        return (p - q).SqrLength() <= reach * reach;
      }
      case ShapeKind::Sphere: {
        float r = reach + b.sphereRadius;
        return p.SqrLength() <= r * r;
      }
      case ShapeKind::Capsule: {
        Vec3 q{0, std::clamp(p.y, -b.capsuleHalfSegment, b.capsuleHalfSegment), 0};
        float r = reach + b.capsuleRadius;
        return (p - q).SqrLength() <= r * r;
      }
      case ShapeKind::TriangleMesh: {
        return MeshTouchesSweptSphere(b, p, p, reach);
      }
    }
    return false;
  }

  void EmitPair(const PairState& p, PhysicsEventKind kind, bool loSide, bool hiSide) {
    if (loSide) events.push_back({kind, p.keyLo, p.keyHi});
    if (hiSide) events.push_back({kind, p.keyHi, p.keyLo});
  }

  void Step() {
    events.clear();
    currentPairs.clear();

    world->computeOverlappingPairs();
    btBroadphasePairArray& pairs = world->getPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
      btBroadphasePair& pair = pairs[i];
      // The pair cache keeps pairs whose fattened boxes still meet; skip those cheaply.
      if (!TestAabbAgainstAabb2(pair.m_pProxy0->m_aabbMin, pair.m_pProxy0->m_aabbMax,
                                pair.m_pProxy1->m_aabbMin, pair.m_pProxy1->m_aabbMax))
        continue;
      uint32_t ia = SlotOf(pair.m_pProxy0), ib = SlotOf(pair.m_pProxy1);
      const Body& a = bodies[ia];
      const Body& b = bodies[ib];
      bool touching = false;
      if (!TouchExactly(a, b, touching)) touching = TouchByNarrowphaseOrReuse(pair, ia, ib);
      if (!touching) continue;

      uint64_t pa = Pack({ia, a.generation}), pb = Pack({ib, b.generation});
      PairState s;
      s.trigger = a.trigger || b.trigger;
      if (pa < pb) {
        s.lo = pa, s.hi = pb, s.keyLo = a.key, s.keyHi = b.key;
      } else {
        s.lo = pb, s.hi = pa, s.keyLo = b.key, s.keyHi = a.key;
      }
      currentPairs.push_back(s);
    }
    std::sort(currentPairs.begin(), currentPairs.end());

    // Diff against the previous step. A side whose body was removed hears nothing.
    std::size_t i = 0, j = 0;
    while (i < previousPairs.size() || j < currentPairs.size()) {
      bool takePrevious = j == currentPairs.size() ||
                          (i < previousPairs.size() && previousPairs[i] < currentPairs[j]);
      if (takePrevious) {
        const PairState& p = previousPairs[i++];
        EmitPair(p, p.trigger ? PhysicsEventKind::TriggerExit : PhysicsEventKind::ContactExit,
                 IsAlive(p.lo), IsAlive(p.hi));
      } else if (i == previousPairs.size() || !previousPairs[i].SameAs(currentPairs[j])) {
        const PairState& p = currentPairs[j++];
        EmitPair(p, p.trigger ? PhysicsEventKind::TriggerEnter : PhysicsEventKind::ContactEnter,
                 true, true);
      } else {
        const PairState& p = currentPairs[j++];
        ++i;
        if (p.trigger) EmitPair(p, PhysicsEventKind::TriggerStay, true, true);
      }
    }
    std::swap(previousPairs, currentPairs);

    std::sort(events.begin(), events.end(), [](const PhysicsEvent& x, const PhysicsEvent& y) {
      if (x.kind != y.kind) return x.kind < y.kind;
      if (x.self != y.self) return x.self < y.self;
      return x.other < y.other;
    });
  }
};

PhysicsWorld::PhysicsWorld(Log& log) : impl_(std::make_unique<Impl>(log)) {}
PhysicsWorld::~PhysicsWorld() = default;

BodyId PhysicsWorld::AddBody(const BodyDesc& desc) {
  Impl& w = *impl_;
  std::string who = "PhysicsWorld::AddBody(key " + std::to_string(desc.userKey) + "): ";
  if (!IsFinite(desc.position) || !IsFinite(desc.rotation) || !IsFinite(desc.scale) ||
      !IsFinite(desc.centre)) {
    w.log.Error(who + "non-finite pose, scale or centre; body not added");
    return {};
  }
  const ShapeDesc& shape = desc.shape;
  if (shape.kind == ShapeKind::TriangleMesh) {
    if (shape.vertices.empty() || shape.indices.empty() || shape.indices.size() % 3 != 0) {
      w.log.Error(who + "triangle mesh needs vertices and a multiple of three indices");
      return {};
    }
    for (uint32_t index : shape.indices) {
      if (index >= shape.vertices.size()) {
        w.log.Error(who + "triangle mesh index " + std::to_string(index) + " is out of range");
        return {};
      }
    }
  }

  uint32_t slot;
  if (!w.freeSlots.empty()) {
    slot = w.freeSlots.back();
    w.freeSlots.pop_back();
  } else {
    slot = static_cast<uint32_t>(w.bodies.size());
    w.bodies.emplace_back();
  }
  Impl::Body& b = w.bodies[slot];
  b.alive = true;
  b.inWorld = false;
  b.key = desc.userKey;
  b.kind = shape.kind;
  b.halfExtents = shape.halfExtents;
  b.radius = shape.radius;
  b.height = shape.height;
  b.centre = desc.centre;
  b.position = desc.position;
  b.rotation = desc.rotation.Normalized();
  b.scale = desc.scale;
  b.layer = desc.layer;
  b.trigger = desc.isTrigger;
  b.rigidBody = desc.hasRigidBody;
  b.isStatic = desc.isStatic;
  b.enabled = desc.enabled;

  if (b.layer < 0 || b.layer >= kLayerCount) {
    w.log.Warning(who + "layer " + std::to_string(b.layer) + " is outside 0..31; using 0");
    b.layer = 0;
  }
  bool badSize = false;
  switch (shape.kind) {
    case ShapeKind::Box:
      badSize = !(shape.halfExtents.x > 0 && shape.halfExtents.y > 0 && shape.halfExtents.z > 0);
      break;
    case ShapeKind::Sphere: badSize = !(shape.radius > 0); break;
    case ShapeKind::Capsule: badSize = !(shape.radius > 0 && shape.height > 0); break;
    case ShapeKind::TriangleMesh: break;
  }
  if (badSize) w.log.Warning(who + "shape size must be positive; clamped to 1 mm");

  b.meshVertices.clear();
  b.meshIndices.clear();
  b.meshInterface.reset();
  if (shape.kind == ShapeKind::TriangleMesh) {
    if (!b.isStatic) {
      w.log.Warning(who + "a triangle mesh must be static; made static");
      b.isStatic = true;
    }
    b.meshVertices.reserve(shape.vertices.size() * 3);
    for (Vec3 v : shape.vertices) b.meshVertices.insert(b.meshVertices.end(), {v.x, v.y, v.z});
    b.meshIndices.assign(shape.indices.begin(), shape.indices.end());
    b.meshInterface = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(b.meshIndices.size() / 3), b.meshIndices.data(),
        static_cast<int>(3 * sizeof(int)), static_cast<int>(shape.vertices.size()),
        b.meshVertices.data(), static_cast<int>(3 * sizeof(btScalar)));
  }

  b.object = std::make_unique<btCollisionObject>();
  b.object->setUserIndex(static_cast<int>(slot));
  // Movers are placed by their owner; never let Bullet put them to sleep.
  b.object->setActivationState(DISABLE_DEACTIVATION);
  w.BuildShape(b);
  b.object->setWorldTransform(Impl::WorldTransform(b));
  w.Insert(b);
  ++w.liveCount;
  return {slot, b.generation};
}

void PhysicsWorld::RemoveBody(BodyId id) {
  Impl& w = *impl_;
  Impl::Body* b = w.Find(id, "RemoveBody");
  if (!b) return;
  w.Extract(*b);
  b->object.reset();
  b->shape.reset();
  b->meshInterface.reset();
  b->meshVertices = {};
  b->meshIndices = {};
  b->alive = false;
  b->generation = b->generation == UINT32_MAX ? 1 : b->generation + 1;
  w.freeSlots.push_back(id.index);
  --w.liveCount;
}

bool PhysicsWorld::IsValid(BodyId id) const {
  return id.IsValid() && impl_->IsAlive(Pack(id));
}

uint64_t PhysicsWorld::Key(BodyId id) const {
  return IsValid(id) ? impl_->bodies[id.index].key : 0;
}

std::size_t PhysicsWorld::BodyCount() const { return impl_->liveCount; }

void PhysicsWorld::SetPose(BodyId id, Vec3 position, Quat rotation) {
  Impl& w = *impl_;
  Impl::Body* b = w.Find(id, "SetPose");
  if (!b) return;
  if (!IsFinite(position) || !IsFinite(rotation)) {
    w.log.Error("PhysicsWorld::SetPose(key " + std::to_string(b->key) + "): non-finite pose ignored");
    return;
  }
  Quat normalized = rotation.Normalized();
  // Compared bit for bit: an equal pose gives Bullet the very same input.
  if (std::memcmp(&b->position, &position, sizeof position) != 0 ||
      std::memcmp(&b->rotation, &normalized, sizeof normalized) != 0)
    ++b->revision;
  b->position = position;
  b->rotation = normalized;
  b->object->setWorldTransform(Impl::WorldTransform(*b));
  if (b->inWorld) w.world->updateSingleAabb(b->object.get());
}

void PhysicsWorld::SetScale(BodyId id, Vec3 scale) {
  Impl& w = *impl_;
  Impl::Body* b = w.Find(id, "SetScale");
  if (!b) return;
  if (!IsFinite(scale)) {
    w.log.Error("PhysicsWorld::SetScale(key " + std::to_string(b->key) + "): non-finite scale ignored");
    return;
  }
  if (b->scale == scale) return;
  bool wasIn = b->inWorld;
  w.Extract(*b);
  b->scale = scale;
  w.BuildShape(*b);
  b->object->setWorldTransform(Impl::WorldTransform(*b));
  if (wasIn) w.Insert(*b);
}

void PhysicsWorld::SetEnabled(BodyId id, bool enabled) {
  Impl& w = *impl_;
  Impl::Body* b = w.Find(id, "SetEnabled");
  if (!b || b->enabled == enabled) return;
  b->enabled = enabled;
  if (enabled) {
    w.Insert(*b);
  } else {
    w.Extract(*b);
  }
}

void PhysicsWorld::SetLayer(BodyId id, int layer) {
  Impl& w = *impl_;
  Impl::Body* b = w.Find(id, "SetLayer");
  if (!b) return;
  if (layer < 0 || layer >= kLayerCount) {
    w.log.Warning("PhysicsWorld::SetLayer(key " + std::to_string(b->key) + "): layer " +
                  std::to_string(layer) + " is outside 0..31; ignored");
    return;
  }
  if (b->layer == layer) return;
  w.Extract(*b);
  b->layer = layer;
  w.Insert(*b);
}

void PhysicsWorld::SetTrigger(BodyId id, bool isTrigger) {
  Impl& w = *impl_;
  Impl::Body* b = w.Find(id, "SetTrigger");
  if (!b || b->trigger == isTrigger) return;
  w.Extract(*b);
  b->trigger = isTrigger;
  w.Insert(*b);
}

void PhysicsWorld::SetRigidBody(BodyId id, bool hasRigidBody) {
  Impl& w = *impl_;
  Impl::Body* b = w.Find(id, "SetRigidBody");
  if (!b || b->rigidBody == hasRigidBody) return;
  w.Extract(*b);
  b->rigidBody = hasRigidBody;
  w.Insert(*b);
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  Impl& w = *impl_;
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
    w.log.Warning("PhysicsWorld::SetLayerCollision: layers " + std::to_string(a) + ", " +
                  std::to_string(b) + " are outside 0..31; ignored");
    return;
  }
  if (LayersCollide(a, b) == collide) return;
  if (collide) {
    w.layerMasks[a] |= 1u << b;
    w.layerMasks[b] |= 1u << a;
  } else {
    w.layerMasks[a] &= ~(1u << b);
    w.layerMasks[b] &= ~(1u << a);
  }
  for (Impl::Body& body : w.bodies) {
    if (body.inWorld && (body.layer == a || body.layer == b)) {
      w.Extract(body);
      w.Insert(body);
    }
  }
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
  return (impl_->layerMasks[a] >> b) & 1u;
}

void PhysicsWorld::OverlapSphere(Vec3 centre, float radius, uint32_t layerMask,
                                 bool includeTriggers, std::vector<uint64_t>& outKeys) const {
  const Impl& w = *impl_;
  outKeys.clear();
  if (!IsFinite(centre) || !std::isfinite(radius) || radius < 0) {
    w.log.Warning("PhysicsWorld::OverlapSphere: bad centre or radius; nothing found");
    return;
  }
  float reach = radius + kTouchSlop;
  btVector3 c = ToBt(centre), extent(reach, reach, reach);
  btDbvtVolume bounds = btDbvtVolume::FromMM(c - extent, c + extent);
  auto& stack = w.queryStack;
  for (const btDbvt& tree : w.broadphase->m_sets) {
    if (!tree.m_root) continue;
    stack.clear();
    stack.push_back(tree.m_root);
    while (!stack.empty()) {
      const btDbvtNode* n = stack.back();
      stack.pop_back();
      if (!Intersect(n->volume, bounds)) continue;
      if (n->isinternal()) {
        stack.push_back(n->childs[0]);
        stack.push_back(n->childs[1]);
        continue;
      }
      const auto* proxy = static_cast<const btBroadphaseProxy*>(n->data);
      const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      const Impl::Body& b = w.bodies[static_cast<uint32_t>(object->getUserIndex())];
      if (((layerMask >> b.layer) & 1u) == 0) continue;
      if (b.trigger && !includeTriggers) continue;
      if (w.SphereTouches(b, centre, radius)) outKeys.push_back(b.key);
    }
  }
  std::sort(outKeys.begin(), outKeys.end());
  outKeys.erase(std::unique(outKeys.begin(), outKeys.end()), outKeys.end());
}

std::optional<RayHit> PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                            uint32_t layerMask, bool includeTriggers) const {
  const Impl& w = *impl_;
  if (!IsFinite(origin) || !IsFinite(direction) || !std::isfinite(maxDistance)) {
    w.log.Warning("PhysicsWorld::Raycast: non-finite ray; no hit");
    return std::nullopt;
  }
  float length = direction.Length();
  if (length < 1e-6f || maxDistance <= 0) return std::nullopt;
  Vec3 to = origin + direction * (maxDistance / length);

  struct Callback : btCollisionWorld::ClosestRayResultCallback {
    const Impl& world;
    uint32_t mask;
    bool triggers;
    Callback(const Impl& wd, uint32_t m, bool t, const btVector3& from, const btVector3& to)
        : ClosestRayResultCallback(from, to), world(wd), mask(m), triggers(t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      const Impl::Body& b = world.bodies[static_cast<uint32_t>(object->getUserIndex())];
      return ((mask >> b.layer) & 1u) != 0 && (triggers || !b.trigger);
    }
  };
  Callback callback(w, layerMask, includeTriggers, ToBt(origin), ToBt(to));
  callback.m_collisionFilterGroup = -1;
  callback.m_collisionFilterMask = -1;
  callback.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  w.world->rayTest(ToBt(origin), ToBt(to), callback);
  if (!callback.hasHit()) return std::nullopt;

  RayHit hit;
  hit.key = w.bodies[static_cast<uint32_t>(callback.m_collisionObject->getUserIndex())].key;
  hit.point = FromBt(callback.m_hitPointWorld);
  hit.normal = FromBt(callback.m_hitNormalWorld).Normalized();
  hit.distance = callback.m_closestHitFraction * maxDistance;
  return hit;
}

Aabb PhysicsWorld::Bounds(BodyId id) const {
  const Impl::Body* b = impl_->Find(id, "Bounds");
  if (!b) return {};
  btVector3 lo, hi;
  b->shape->getAabb(b->object->getWorldTransform(), lo, hi);
  return {FromBt(lo), FromBt(hi)};
}

bool PhysicsWorld::BoundsIntersect(BodyId a, BodyId b) const {
  if (!impl_->Find(a, "BoundsIntersect") || !impl_->Find(b, "BoundsIntersect")) return false;
  return Bounds(a).Intersects(Bounds(b));
}

void PhysicsWorld::Step() { impl_->Step(); }

void PhysicsWorld::SetMeshTouchReuse(bool reuse) {
  impl_->reuseMeshTouches = reuse;
  if (!reuse)
    for (Impl::Body& b : impl_->bodies) b.meshTouches.clear();
}

const std::vector<PhysicsEvent>& PhysicsWorld::Events() const { return impl_->events; }

}  // namespace isle
