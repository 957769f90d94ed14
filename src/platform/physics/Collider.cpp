/*
 * Reports the life cycle and shape changes of colliders and rigid bodies to the collision world's
 * host, and turns mesh data into triangles. `Awake` fetches the host; until then the calls that
 * need it do nothing, so fields may be set earlier and are read when the body is built. Setters
 * only mark the shape as changed, and the host rebuilds the body later.
 */
#include "platform/physics/Collider.h"

#include <string>

#include "platform/core/Game.h"
#include "platform/navigation/NavGeometry.h"
#include "platform/physics/ColliderHost.h"

namespace isle {

void Rigidbody::OnEnable() { ColliderHost::Of(game()).MarkRigidBodiesChanged(); }
void Rigidbody::OnDisable() { ColliderHost::Of(game()).MarkRigidBodiesChanged(); }

Rigidbody* Collider::attachedRigidbody() const {
  const uint64_t version = game().HierarchyVersion();
  // A null result is cached too, so a collider without a rigid body searches its ancestors once
  // per hierarchy version, not on each call.
  if (attachedRigidbodyVersion_ != version) {
    attachedRigidbody_ = gameObject().GetComponentInParent<Rigidbody>();
    attachedRigidbodyVersion_ = version;
  }
  return attachedRigidbody_;
}

Aabb Collider::bounds() const {
  if (!system_) return {};
  return system_->Bounds(*this);
}

void Collider::Awake() { system_ = &ColliderHost::Of(game()); }
void Collider::OnEnable() {
  if (system_) system_->Enable(*this);
}
void Collider::OnDisable() {
  if (system_) system_->Disable(*this);
}
void Collider::OnDestroy() {
  if (system_) system_->Remove(*this);
}

void Collider::ShapeChanged() {
  if (system_) system_->MarkShapeChanged(*this);
}

void Collider::SetTrigger(bool isTrigger) {
  // An unchanged value returns early here and in the other setters, because a shape change costs a
  // full rebuild of the body.
  if (isTrigger_ == isTrigger) return;
  isTrigger_ = isTrigger;
  ShapeChanged();
}

void Collider::SetCenter(Vec3 center) {
  if (center_ == center) return;
  center_ = center;
  ShapeChanged();
}

void BoxCollider::SetSize(Vec3 size) {
  if (size_ == size) return;
  size_ = size;
  ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
  if (radius_ == radius) return;
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
  if (radius_ == radius) return;
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  if (height_ == height) return;
  height_ = height;
  ShapeChanged();
}

void MeshCollider::SetHeightfield(Vec3 o, float s, int c, int r, std::vector<float> h) {
  origin = o;
  spacing = s;
  columns = c;
  rows = r;
  heights = std::move(h);
  vertices.clear();
  indices.clear();
  ShapeChanged();
}

void MeshCollider::SetTriangles(std::vector<Vec3> v, std::vector<int> i) {
  // `Triangles` prefers the heightfield whenever `heights` is non-empty, so old heights left here
  // would hide the new triangles.
  heights.clear();
  columns = rows = 0;
  vertices = std::move(v);
  indices = std::move(i);
  ShapeChanged();
}

void MeshCollider::Triangles(std::vector<Vec3>& outVertices, std::vector<uint32_t>& outIndices) const {
  outVertices.clear();
  outIndices.clear();
  if (!heights.empty()) {
    NavGeometry g;
    // The outputs are already cleared, so a mismatch such as 3 x 3 points with 8 heights yields an
    // empty mesh.
    if (!g.AddHeightfield(origin, spacing, columns, rows, heights)) {
      game().log().Error(name() + " : MeshCollider heightfield needs columns * rows heights (" +
                         std::to_string(columns) + " x " + std::to_string(rows) + ", got " +
                         std::to_string(heights.size()) + ").");
      return;
    }
    outVertices = std::move(g.vertices);
    outIndices.assign(g.indices.begin(), g.indices.end());
    return;
  }
  // Indices are checked before anything is copied, so one bad index leaves both outputs empty.
  // With 4 vertices, -1 and 4 are both refused; the sign is tested first because the cast would
  // turn -1 into a huge number.
  for (int i : indices) {
    if (i < 0 || static_cast<size_t>(i) >= vertices.size()) {
      game().log().Error(name() + " : MeshCollider index " + std::to_string(i) +
                         " is outside its vertices.");
      return;
    }
  }
  outVertices = vertices;
  outIndices.assign(indices.begin(), indices.end());
}

// Builds new arrays on each call, which is costly for large terrain; the physics system asks for
// them only when it builds a body.
ShapeDesc MeshCollider::Shape() const {
  std::vector<Vec3> v;
  std::vector<uint32_t> i;
  Triangles(v, i);
  return ShapeDesc::TriangleMesh(std::move(v), std::move(i));
}

}  // namespace isle
