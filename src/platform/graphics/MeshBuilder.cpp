/*
 * Generates triangle meshes by appending vertices and index triples to a MeshData. Round solids
 * are profiles swept around y by AddRevolution, with AddCap closing the open ends of cylinders and
 * cones. Terrain gives each triangle its own vertices for flat shading, while the water grid
 * shares them. SampleHeightfield splits cells along the same diagonal as BuildHeightfield, so the
 * two must change together.
 */
#include "platform/graphics/MeshBuilder.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Angles.h"

namespace isle {
namespace {

uint32_t AddVertex(MeshData& m, Vec3 p, Vec3 n, float gradient) {
  m.vertices.push_back(MeshVertex{p, n.Normalized(), Color::White(), gradient});
  return static_cast<uint32_t>(m.vertices.size() - 1);
}

void AddTriangle(MeshData& m, uint32_t a, uint32_t b, uint32_t c) {
  m.indices.insert(m.indices.end(), {a, b, c});
}

// `top` must differ from `bottom`, or this divides by zero; the callers here pass spans of at
// least 1.
float GradientOf(float y, float bottom, float top) { return (y - bottom) / (top - bottom); }

// A flat disc at height y facing up (+1) or down (-1).
void AddCap(MeshData& m, int segments, float radius, float y, float facing, float gradient) {
  // The cap gets its own rim vertices with vertical normals; sharing the side's vertices would
  // smooth the shading across the edge.
  Vec3 n{0, facing, 0};
  uint32_t centre = AddVertex(m, {0, y, 0}, n, gradient);
  uint32_t first = static_cast<uint32_t>(m.vertices.size());
  for (int i = 0; i < segments; ++i) {
    float a = 2 * kPi * i / segments;
    AddVertex(m, {radius * std::cos(a), y, radius * std::sin(a)}, n, gradient);
  }
  for (int i = 0; i < segments; ++i) {
    // The modulo joins the last rim vertex to the first: with 10 segments, i = 9 gives q = first +
    // 0.
    uint32_t p = first + i, q = first + (i + 1) % segments;
    // Going around +angle is clockwise seen from above (x toward z), so the up cap reverses.
    if (facing > 0)
      AddTriangle(m, centre, q, p);
    else
      AddTriangle(m, centre, p, q);
  }
}

// A ring-strip surface of revolution: `profile` holds (radius, y, normal radius part, normal
// y part) from bottom to top; vertices are shared along the seam-duplicated grid.
struct ProfilePoint {
  float radius, y, nr, ny;
};

void AddRevolution(MeshData& m, int segments, const std::vector<ProfilePoint>& profile, float bottom,
                   float top) {
  uint32_t first = static_cast<uint32_t>(m.vertices.size());
  for (const ProfilePoint& p : profile) {
    // The extra column repeats angle 0 at a full turn, so the index code below can use i + 1
    // without wrapping.
    for (int i = 0; i <= segments; ++i) {
      float a = 2 * kPi * i / segments;
      float c = std::cos(a), s = std::sin(a);
      AddVertex(m, {p.radius * c, p.y, p.radius * s}, {p.nr * c, p.ny, p.nr * s}, GradientOf(p.y, bottom, top));
    }
  }
  uint32_t stride = segments + 1;
  for (size_t r = 0; r + 1 < profile.size(); ++r) {
    for (int i = 0; i < segments; ++i) {
      // With first = 0 and 10 segments the stride is 11, so r = 1, i = 2 gives a = 13, b = 14, c =
      // 24, d = 25.
      uint32_t a = first + static_cast<uint32_t>(r) * stride + i;
      uint32_t b = a + 1, c = a + stride, d = c + 1;
      // Skip triangles that collapse onto a pole.
      if (profile[r].radius > 1e-6f) AddTriangle(m, a, c, b);
      // This triangle's c-d edge lies on the upper row, while a-b above lies on the lower. A
      // cone's apex therefore drops only this one.
      if (profile[r + 1].radius > 1e-6f) AddTriangle(m, b, c, d);
    }
  }
}

}  // namespace

// Three is the fewest sides that enclose a volume, and 64 fits the uint8_t of
// PrimitiveKey::segments.
int ClampSegments(int segments) { return std::clamp(segments, 3, 64); }

MeshData BuildBox() {
  MeshData m;
  m.vertices.reserve(24);
  m.indices.reserve(36);
  struct Face {
    Vec3 n, u, v;
  };
  // u x v = n, so (0,0) (1,0) (1,1) (0,1) in u, v runs counter-clockwise seen from outside.
  const Face faces[6] = {
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
  };
  for (const Face& f : faces) {
    // Corners are not shared between faces, because each face needs its own normal: 6 x 4 vertices
    // and 6 x 2 triangles.
    uint32_t base = static_cast<uint32_t>(m.vertices.size());
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& c : corners) {
      Vec3 p = f.n * 0.5f + f.u * (0.5f * c[0]) + f.v * (0.5f * c[1]);
      AddVertex(m, p, f.n, p.y + 0.5f);
    }
    AddTriangle(m, base, base + 1, base + 2);
    AddTriangle(m, base, base + 2, base + 3);
  }
  return m;
}

