/*
 * Loads each listed level into a fresh game, runs three frames so the scene settles, and measures
 * from the player's start. Resource objects inside the level's radius are counted, sorted into
 * kinds and looked up on the navigation graph. A failed ASSERT leaves the whole test, so the later
 * level is then not checked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "game_registration.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavigationGraph.h"
#include "player/Player.h"
#include "resources/ResourceObjectBase.h"

namespace isle {
namespace {

float Flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

struct Near {
  const char* scene;
  float radius;       // metres around the player's start
  size_t atLeast;     // resource objects expected there
  bool everyKind;     // one of each of the six kinds among them
};

// The start area of a level: resources close to the player, all reachable on the graph.
TEST(StartArea, ResourcesStandNearThePlayerOnTheNavigationGraph) {
  const Near levels[] = {{"Gathering", 6, 6, true}, {"Map_1", 7, 7, false}};
  for (const Near& l : levels) {
    SCOPED_TRACE(l.scene);
    Game game;
    game.log().SetQuiet(true);
    RegisterGameTypes(game.types());
    ASSERT_TRUE(game.scenes().LoadNow(l.scene)) << game.scenes().errors().front();
    for (int i = 0; i < 3; ++i) game.Frame(1.0 / 60);
    NavigationGraph* graph = NavigationGraph::Of(game);
    ASSERT_TRUE(graph && graph->IsReady());
    Player* player = Player::Instanse(game);
    ASSERT_TRUE(player);
    Vec3 start = player->transform().position();
    EXPECT_NEAR(start.x, 0, 0.01f) << "the player starts where the main level starts it";
    EXPECT_NEAR(start.z, -8, 0.01f);
    std::set<std::string> kinds;
    size_t near = 0;
    for (ResourceObjectBase* r : game.FindObjectsOfType<ResourceObjectBase>()) {
      Vec3 p = r->transform().position();
      // Distance is flat, ignoring height, and an object exactly on the radius still counts. With
      // the 2 m check below, Gathering's objects must lie in a ring from 2 to 6 m.
      if (Flat(p, start) > l.radius) continue;
      ++near;
      // Both enums form the key, so two objects that share a gather type but yield different
      // resources are two kinds, while duplicates collapse in the set.
      kinds.insert(std::to_string(static_cast<int>(r->resourceGatherType)) + "/" +
                   std::to_string(static_cast<int>(r->resourceType)));
      NearestNodeConstraint c;
      c.distanceXZ = true;
      auto onGraph = graph->GetNearest(p, c);
      ASSERT_TRUE(onGraph) << r->name();
      EXPECT_LT(onGraph->distance, 1.5f) << r->name() << " stands on or at the edge of the walkable ground";
      EXPECT_GT(Flat(p, start), 2.0f) << r->name() << " leaves the player room to stand";
    }
    EXPECT_GE(near, l.atLeast);
    if (l.everyKind) EXPECT_EQ(kinds.size(), 6u);
  }
}

}  // namespace
}  // namespace isle
