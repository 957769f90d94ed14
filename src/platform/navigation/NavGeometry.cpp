/*
 * Collects level shapes into one list of vertices and one of triangle indices for the voxeliser.
 * Each Add method notes the current vertex count as its base, appends its vertices and then adds
 * indices relative to that base, so shapes can be added in any order and never share vertices.
 * Winding carries meaning: it decides which side of a triangle can be walked on.
 */
#include "platform/navigation/NavGeometry.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Angles.h"

namespace isle {

// The first point replaces both corners, since an empty box starts with min at 1e30 and max at
// -1e30.
void NavBounds::Include(Vec3 p) {
  min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
  max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
}

NavBounds NavGeometry::Bounds() const {
  // Counts every vertex, including any that no triangle uses. Without vertices the result stays
  // empty.
  NavBounds b;
  for (const Vec3& v : vertices) b.Include(v);
  return b;
}

void NavGeometry::AddTriangle(Vec3 a, Vec3 b, Vec3 c) {
  // Must be read before the push_backs, while the size is still the index of the first new vertex.
  auto base = static_cast<std::int32_t>(vertices.size());
  vertices.push_back(a);
  vertices.push_back(b);
  vertices.push_back(c);
  indices.insert(indices.end(), {base, base + 1, base + 2});
}

// Expects minX < maxX and minZ < maxZ; swapping just one pair turns the face downward, and it is
// then no longer walkable. For a unit floor the first normal is (1,0,1) x (1,0,0) = (0,1,0).
void NavGeometry::AddFloor(float minX, float minZ, float maxX, float maxZ, float y) {
  auto base = static_cast<std::int32_t>(vertices.size());
  vertices.insert(vertices.end(), {{minX, y, minZ}, {maxX, y, minZ}, {maxX, y, maxZ}, {minX, y, maxZ}});
  // Counter-clockwise seen from above: the normal points up.
  indices.insert(indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
}

void NavGeometry::AddBox(Vec3 centre, Vec3 halfExtents, float yawDegrees) {
  const float yaw = yawDegrees * kPi / 180.0f;
  const float c = std::cos(yaw), s = std::sin(yaw);
  // Right-handed turn about +y: local +x goes to (c, 0, -s), local +z to (s, 0, c).
  auto corner = [&](float lx, float ly, float lz) {
    // With a yaw of 90, c = 0 and s = 1, so local (1, 0, 0) lands at (0, 0, -1) from the centre.
    return Vec3{centre.x + c * lx + s * lz, centre.y + ly, centre.z - s * lx + c * lz};
  };
  auto base = static_cast<std::int32_t>(vertices.size());
  const Vec3 h = halfExtents;
  // The bits of `i` pick the signs that kFaces relies on: i = 5 is +x, -y, +z. Changing this order
  // means rewriting the table.
  for (int i = 0; i < 8; ++i)
    vertices.push_back(corner(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z));
  // Corner i has bit 0 = +x, bit 1 = +y, bit 2 = +z. Each face wound for an outward normal.
  static constexpr std::int32_t kFaces[12][3] = {
      {2, 6, 7}, {2, 7, 3},  // +y
      {0, 1, 5}, {0, 5, 4},  // -y
      {1, 3, 7}, {1, 7, 5},  // +x
      {0, 4, 6}, {0, 6, 2},  // -x
      {4, 5, 7}, {4, 7, 6},  // +z
      {0, 2, 3}, {0, 3, 1},  // -z
  };
  for (const auto& f : kFaces) indices.insert(indices.end(), {base + f[0], base + f[1], base + f[2]});
}

bool NavGeometry::AddHeightfield(Vec3 origin, float spacing, int columns, int rows,
                                 const std::vector<float>& heights) {
  // Checked before anything is appended, so a refused grid leaves the geometry as it was. The
  // product is formed in size_t to avoid int overflow.
  if (columns < 2 || rows < 2 || heights.size() != static_cast<std::size_t>(columns) * rows)
    return false;
  auto base = static_cast<std::int32_t>(vertices.size());
  for (int r = 0; r < rows; ++r)
    for (int col = 0; col < columns; ++col)
      vertices.push_back({origin.x + col * spacing, origin.y + heights[r * columns + col],
                          origin.z + r * spacing});
  for (int r = 0; r + 1 < rows; ++r)
    for (int col = 0; col + 1 < columns; ++col) {
      // i00 is the cell's corner at low x and low z, i10 is one step along x, i01 one row along z.
      // With 3 columns and base 0, cell (row 0, column 1) uses 1, 2, 4 and 5.
      std::int32_t i00 = base + r * columns + col, i10 = i00 + 1;
      std::int32_t i01 = i00 + columns, i11 = i01 + 1;
      // Going to +z before +x gives both triangles an upward normal.
      indices.insert(indices.end(), {i00, i01, i11, i00, i11, i10});
    }
  return true;
}

}  // namespace isle
