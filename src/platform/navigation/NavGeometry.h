// The walkable input of a navigation mesh: world-space triangles (metres, y up) and the box
// the mesh covers. Plain value data with helpers for the shapes the levels are made of.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Vector.h"

namespace isle {

/// Axis-aligned world box in metres. Empty (min > max) until something is added.
struct NavBounds {
  Vec3 min{1e30f, 1e30f, 1e30f};
  Vec3 max{-1e30f, -1e30f, -1e30f};

  bool IsEmpty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
  void Include(Vec3 p);
};

/// Triangle soup fed to the voxeliser. A triangle is walkable when its normal
/// (b - a) x (c - a) points up within the agent's slope limit, so walkable faces wind
/// counter-clockwise seen from above. Steep or downward faces still block as solid.
struct NavGeometry {
  std::vector<Vec3> vertices;
  /// Three vertex indices per triangle.
  std::vector<std::int32_t> indices;

  std::size_t TriangleCount() const { return indices.size() / 3; }
  NavBounds Bounds() const;

  void AddTriangle(Vec3 a, Vec3 b, Vec3 c);
  /// A flat horizontal rectangle at height `y` from (minX, minZ) to (maxX, maxZ), facing up.
  void AddFloor(float minX, float minZ, float maxX, float maxZ, float y);
  /// A closed solid box (12 outward-facing triangles), turned by `yawDegrees` about +y.
  void AddBox(Vec3 centre, Vec3 halfExtents, float yawDegrees = 0);
  /// A regular grid terrain: `columns` x `rows` vertices spaced `spacing` metres apart from
  /// `origin` along +x and +z; `heights` holds columns * rows heights (metres, row-major by z),
  /// each added to origin.y. Does nothing (returns false) when the sizes do not match.
  bool AddHeightfield(Vec3 origin, float spacing, int columns, int rows,
                      const std::vector<float>& heights);
};

}  // namespace isle
