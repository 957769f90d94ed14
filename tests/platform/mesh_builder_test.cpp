#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "platform/graphics/MeshBuilder.h"

namespace isle {
namespace {

void ExpectWellFormed(const MeshData& m, const std::string& what) {
  ASSERT_FALSE(m.vertices.empty()) << what;
  ASSERT_EQ(m.indices.size() % 3, 0u) << what;
  for (uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size()) << what;
  for (const MeshVertex& v : m.vertices) ASSERT_NEAR(v.normal.Length(), 1.0f, 1e-4f) << what;
  // Counter-clockwise seen from outside: every triangle's own normal agrees with its vertices'.
  for (size_t t = 0; t < m.indices.size(); t += 3) {
    const MeshVertex &a = m.vertices[m.indices[t]], &b = m.vertices[m.indices[t + 1]],
                     &c = m.vertices[m.indices[t + 2]];
    Vec3 face = Vec3::Cross(b.position - a.position, c.position - a.position);
    ASSERT_GT(face.Length(), 1e-7f) << what << ": degenerate triangle " << t / 3;
    Vec3 n = a.normal + b.normal + c.normal;
    EXPECT_GT(Vec3::Dot(face, n), 0) << what << ": triangle " << t / 3 << " winds inward";
  }
}

struct PrimitiveCase {
  const char* name;
  std::function<MeshData()> build;
  size_t vertices;
  size_t indices;
  float halfHeight;  // extent along y from the centre
  float radius;      // largest distance from the y axis
};

TEST(MeshBuilder, UnitPrimitivesHaveTheirCountsExtentsAndOutwardUnitNormals) {
  // Sphere of 8 segments: 5 rings of 9 seam-duplicated vertices; triangles 8 per pole band and
  // 16 per middle band. Capsule of 8 segments: 2 cap rings per half, 6 profile rows.
  const PrimitiveCase cases[] = {
      {"box", [] { return BuildBox(); }, 24, 36, 0.5f, std::sqrt(0.5f)},
      {"cylinder 6", [] { return BuildCylinder(6); }, 2 * 7 + 2 * 7, (12 + 2 * 6) * 3, 0.5f, 0.5f},
      {"cone 8", [] { return BuildCone(8); }, 2 * 9 + 9, (8 + 8) * 3, 0.5f, 0.5f},
      {"sphere 8", [] { return BuildSphere(8); }, 5 * 9, (8 + 16 + 16 + 8) * 3, 0.5f, 0.5f},
      {"capsule 8 middle 1", [] { return BuildCapsule(8, 1.0f); }, 6 * 9, (8 + 16 + 16 + 16 + 8) * 3, 1.0f, 0.5f},
  };
  for (const PrimitiveCase& c : cases) {
    SCOPED_TRACE(c.name);
    MeshData m = c.build();
    ExpectWellFormed(m, c.name);
    EXPECT_EQ(m.vertices.size(), c.vertices);
    EXPECT_EQ(m.indices.size(), c.indices);
    float top = -1e9f, bottom = 1e9f, widest = 0;
    for (const MeshVertex& v : m.vertices) {
      top = std::max(top, v.position.y);
      bottom = std::min(bottom, v.position.y);
      widest = std::max(widest, std::hypot(v.position.x, v.position.z));
      // The tint runs from 0 at the bottom to 1 at the top.
      EXPECT_NEAR(v.gradient, (v.position.y + c.halfHeight) / (2 * c.halfHeight), 1e-5f);
    }
    EXPECT_NEAR(top, c.halfHeight, 1e-5f);
    EXPECT_NEAR(bottom, -c.halfHeight, 1e-5f);
    EXPECT_NEAR(widest, c.radius, 1e-5f);
  }
}

TEST(MeshBuilder, SphereAndCapsuleNormalsPointAwayFromTheirCore) {
  MeshData sphere = BuildSphere(12);
  for (const MeshVertex& v : sphere.vertices)
    EXPECT_NEAR(Vec3::Dot(v.normal, v.position.Normalized()), 1.0f, 1e-4f);
  MeshData capsule = BuildCapsule(12, 2.0f);
  for (const MeshVertex& v : capsule.vertices) {
    // The nearest point of the capsule's core segment (y -1..1 on the axis).
    Vec3 core{0, std::clamp(v.position.y, -1.0f, 1.0f), 0};
    EXPECT_NEAR(Vec3::Distance(v.position, core), 0.5f, 1e-4f);
    EXPECT_NEAR(Vec3::Dot(v.normal, (v.position - core).Normalized()), 1.0f, 1e-4f);
  }
}

TEST(MeshBuilder, SegmentCountsAreClampedAndKeysBuildTheirKind) {
  EXPECT_EQ(ClampSegments(1), 3);
  EXPECT_EQ(ClampSegments(500), 64);
  EXPECT_EQ(BuildCylinder(1).vertices.size(), BuildCylinder(3).vertices.size());
  EXPECT_EQ(BuildPrimitive({PrimitiveKind::Cone, 8, 0}).indices.size(), BuildCone(8).indices.size());
  EXPECT_EQ(BuildPrimitive({PrimitiveKind::Capsule, 8, 8}).vertices.size(), BuildCapsule(8, 1).vertices.size());
  PrimitiveKey a{PrimitiveKind::Sphere, 8, 0}, b{PrimitiveKind::Sphere, 10, 0}, c{PrimitiveKind::Capsule, 8, 0};
  EXPECT_NE(a.Packed(), b.Packed());
  EXPECT_NE(a.Packed(), c.Packed());
}

class HeightfieldTest : public ::testing::Test {
 protected:
  // 4 columns x 3 rows, heights rising along x, one colour per row.
  std::vector<float> heights{0, 1, 2, 3, 0, 1, 2, 3, 0.5f, 1.5f, 2.5f, 3.5f};
  std::vector<Color> colors{Color{1, 0, 0}, Color{1, 0, 0}, Color{1, 0, 0}, Color{1, 0, 0},
                            Color{0, 1, 0}, Color{0, 1, 0}, Color{0, 1, 0}, Color{0, 1, 0},
                            Color{0, 0, 1}, Color{0, 0, 1}, Color{0, 0, 1}, Color{0, 0, 1}};
  HeightfieldDesc Desc() {
    HeightfieldDesc d;
    d.origin = {10, 1, -5};
    d.spacing = 2;
    d.columns = 4;
    d.rows = 3;
    d.heights = &heights;
    d.colors = &colors;
    return d;
  }
};

TEST_F(HeightfieldTest, EveryVertexIsAGridPointAtItsHeight) {
  MeshData m = BuildHeightfield(Desc());
  ExpectWellFormed(m, "heightfield");
  EXPECT_EQ(m.vertices.size(), 6u * 3 * 2);
  EXPECT_EQ(m.triangleCount(), 2u * 3 * 2);
  std::vector<int> uses(12, 0);
  for (const MeshVertex& v : m.vertices) {
    float fc = (v.position.x - 10) / 2, fr = (v.position.z + 5) / 2;
    int c = static_cast<int>(std::lround(fc)), r = static_cast<int>(std::lround(fr));
    ASSERT_NEAR(fc, c, 1e-5f);
    ASSERT_NEAR(fr, r, 1e-5f);
    ASSERT_TRUE(c >= 0 && c < 4 && r >= 0 && r < 3);
    EXPECT_NEAR(v.position.y, 1 + heights[r * 4 + c], 1e-5f);
    EXPECT_GT(v.normal.y, 0) << "terrain faces up";
    ++uses[r * 4 + c];
  }
  // Corners of the grid belong to one or two triangles, inner points to six.
  EXPECT_EQ(uses[0], 2);
  EXPECT_EQ(uses[3], 1);
  EXPECT_EQ(uses[5], 6);
}

TEST_F(HeightfieldTest, FacesAreFlatWithTheAverageColourOfTheirCorners) {
  MeshData m = BuildHeightfield(Desc());
  for (size_t t = 0; t < m.indices.size(); t += 3) {
    const MeshVertex &a = m.vertices[m.indices[t]], &b = m.vertices[m.indices[t + 1]],
                     &c = m.vertices[m.indices[t + 2]];
    EXPECT_EQ(a.normal, b.normal);
    EXPECT_EQ(a.normal, c.normal);
    EXPECT_EQ(a.color, c.color);
    EXPECT_NEAR(a.color.r + a.color.g + a.color.b, 1.0f, 1e-5f);
  }
  // A cell between the red and green rows mixes both and no blue.
  const MeshVertex& first = m.vertices[0];
  EXPECT_GT(first.color.r, 0);
  EXPECT_GT(first.color.g, 0);
  EXPECT_EQ(first.color.b, 0);
}

TEST_F(HeightfieldTest, SamplingMatchesTheGridAndItsTriangles) {
  HeightfieldDesc d = Desc();
  struct Case {
    float x, z, height;
  } cases[] = {
      {10, -5, 1},          // first grid point
      {16, -1, 1 + 3.5f},   // last grid point
      {11, -5, 1.5f},       // halfway along a row edge
      {12, -4, 1 + 1.0f},   // halfway along a column edge (rows 0 and 1 are equal)
      {13, -1.5f, 1 + 1.875f},  // upper triangle of cell (1, 1): 1 + 0.5 * 1 + 0.75 * 0.5
      {0, -100, 1},         // outside: the nearest edge value
  };
  for (const Case& c : cases) EXPECT_NEAR(SampleHeightfield(d, c.x, c.z), c.height, 1e-4f) << c.x << ", " << c.z;
  // Every vertex of the mesh is on the sampled surface.
  for (const MeshVertex& v : BuildHeightfield(d).vertices)
    EXPECT_NEAR(SampleHeightfield(d, v.position.x, v.position.z), v.position.y, 1e-4f);
}

TEST_F(HeightfieldTest, MissingDataFallsBackAndTooSmallGridsAreEmpty) {
  HeightfieldDesc d = Desc();
  std::vector<float> few{5};
  d.heights = &few;
  d.colors = nullptr;
  d.color = Color{0.2f, 0.4f, 0.6f, 1};
  MeshData m = BuildHeightfield(d);
  ASSERT_FALSE(m.vertices.empty());
  for (const MeshVertex& v : m.vertices) EXPECT_EQ(v.color, d.color);
  EXPECT_NEAR(SampleHeightfield(d, 16, 0), 1.0f, 1e-5f);
  d.columns = 1;
  EXPECT_TRUE(BuildHeightfield(d).vertices.empty());
  d.columns = 4;
  d.spacing = 0;
  EXPECT_TRUE(BuildHeightfield(d).vertices.empty());
}

TEST(MeshBuilder, GridSpansItsSizeFacingUp) {
  MeshData m = BuildGrid({10, 4}, 5);
  ExpectWellFormed(m, "grid");
  EXPECT_EQ(m.vertices.size(), 36u);
  EXPECT_EQ(m.triangleCount(), 50u);
  float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
  for (const MeshVertex& v : m.vertices) {
    minX = std::min(minX, v.position.x);
    maxX = std::max(maxX, v.position.x);
    minZ = std::min(minZ, v.position.z);
    maxZ = std::max(maxZ, v.position.z);
    EXPECT_EQ(v.normal, (Vec3{0, 1, 0}));
  }
  EXPECT_FLOAT_EQ(minX, -5);
  EXPECT_FLOAT_EQ(maxX, 5);
  EXPECT_FLOAT_EQ(minZ, -2);
  EXPECT_FLOAT_EQ(maxZ, 2);
}

}  // namespace
}  // namespace isle
