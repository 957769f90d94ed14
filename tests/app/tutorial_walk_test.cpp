// The tutorial as level data: trees near the start, a cloud paid from them, and the exit portal
// that comes on when the cloud opens.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "buildings/BuildingBase.h"
#include "app/StickWalker.h"
#include "app/VirtualThumb.h"
#include "buildings/BuildingZone.h"
#include "frame/LevelLoading.h"
#include "game_registration.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "resources/InventoryModule.h"
#include "resources/PickableItemBase.h"
#include "platform/navigation/NavigationGraph.h"
#include "player/Player.h"
#include "resources/ResourceObjectBase.h"

namespace isle {
namespace {

struct Tutorial : ::testing::Test {
  Game game;
  NavigationGraph* graph = nullptr;
  Vec3 start{};
  BuildingBase* cloud = nullptr;
  GameObject* portal = nullptr;

  void SetUp() override {
    game.log().SetCapture(true);
    game.log().SetQuiet(true);
    RegisterGameTypes(game.types());
    ASSERT_TRUE(game.scenes().LoadNow("Tutorial")) << game.scenes().errors().front();
    for (int i = 0; i < 10; ++i) game.Frame(1.0 / 60);
    graph = NavigationGraph::Of(game);
    ASSERT_TRUE(graph && graph->IsReady());
    ASSERT_TRUE(Player::Instanse(game));
    start = Player::Instanse(game)->transform().position();
    auto sites = game.FindObjectsOfType<BuildingBase>(true);
    ASSERT_EQ(sites.size(), 1u) << "one site to pay on the way";
    cloud = sites[0];
    for (GameObject* root : game.roots())
      if (root->GetComponent<LoadMainScene>()) portal = root;
    ASSERT_TRUE(portal);
  }

  bool Reachable(Vec3 to) const {
    NearestNodeConstraint c;
    c.distanceXZ = true;
    auto node = graph->GetNearest(to, c);
    if (!node || node->distance > 1.5f) return false;
    PathResult path = graph->FindPath(start, node->position);
    return path.status == PathStatus::Found;
  }
};

TEST_F(Tutorial, StartsWithoutAWarningAndThePortalWaitsForTheCloud) {
  for (const LogLine& line : game.log().Lines()) EXPECT_EQ(line.level, LogLevel::Info) << line.text;
  EXPECT_EQ(cloud->State(), BuildingState::Construction);
  EXPECT_FALSE(portal->activeSelf());
  ASSERT_TRUE(cloud->buildingZone);
  EXPECT_TRUE(Reachable(cloud->buildingZone->transform().position()));
}

TEST_F(Tutorial, TheTreesAroundTheStartPayForTheCloud) {
  std::map<ResourceType, int> nearby;
  for (ResourceObjectBase* r : game.FindObjectsOfType<ResourceObjectBase>()) {
    Vec3 p = r->transform().position();
    if (std::hypot(p.x - start.x, p.z - start.z) > 8) continue;
    EXPECT_TRUE(Reachable(p)) << r->gameObject().name();
    nearby[r->resourceType] += r->healthDefault * r->amountPerHitpoint;
  }
  ASSERT_FALSE(cloud->ResourcesCopy().empty());
  for (const ResourceBase& r : cloud->ResourcesCopy())
    EXPECT_GE(nearby[r.name], r.amount) << "kind " << static_cast<int>(r.name);
}

TEST_F(Tutorial, OpeningTheCloudSwitchesOnAnAvailablePortalOnReachableGround) {
  for (ResourceBase r : cloud->ResourcesCopy()) cloud->RemoveAmount(r);
  for (int i = 0; i < 3; ++i) game.Frame(1.0 / 60);
  EXPECT_EQ(cloud->TotalAmount(), 0) << "paid in full";
  ASSERT_TRUE(portal->activeInHierarchy());
  EXPECT_TRUE(portal->GetComponent<LoadMainScene>()->PortalAvailable);
  EXPECT_TRUE(Reachable(portal->transform().position()));
}

// The whole tutorial through the touch screen: walk to a tree and let go until the character
// carries what the cloud asks, stand in the cloud's zone until it is paid, then walk into the
// portal, which marks the tutorial done and takes the player to the main level.
TEST_F(Tutorial, PlayedByTheStickItEndsInTheMainLevel) {
  constexpr double kStep = 1.0 / 60;
  VirtualThumb thumb(game);
  StickWalker walker(game, thumb);
  int frames = 0;
  const int limit = static_cast<int>(90 / kStep);
  auto frame = [&](bool walking) {
    Input::Of(game).BeginFrame();
    if (walking) walker.Step(Player::Instanse(game)->transform().position(), static_cast<float>(kStep));
    game.Frame(kStep);
    ++frames;
  };
  auto walkTo = [&](Vec3 goal, float radius) {
    walker.WalkTo(goal, radius);
    while (frames < limit && walker.status() == StickWalker::Status::Walking) frame(true);
    return walker.status() == StickWalker::Status::Arrived;
  };
  auto inFlight = [&] { return !game.FindObjectsOfType<PickableItemBase>().empty(); };

  InventoryModule* inventory = Player::Instanse(game)->inventoryModule.get();
  ASSERT_TRUE(inventory);
  const std::vector<ResourceBase> due = cloud->ResourcesCopy();
  ASSERT_EQ(due.size(), 1u);
  const ResourceType wood = due[0].name;
  while (frames < limit && inventory->GetAmount(wood) < due[0].amount) {
    ResourceObjectBase* tree = nullptr;
    float nearest = 1e9f;
    Vec3 at = Player::Instanse(game)->transform().position();
    for (ResourceObjectBase* r : game.FindObjectsOfType<ResourceObjectBase>()) {
      Vec3 p = r->transform().position();
      float d = std::hypot(p.x - at.x, p.z - at.z);
      if (r->isActive && r->resourceType == wood && d < nearest) nearest = d, tree = r;
    }
    ASSERT_TRUE(tree) << "a tree of the kind the cloud asks for";
    ASSERT_TRUE(walkTo(tree->transform().position(), 1.2f)) << tree->gameObject().name();
    while (frames < limit && (tree->isActive || inFlight())) frame(false);
  }
  ASSERT_GE(inventory->GetAmount(wood), due[0].amount) << "after " << frames * kStep << " s";

  ASSERT_TRUE(walkTo(cloud->buildingZone->transform().position(), 0.4f));
  while (frames < limit && (cloud->TotalAmount() > 0 || inFlight())) frame(false);
  ASSERT_EQ(cloud->TotalAmount(), 0) << "the cloud is paid from the zone after " << frames * kStep << " s";
  frame(false);
  ASSERT_TRUE(portal->activeInHierarchy());

  walker.WalkTo(portal->transform().position(), 0.3f);
  while (frames < limit && game.scenes().activeScene() != "Map_1") frame(walker.status() == StickWalker::Status::Walking);
  EXPECT_EQ(game.scenes().activeScene(), "Map_1") << "after " << frames * kStep << " s";
  EXPECT_EQ(game.prefs().GetInt("tutorial_completed", 0), 1);
}

}  // namespace
}  // namespace isle