MeshData BuildCylinder(int segments) {
  segments = ClampSegments(segments);
  MeshData m;
  AddRevolution(m, segments, {{0.5f, -0.5f, 1, 0}, {0.5f, 0.5f, 1, 0}}, -0.5f, 0.5f);
  AddCap(m, segments, 0.5f, 0.5f, 1, 1);
  AddCap(m, segments, 0.5f, -0.5f, -1, 0);
  return m;
}

MeshData BuildCone(int segments) {
  segments = ClampSegments(segments);
  MeshData m;
  // Side normal of a cone of radius 0.5 and height 1: (1, 0.5) normalised in (r, y).
  float len = std::sqrt(1.0f + 0.25f);
  float nr = 1 / len, ny = 0.5f / len;
  // The apex is a row of coincident vertices with separate normals, so shading follows the slope
  // around the cone. Its radius is 0, so it needs no cap.
  AddRevolution(m, segments, {{0.5f, -0.5f, nr, ny}, {0.0f, 0.5f, nr, ny}}, -0.5f, 0.5f);
  AddCap(m, segments, 0.5f, -0.5f, -1, 0);
  return m;
}

MeshData BuildSphere(int segments) {
  segments = ClampSegments(segments);
  // 12 segments give 6 rings, hence 7 profile rows 30 degrees apart; the minimum of 2 keeps an
  // equator row between the poles.
  int rings = std::max(2, segments / 2);
  std::vector<ProfilePoint> profile;
  for (int r = 0; r <= rings; ++r) {
    float phi = -kPi / 2 + kPi * r / rings;  // latitude, bottom to top
    float c = std::cos(phi), s = std::sin(phi);
    // Rounded cosines may miss zero at the poles, so the radius is set to 0 there and
    // AddRevolution skips the collapsed triangles.
    profile.push_back({r == 0 || r == rings ? 0.0f : 0.5f * c, 0.5f * s, c, s});
  }
  MeshData m;
  AddRevolution(m, segments, profile, -0.5f, 0.5f);
  return m;
}

MeshData BuildCapsule(int segments, float middleLength) {
  segments = ClampSegments(segments);
  middleLength = std::max(0.0f, middleLength);
  int capRings = std::max(1, segments / 4);
  float half = middleLength / 2;
  std::vector<ProfilePoint> profile;
  for (int r = 0; r <= capRings; ++r) {  // bottom hemisphere, pole to equator
    float phi = -kPi / 2 + (kPi / 2) * r / capRings;
    float c = std::cos(phi), s = std::sin(phi);
    profile.push_back({r == 0 ? 0.0f : 0.5f * c, -half + 0.5f * s, c, s});
  }
  // The equator is added a second time, at +half, and the strip between both copies forms the
  // straight wall. For middleLength 2 they lie at y = -1 and 1, with the poles at -1.5 and 1.5.
  for (int r = 0; r <= capRings; ++r) {  // top hemisphere, equator to pole
    float phi = (kPi / 2) * r / capRings;
    float c = std::cos(phi), s = std::sin(phi);
    profile.push_back({r == capRings ? 0.0f : 0.5f * c, half + 0.5f * s, c, s});
  }
  MeshData m;
  AddRevolution(m, segments, profile, -half - 0.5f, half + 0.5f);
  return m;
}

MeshData BuildPrimitive(PrimitiveKey key) {
  switch (key.kind) {
    case PrimitiveKind::Box: return BuildBox();
    case PrimitiveKind::Cylinder: return BuildCylinder(key.segments);
    case PrimitiveKind::Cone: return BuildCone(key.segments);
    case PrimitiveKind::Sphere: return BuildSphere(key.segments);
    // The length is in mesh units, where the radius is 0.5: lengthEighths 8 gives a middle of 1
    // and a total height of 2.
    case PrimitiveKind::Capsule: return BuildCapsule(key.segments, key.lengthEighths / 8.0f);
  }
  return BuildBox();
}

namespace {

float HeightAt(const HeightfieldDesc& d, int c, int r) {
  // Widening before the multiplication keeps large grids from overflowing int.
  size_t i = static_cast<size_t>(r) * d.columns + c;
  return d.heights && i < d.heights->size() ? (*d.heights)[i] : 0.0f;
}

Color ColorAt(const HeightfieldDesc& d, int c, int r) {
  size_t i = static_cast<size_t>(r) * d.columns + c;
  return d.colors && i < d.colors->size() ? (*d.colors)[i] : d.color;
}

Vec3 PointAt(const HeightfieldDesc& d, int c, int r) {
  return d.origin + Vec3{c * d.spacing, HeightAt(d, c, r), r * d.spacing};
}

}  // namespace

