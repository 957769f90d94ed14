/*
 * Drives a trigger box with a navigation cut through activation, resizing and deactivation, and
 * judges each state by the path the graph returns. The graph is scanned once over flat ground;
 * after that the mesh changes through the queue, so a state is tested by changing the collider,
 * requesting an update and running a frame.
 */
#include <gtest/gtest.h>

#include "frame/base/DynamicCollider.h"
#include "platform/navigation/NavigationGraph.h"

namespace isle {
namespace {

constexpr double kStep = 1.0 / 60.0;

// Samples each segment at 51 points, ends included, with strict bounds. A path of fewer than two
// corners gives false, so a failed search also counts as not passing.
bool PassesThrough(const PathResult& path, float minX, float maxX, float minZ, float maxZ) {
  for (size_t i = 0; i + 1 < path.corners.size(); ++i)
    for (int s = 0; s <= 50; ++s) {
      Vec3 p = Vec3::Lerp(path.corners[i], path.corners[i + 1], s / 50.0f);
      if (p.x > minX && p.x < maxX && p.z > minZ && p.z < maxZ) return true;
    }
  return false;
}

TEST(DynamicCollider, BuildingCutsFollowTheBoxAndApplyOnlyWhenTheQueueIsAsked) {
  Game game;
  game.log().SetQuiet(true);
  GameObject& ground = game.CreateObject("ground");
  ground.SetLayer(8);
  std::vector<float> heights(21 * 21, 0.0f);
  ground.AddComponent<MeshCollider>().SetHeightfield({0, 0, 0}, 1, 21, 21, heights);
  GameObject& level = game.CreateObject("level");
  auto graphComponent = std::make_unique<NavigationGraph>();
  graphComponent->tileSize = 32;
  NavigationGraph& graph = static_cast<NavigationGraph&>(level.AddComponent(std::move(graphComponent), 0));
  DynamicColliderQueue& queue = level.AddComponent<DynamicColliderQueue>();
  graph.Scan();

  // A sawmill footprint: a 1 x 1 box scaled to 6 x 3 x 4 metres in the middle of the way.
  GameObject& building = game.CreateObject("Sawmill obstacle");
  // The object stays inactive while its scale and components are set, so all of them are in place
  // when it is switched on.
  building.SetActive(false);
  building.transform().SetPosition({10, 0, 10});
  building.transform().SetLocalScale({6, 3, 4});
  building.AddComponent<BoxCollider>().SetTrigger(true);
  building.AddComponent<NavMeshCut>().SetEnabled(false);
  DynamicCollider& dc = building.AddComponent<DynamicCollider>();
  building.SetActive(true);

  // The footprint centred on (10, 10) spans x 7 to 13 and z 8 to 12. The probe is inset by 0.2 so
  // that a detour along the edge does not count as crossing.
  auto throughFootprint = [&] { return PassesThrough(graph.FindPath({2, 0, 10}, {18, 0, 10}), 7.2f, 12.8f, 8.2f, 11.8f); };
  dc.Activate();
  game.Frame(kStep);
  EXPECT_TRUE(throughFootprint()) << "nothing applies before the queue is asked";
  queue.RequestUpdate();
  game.Frame(kStep);
  EXPECT_FALSE(queue.requestUpdate);
  EXPECT_FALSE(throughFootprint()) << "the cut of the box's scaled size is in the mesh";
  EXPECT_EQ(dc.defaultSize, Vec3(6, 3, 4));

  dc.SetStats({0, 0, 0}, {1, 3, 1});
  queue.RequestUpdate();
  game.Frame(kStep);
  // A cut 1 metre deep reaches z 9.5 to 10.5, so the probe covers the strip up to 9.5 that only
  // the old footprint blocked.
  EXPECT_TRUE(PassesThrough(graph.FindPath({2, 0, 9}, {18, 0, 9}), 7.2f, 12.8f, 8.2f, 9.5f))
      << "a smaller cut leaves the old footprint's edge walkable";
  dc.SetDefaultStats();
  dc.Deactivate();
  EXPECT_FALSE(building.activeSelf());
  queue.RequestUpdate();
  game.Frame(kStep);
  EXPECT_TRUE(throughFootprint()) << "switched off, the way is open again";
}

}  // namespace
}  // namespace isle
