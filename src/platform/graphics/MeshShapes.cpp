#include "platform/graphics/MeshShapes.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Game.h"
#include "platform/math/Angles.h"

namespace isle {
namespace {

template <class T>
void Join(std::vector<T*>& list, T* shape) {
  if (std::find(list.begin(), list.end(), shape) == list.end()) list.push_back(shape);
}

template <class T>
void Leave(std::vector<T*>& list, T* shape) {
  auto it = std::find(list.begin(), list.end(), shape);
  if (it == list.end()) return;
  *it = list.back();
  list.pop_back();
}

// A small deterministic generator for cloud layouts (independent of the game's random numbers,
// so a cloud looks the same whatever else was drawn before it).
struct PuffRandom {
  uint32_t state;
  float Next() {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) * (1.0f / 16777216.0f);
  }
};

}  // namespace

Mat4 MeshShape::MeshMatrix() const {
  return transform().localToWorldMatrix() * Mat4::TRS({}, Quat::Identity(), meshScale());
}

void MeshShape::OnEnable() { Join(game().Statics<ShapeSet>().parts, static_cast<MeshShape*>(this)); }
void MeshShape::OnDisable() { Leave(game().Statics<ShapeSet>().parts, static_cast<MeshShape*>(this)); }

PrimitiveKey CylinderShape::mesh() const {
  return {PrimitiveKind::Cylinder, static_cast<uint8_t>(ClampSegments(segments)), 0};
}
PrimitiveKey ConeShape::mesh() const { return {PrimitiveKind::Cone, static_cast<uint8_t>(ClampSegments(segments)), 0}; }
PrimitiveKey SphereShape::mesh() const {
  return {PrimitiveKind::Sphere, static_cast<uint8_t>(ClampSegments(segments)), 0};
}
PrimitiveKey CapsuleShape::mesh() const {
  float r = std::max(radius, 1e-4f);
  float middleInRadii = std::max(0.0f, height / r - 2.0f);
  // The unit capsule has radius 0.5, so its middle length is middleInRadii / 2 units.
  float eighths = std::min(middleInRadii / 2 * 8, 65535.0f);
  return {PrimitiveKind::Capsule, static_cast<uint8_t>(ClampSegments(segments)),
          static_cast<uint16_t>(std::lround(eighths))};
}

std::vector<CloudPuff> CloudShape::Puffs() const {
  std::vector<CloudPuff> out;
  Puffs(out);
  return out;
}

void CloudShape::Puffs(std::vector<CloudPuff>& out) const {
  int count = std::clamp(puffs, 1, 64);
  PuffRandom rng{static_cast<uint32_t>(seed) * 2654435761u + 12345u};
  Vec3 half = size * 0.5f;
  float across = std::max(std::min(half.x, half.z), 0.1f);
  out.clear();
  // Puffs rest on the mass's flat base (a cloud's underside reads flat, its top lumpy): the
  // first is the big core in the middle, the others scattered over an elliptic disc, smaller
  // toward the rim, each lifted a little at random. Every puff stays inside the extent.
  float big = std::max(std::min(half.y, across * 0.75f), 0.1f);
  for (int i = 0; i < count; ++i) {
    float dist = i == 0 ? 0.0f : 0.3f + 0.7f * rng.Next();
    float angle = 2 * kPi * (i / float(count) + 0.3f * rng.Next());
    float r = big * (i == 0 ? 1.0f : (1.0f - 0.55f * dist) * (0.75f + 0.25f * rng.Next()));
    float lift = i == 0 ? 0.0f : std::min(r * 0.35f * rng.Next(), half.y * 2 - 2 * r);
    Vec3 c{std::cos(angle) * dist * std::max(half.x - r, 0.0f), -half.y + r + std::max(lift, 0.0f),
           std::sin(angle) * dist * std::max(half.z - r, 0.0f)};
    out.push_back({c, r});
  }
}

void CloudShape::OnEnable() { Join(game().Statics<ShapeSet>().clouds, this); }
void CloudShape::OnDisable() { Leave(game().Statics<ShapeSet>().clouds, this); }

HeightfieldDesc TerrainShape::Desc() const {
  HeightfieldDesc d;
  d.origin = origin;
  d.spacing = spacing;
  d.columns = columns;
  d.rows = rows;
  d.heights = &heights;
  d.colors = &colors;
  d.color = color;
  return d;
}

void TerrainShape::OnEnable() { Join(game().Statics<ShapeSet>().terrains, this); }
void TerrainShape::OnDisable() { Leave(game().Statics<ShapeSet>().terrains, this); }

void WaterShape::OnEnable() { Join(game().Statics<ShapeSet>().waters, this); }
void WaterShape::OnDisable() { Leave(game().Statics<ShapeSet>().waters, this); }

}  // namespace isle
