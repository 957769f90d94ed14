// The tutorial as level data: trees near the start, a cloud paid from them, the exit portal that
// comes on when the cloud opens, and the story that opens it: the princess runs ahead, talks,
// runs on and is carried off by the orc boss, who leaves through the hill behind the portal.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "buildings/BuildingBase.h"
#include "buildings/BuildingZone.h"
#include "characters/UnitAIPrincess.h"
#include "frame/level/LevelLoading.h"
#include "game_registration.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"
#include "platform/navigation/NavigationGraph.h"
#include "player/Player.h"
#include "resources/ResourceObjectBase.h"
#include "ui/UIPopupCustomInfo.h"
#include "stick_play.h"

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

TEST_F(Tutorial, OpeningTheCloudShowsThePortalClosedAndSendsThePrincessAhead) {
  UnitAIPrincess* princess = game.FindObjectOfType<UnitAIPrincess>();
  ASSERT_TRUE(princess);
  EXPECT_EQ(princess->state, UnitAIPrincess::PrincessState::St1_Follow);
  for (ResourceBase r : cloud->ResourcesCopy()) cloud->RemoveAmount(r);
  for (int i = 0; i < 60; ++i) game.Frame(1.0 / 60);
  EXPECT_EQ(cloud->TotalAmount(), 0) << "paid in full";
  ASSERT_TRUE(portal->activeInHierarchy());
  EXPECT_FALSE(portal->GetComponent<LoadMainScene>()->PortalAvailable) << "it opens when the story is told";
  EXPECT_TRUE(Reachable(portal->transform().position()));
  EXPECT_NE(princess->state, UnitAIPrincess::PrincessState::St1_Follow) << "she runs ahead";
  EXPECT_TRUE(Reachable(princess->st2_targetPosition->transform().position()));
}

// The whole tutorial through the touch screen: walk to a tree and let go until the character
// carries what the cloud asks, stand in the cloud's zone until it is paid, then walk into the
// portal, which marks the tutorial done and takes the player to the main level.
TEST_F(Tutorial, PlayedByTheStickItEndsInTheMainLevel) {
  StickPlay play(game, 90);
  const std::vector<ResourceBase> due = cloud->ResourcesCopy();
  ASSERT_EQ(due.size(), 1u);
  ASSERT_EQ(play.inventory().GetAmount(due[0].name), 0);
  ASSERT_TRUE(play.GatherUntil(due[0].name, due[0].amount)) << "after " << play.seconds() << " s";
  ASSERT_TRUE(play.PayAt(*cloud)) << "the cloud is paid from its zone, after " << play.seconds() << " s";
  play.Frame(false);
  ASSERT_TRUE(portal->activeInHierarchy());

  // The princess runs ahead and waits: walk up to her, read what she says and close it.
  UnitAIPrincess* princess = game.FindObjectOfType<UnitAIPrincess>();
  ASSERT_TRUE(princess);
  while (play.inTime() && princess->state != UnitAIPrincess::PrincessState::St3_Wait) play.Frame(false);
  ASSERT_EQ(princess->state, UnitAIPrincess::PrincessState::St3_Wait) << "after " << play.seconds() << " s";
  play.walker().WalkTo(princess->transform().position(), 0.4f);
  while (play.inTime() && !princess->currentPopupInfo) play.Frame(play.walker().status() == StickWalker::Status::Walking);
  ASSERT_TRUE(princess->currentPopupInfo) << "the talk opens, after " << play.seconds() << " s";
  EXPECT_EQ(princess->currentPopupInfo->textHeader->text, princess->NPSName);
  princess->currentPopupInfo->Close();
  // She runs on, the orc boss carries her off and leaves; then the portal opens.
  LoadMainScene* exit = portal->GetComponent<LoadMainScene>();
  while (play.inTime() && !exit->PortalAvailable) play.Frame(false);
  ASSERT_TRUE(exit->PortalAvailable) << "after " << play.seconds() << " s";
  EXPECT_EQ(princess->state, UnitAIPrincess::PrincessState::St5_Stolen);
  EXPECT_FALSE(princess->gameObject().activeSelf());

  play.walker().WalkTo(portal->transform().position(), 0.3f);
  while (play.inTime() && game.scenes().activeScene() != "Map_1")
    play.Frame(play.walker().status() == StickWalker::Status::Walking);
  EXPECT_EQ(game.scenes().activeScene(), "Map_1") << "after " << play.seconds() << " s";
  EXPECT_EQ(game.prefs().GetInt("tutorial_completed", 0), 1);
}

}  // namespace
}  // namespace isle
