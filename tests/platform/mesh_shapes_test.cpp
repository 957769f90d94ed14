/*
 * Checks the drawable shape components, the per-game set that tracks them, cloud puff generation,
 * the demo scene and the camera matrices. Each test builds its own Game, adds components to
 * objects and compares what they report with values worked out by hand. The shape set is read
 * through one reference while objects are switched off, on and destroyed, so it has to be updated
 * in place. The scene test loads the "Island" scene through the scene manager and checks what the
 * loaded components report.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game_registration.h"
#include "platform/core/Camera.h"
#include "platform/core/Game.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"
#include "platform/graphics/Lighting.h"
#include "platform/graphics/MeshShapes.h"

namespace isle {
namespace {

// Unit meshes are one unit across, so a radius counts twice in the scale: the cylinder with radius
// 0.25 and height 2 scales by (0.5, 2, 0.5). The capsule is the exception. It scales evenly by its
// diameter, because stretching it along its height would flatten the caps, and its length is part
// of the mesh key instead.
TEST(MeshShapes, EachPrimitiveScalesItsUnitMeshToItsSize) {
  Game game;
  GameObject& o = game.CreateObject("Parts");
  auto& box = o.AddComponent<BoxShape>();
  box.size = {2, 3, 4};
  auto& cyl = o.AddComponent<CylinderShape>();
  cyl.radius = 0.25f;
  cyl.height = 2;
  cyl.segments = 6;
  auto& cone = o.AddComponent<ConeShape>();
  cone.radius = 1;
  cone.height = 3;
  auto& sphere = o.AddComponent<SphereShape>();
  sphere.radius = 1.5f;
  auto& capsule = o.AddComponent<CapsuleShape>();
  capsule.radius = 0.5f;
  capsule.height = 2;
  struct Case {
    const MeshShape* shape;
    PrimitiveKind kind;
    Vec3 scale;
  } cases[] = {
      {&box, PrimitiveKind::Box, {2, 3, 4}},
      {&cyl, PrimitiveKind::Cylinder, {0.5f, 2, 0.5f}},
      {&cone, PrimitiveKind::Cone, {2, 3, 2}},
      {&sphere, PrimitiveKind::Sphere, {3, 3, 3}},
      {&capsule, PrimitiveKind::Capsule, {1, 1, 1}},
  };
  // The table holds base-class pointers, so both calls go through the MeshShape interface that all
  // five shapes share.
  for (const Case& c : cases) {
    EXPECT_EQ(c.shape->mesh().kind, c.kind);
    EXPECT_EQ(c.shape->meshScale(), c.scale);
  }
  EXPECT_EQ(cyl.mesh().segments, 6);
  // Radius 0.5, height 2: a middle section of one unit between the caps.
  EXPECT_EQ(capsule.mesh().lengthEighths, 8);

  // The object's transform applies on top of the shape's own size. For x, the unit corner 0.5
  // times size 2 times scale 2 gives 2, plus the position 1 makes 3; y is 2 + 0.5 * 3 * 2 = 5 and
  // z is 3 + 0.5 * 4 * 2 = 7.
  o.transform().SetLocalPosition({1, 2, 3});
  o.transform().SetLocalScale({2, 2, 2});
  Vec3 corner = box.MeshMatrix().MultiplyPoint({0.5f, 0.5f, 0.5f});
  EXPECT_NEAR(corner.x, 1 + 2, 1e-5f);
  EXPECT_NEAR(corner.y, 2 + 3, 1e-5f);
  EXPECT_NEAR(corner.z, 3 + 4, 1e-5f);
}

TEST(MeshShapes, CapsulesOfOneShapeShareAMeshWhateverTheirSize) {
  Game game;
  GameObject& o = game.CreateObject("Capsules");
  auto& small = o.AddComponent<CapsuleShape>();
  small.radius = 0.2f;
  small.height = 0.8f;
  auto& big = o.AddComponent<CapsuleShape>();
  big.radius = 1;
  big.height = 4;
  auto& tall = o.AddComponent<CapsuleShape>();
  tall.radius = 1;
  tall.height = 6;
  auto& squashed = o.AddComponent<CapsuleShape>();
  squashed.radius = 1;
  squashed.height = 1;  // shorter than its two caps: a sphere
  // Both have a middle section exactly one diameter long: (0.8 - 0.4) / 0.4 and (4 - 2) / 2 are
  // both 1. The tall one has (6 - 2) / 2 = 2 and needs another mesh.
  EXPECT_EQ(small.mesh(), big.mesh());
  EXPECT_NE(big.mesh(), tall.mesh());
  EXPECT_EQ(squashed.mesh().lengthEighths, 0);
  EXPECT_EQ(big.meshScale(), (Vec3{2, 2, 2}));
}

TEST(MeshShapes, TheShapeSetHoldsExactlyTheEnabledActiveShapes) {
  Game game;
  // Taken before any shape exists and kept to the end, so later changes must show up through this
  // same reference.
  const ShapeSet& set = game.Statics<ShapeSet>();
  GameObject& tree = game.CreateObject("Tree");
  GameObject& crown = game.CreateObject("Crown", &tree.transform());
  auto& trunk = tree.AddComponent<CylinderShape>();
  auto& leaves = crown.AddComponent<SphereShape>();
  auto& cloud = tree.AddComponent<CloudShape>();
  auto& terrain = game.CreateObject("Ground").AddComponent<TerrainShape>();
  auto& sea = game.CreateObject("Sea").AddComponent<WaterShape>();
  // Sorted copies are compared, so the test does not depend on the order in which the set keeps
  // its parts.
  auto parts = [&] {
    std::vector<const MeshShape*> v(set.parts.begin(), set.parts.end());
    std::sort(v.begin(), v.end());
    return v;
  };
  std::vector<const MeshShape*> both{&trunk, &leaves};
  std::sort(both.begin(), both.end());
  EXPECT_EQ(parts(), both);
  EXPECT_EQ(set.clouds, std::vector<CloudShape*>{&cloud});
  EXPECT_EQ(set.terrains, std::vector<TerrainShape*>{&terrain});
  EXPECT_EQ(set.waters, std::vector<WaterShape*>{&sea});

  trunk.SetEnabled(false);
  EXPECT_EQ(parts(), std::vector<const MeshShape*>{&leaves});
  tree.SetActive(false);  // takes the crown and the cloud with it
  EXPECT_TRUE(set.parts.empty());
  EXPECT_TRUE(set.clouds.empty());
  // The trunk was disabled on its own, so reactivating the tree is not enough to bring it back; it
  // needs both switches on.
  tree.SetActive(true);
  trunk.SetEnabled(true);
  EXPECT_EQ(parts(), both);

  game.Destroy(crown);
  // The set is checked only after a frame has run, which gives the destruction requested above
  // time to take effect.
  game.Frame(1.0 / 60);
  EXPECT_EQ(parts(), std::vector<const MeshShape*>{&trunk});
  game.Destroy(tree);
  game.Destroy(sea.gameObject());
  game.Frame(1.0 / 60);
  EXPECT_TRUE(set.parts.empty());
  EXPECT_TRUE(set.clouds.empty());
  EXPECT_TRUE(set.waters.empty());
  // The ground object was never touched, so its terrain must outlast the removal of the others.
  EXPECT_EQ(set.terrains.size(), 1u);
}

TEST(MeshShapes, CloudPuffsAreFixedBySeedAndStayInsideTheMass) {
  Game game;
  auto& cloud = game.CreateObject("Cloud").AddComponent<CloudShape>();
  cloud.size = {12, 4, 8};
  cloud.puffs = 10;
  cloud.seed = 3;
  std::vector<CloudPuff> a = cloud.Puffs();
  ASSERT_EQ(a.size(), 10u);
  // The overload that fills a caller's vector must give the same puffs as the one that returns a
  // new vector, compared exactly and not within a tolerance.
  std::vector<CloudPuff> again;
  cloud.Puffs(again);
  ASSERT_EQ(again.size(), a.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].center, again[i].center);
    EXPECT_EQ(a[i].radius, again[i].radius);
  }
  // The mass is centred on the origin, so size (12, 4, 8) gives limits of 6, 2 and 4. Each puff's
  // radius is added to its centre's distance, so the whole sphere has to fit and not just its
  // centre.
  for (const CloudPuff& p : a) {
    EXPECT_GT(p.radius, 0);
    EXPECT_LE(std::fabs(p.center.x) + p.radius, 6 + 1e-4f);
    EXPECT_LE(std::fabs(p.center.z) + p.radius, 4 + 1e-4f);
    EXPECT_LE(p.center.y + p.radius, 2 + 1e-4f);
    EXPECT_GE(p.center.y - p.radius, -2 - 1e-4f) << "no puff hangs below the mass's base";
  }
  cloud.seed = 4;
  EXPECT_NE(cloud.Puffs()[1].center, a[1].center);
  // The puff count is clamped to 1..64: 500 gives 64, and 0 still gives one puff.
  cloud.puffs = 500;
  EXPECT_EQ(cloud.Puffs().size(), 64u);
  cloud.puffs = 0;
  EXPECT_EQ(cloud.Puffs().size(), 1u);
}

TEST(MeshShapes, TheDemoIslandLoadsWithItsModelsLightAndSettings) {
  Game game;
  RegisterGameTypes(game.types());
  game.log().SetCapture(true);
  game.log().SetQuiet(true);
  // Loading has to succeed before anything below makes sense. The message shows the first load
  // error and guards against an empty error list.
  ASSERT_TRUE(game.scenes().LoadNow("Island")) << (game.scenes().errors().empty() ? "" : game.scenes().errors()[0]);
  game.Frame(1.0 / 60);
  const ShapeSet& set = game.Statics<ShapeSet>();
  EXPECT_EQ(set.terrains.size(), 1u);
  EXPECT_EQ(set.waters.size(), 1u);
  EXPECT_GE(set.clouds.size(), 3u);
  EXPECT_GE(set.parts.size(), 50u);
  const TerrainShape& t = *set.terrains[0];
  // The grid counts height samples, not the cells between them, and each sample has its own
  // colour.
  EXPECT_EQ(t.heights.size(), static_cast<size_t>(t.columns * t.rows));
  EXPECT_EQ(t.colors.size(), t.heights.size());
  ASSERT_NE(Light::Sun(game), nullptr);
  EXPECT_TRUE(Light::Sun(game)->shadows);
  EXPECT_LT(Light::Sun(game)->direction().y, 0) << "the sun shines down";
  EXPECT_NE(RenderSettings::Current(game), nullptr);
  Camera* cam = Camera::Main(game);
  ASSERT_NE(cam, nullptr);
  // A unit forward vector with y below -0.5 points more than 30 degrees under the horizon.
  EXPECT_LT(cam->transform().forward().y, -0.5f) << "the camera looks down on the island";
}

TEST(CameraView, TheCamerasRightIsTheScreensRightAndItLooksDownMinusZ) {
  Game game;
  GameObject& o = game.CreateObject("Main Camera");
  auto& cam = o.AddComponent<Camera>();
  o.transform().SetLocalPosition({5, 2, -3});
  // Pitch and yaw are both non-zero, so a swapped axis or a wrong sign in the view matrix moves
  // the points checked below.
  o.transform().SetLocalEulerAngles({20, 70, 0});
  Mat4 view = cam.ViewMatrix();
  const Transform& t = o.transform();
  Vec3 eye = t.position();
  Vec3 ahead = view.MultiplyPoint(eye + t.forward() * 10);
  EXPECT_NEAR(ahead.x, 0, 1e-4f);
  EXPECT_NEAR(ahead.y, 0, 1e-4f);
  EXPECT_NEAR(ahead.z, -10, 1e-4f);
  // Two units along the camera's right, at the same depth, must come out as +2 in view x. A
  // mirrored view would give -2.
  Vec3 right = view.MultiplyPoint(eye + t.forward() * 10 + t.right() * 2);
  EXPECT_NEAR(right.x, 2, 1e-4f);
  Vec3 up = view.MultiplyPoint(eye + t.forward() * 10 + t.up() * 3);
  EXPECT_NEAR(up.y, 3, 1e-4f);
  float w = 0;
  // MultiplyPointW hands back w separately, and only x / w tells the side of the screen, since a
  // negative w would flip the sign of x.
  Vec3 clip = cam.ProjectionMatrix(0.5f).MultiplyPointW(right, w);
  EXPECT_GT(clip.x / w, 0) << "a point to the right lands right of the screen centre";
}

}  // namespace
}  // namespace isle
