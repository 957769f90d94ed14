// Procedural low-poly meshes: the unit primitives the renderer instances (box, cylinder, cone,
// sphere, capsule), heightfield terrain and the water grid. Pure functions on the CPU; no GPU
// here, so they are tested headless and shared by anything that needs the shapes (renderer,
// debug tools).
//
// Unit primitives fit the box -0.5..0.5 on every axis (a capsule is the exception: radius 0.5,
// its length along y given by the caller), centred on the origin, +y up. A shape component
// scales one of them to its size through the instance matrix, so every box of a level shares
// one mesh and one draw call.
//
// Triangles wind counter-clockwise seen from outside. Normals are unit length. `gradient` is
// 0 at the bottom of a primitive and 1 at its top: the renderer blends a part's colour toward
// its top colour with it (the per-vertex tint of a flat-coloured part).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Vector.h"

namespace isle {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  /// Per-vertex colour (white for primitives; the terrain's own colours).
  Color color;
  /// 0 at the bottom .. 1 at the top of a primitive (0 for terrain and water).
  float gradient = 0;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;

  size_t triangleCount() const { return indices.size() / 3; }
};

/// The primitive kinds that are instanced.
enum class PrimitiveKind : uint8_t { Box = 0, Cylinder = 1, Cone = 2, Sphere = 3, Capsule = 4 };

/// Which cached mesh a part is drawn with: kind, segments around y and, for a capsule, the
/// length of its middle section in radii (quantised to 1/8 so near-equal capsules share a mesh).
struct PrimitiveKey {
  PrimitiveKind kind = PrimitiveKind::Box;
  uint8_t segments = 0;
  uint16_t lengthEighths = 0;
  constexpr bool operator==(const PrimitiveKey&) const = default;
  uint32_t Packed() const {
    return static_cast<uint32_t>(kind) | (uint32_t{segments} << 8) | (uint32_t{lengthEighths} << 16);
  }
};

/// Segment counts outside 3..64 are clamped into it.
int ClampSegments(int segments);

/// Unit cube, flat faces: 24 vertices, 36 indices.
MeshData BuildBox();
/// Unit cylinder (radius 0.5, y -0.5..0.5), smooth side, flat caps.
MeshData BuildCylinder(int segments);
/// Unit cone: base disc of radius 0.5 at y = -0.5, apex at y = 0.5.
MeshData BuildCone(int segments);
/// Unit sphere (radius 0.5), `segments` around y and segments/2 rings (at least 2).
MeshData BuildSphere(int segments);
/// Capsule of radius 0.5 whose straight middle section is `middleLength` long (so its total
/// height is 1 + middleLength), centred on the origin.
MeshData BuildCapsule(int segments, float middleLength);
/// The unit mesh for a key.
MeshData BuildPrimitive(PrimitiveKey key);

/// A heightfield: `columns` x `rows` grid points, point (c, r) at origin + (c * spacing,
/// heights[r * columns + c], r * spacing). Missing heights are 0, missing colours `color`.
struct HeightfieldDesc {
  Vec3 origin;
  float spacing = 1;
  int columns = 2;
  int rows = 2;
  const std::vector<float>* heights = nullptr;
  const std::vector<Color>* colors = nullptr;
  Color color;
};

/// Flat-shaded terrain (the low-poly look): each cell is two triangles with their own face
/// normal and the average colour of their corners; 6 vertices per cell. Fewer than 2 columns
/// or rows gives an empty mesh.
MeshData BuildHeightfield(const HeightfieldDesc& desc);
/// Height of the heightfield surface at world-plane point (x, z) relative to the grid (bilinear
/// over the two triangles of the cell, matching BuildHeightfield); the edge values outside.
float SampleHeightfield(const HeightfieldDesc& desc, float x, float z);

/// A flat grid in the xz plane, `cells` x `cells` quads spanning size.x by size.y, centred on
/// the origin, normals +y (the water surface; the renderer moves the vertices into waves).
MeshData BuildGrid(Vec2 size, int cells);

}  // namespace isle