MeshData BuildHeightfield(const HeightfieldDesc& d) {
  MeshData m;
  // Without a full cell there is nothing to triangulate; this check also keeps the size
  // calculation below from going negative.
  if (d.columns < 2 || d.rows < 2 || d.spacing <= 0) return m;
  size_t cells = static_cast<size_t>(d.columns - 1) * (d.rows - 1);
  m.vertices.reserve(cells * 6);
  m.indices.reserve(cells * 6);
  auto triangle = [&](int c0, int r0, int c1, int r1, int c2, int r2) {
    Vec3 a = PointAt(d, c0, r0), b = PointAt(d, c1, r1), c = PointAt(d, c2, r2);
    // On flat ground with spacing 1, the edges (0, 0, 1) and (1, 0, 1) give (0, 1, 0), so the
    // corner order decides that normals point up.
    Vec3 n = Vec3::Cross(b - a, c - a).Normalized();
    Color ca = ColorAt(d, c0, r0), cb = ColorAt(d, c1, r1), cc = ColorAt(d, c2, r2);
    Color avg{(ca.r + cb.r + cc.r) / 3, (ca.g + cb.g + cc.g) / 3, (ca.b + cb.b + cc.b) / 3,
              (ca.a + cb.a + cc.a) / 3};
    uint32_t base = static_cast<uint32_t>(m.vertices.size());
    for (Vec3 p : {a, b, c}) m.vertices.push_back(MeshVertex{p, n, avg, 0});
    AddTriangle(m, base, base + 1, base + 2);
  };
  for (int r = 0; r + 1 < d.rows; ++r) {
    for (int c = 0; c + 1 < d.columns; ++c) {
      // Seen from above (+y), +x then +z turns clockwise, so counter-clockwise from above is
      // (c,r) -> (c,r+1) -> (c+1,r+1).
      triangle(c, r, c, r + 1, c + 1, r + 1);
      triangle(c, r, c + 1, r + 1, c + 1, r);
    }
  }
  return m;
}

float SampleHeightfield(const HeightfieldDesc& d, float x, float z) {
  if (d.columns < 2 || d.rows < 2 || d.spacing <= 0) return d.origin.y;
  // Clamping in grid units makes points outside the terrain take the height of the nearest edge.
  float fx = std::clamp((x - d.origin.x) / d.spacing, 0.0f, static_cast<float>(d.columns - 1));
  float fz = std::clamp((z - d.origin.z) / d.spacing, 0.0f, static_cast<float>(d.rows - 1));
  // The far edge belongs to the last cell: with 5 columns, fx = 4 gives c = 3 and u = 1, so c + 1
  // stays on the grid.
  int c = std::min(static_cast<int>(fx), d.columns - 2);
  int r = std::min(static_cast<int>(fz), d.rows - 2);
  float u = fx - c, v = fz - r;
  // Each triangle is a plane, and both formulas agree on the diagonal u = v. With h00 = 0, h10 =
  // 1, h01 = 2, h11 = 5, the point u = 0.25, v = 0.5 takes the first branch: 3 * 0.25 + 2 * 0.5 =
  // 1.75.
  float h00 = HeightAt(d, c, r), h10 = HeightAt(d, c + 1, r);
  float h01 = HeightAt(d, c, r + 1), h11 = HeightAt(d, c + 1, r + 1);
  // The cell's diagonal runs from (c, r) to (c+1, r+1), as in BuildHeightfield.
  float h = v >= u ? h00 + (h11 - h01) * u + (h01 - h00) * v : h00 + (h10 - h00) * u + (h11 - h10) * v;
  return d.origin.y + h;
}

MeshData BuildGrid(Vec2 size, int cells) {
  // At least one cell keeps the divisions below valid, and the cap limits the mesh to 513 x 513
  // vertices.
  cells = std::clamp(cells, 1, 512);
  MeshData m;
  m.vertices.reserve(static_cast<size_t>(cells + 1) * (cells + 1));
  for (int r = 0; r <= cells; ++r)
    for (int c = 0; c <= cells; ++c)
      AddVertex(m, {size.x * (c / float(cells) - 0.5f), 0, size.y * (r / float(cells) - 0.5f)}, {0, 1, 0}, 0);
  uint32_t stride = cells + 1;
  for (int r = 0; r < cells; ++r)
    for (int c = 0; c < cells; ++c) {
      // With 4 cells the stride is 5, so r = 1, c = 2 gives a = 7, b = 8, cc = 12, dd = 13. Going
      // a, cc, dd winds counter-clockwise from above, matching the +y normals.
      uint32_t a = r * stride + c, b = a + 1, cc = a + stride, dd = cc + 1;
      AddTriangle(m, a, cc, dd);
      AddTriangle(m, a, dd, b);
    }
  return m;
}

}  // namespace isle
