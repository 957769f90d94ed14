// The main level's first region as level data: which sites stand where, what each requires,
// which cloud opens which, and what the player can reach on the navigation graph at each step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "buildings/BuildingBase.h"
#include "frame/level/BuildingCannonModule.h"
#include "buildings/BuildingModelManager.h"
#include "buildings/BuildingZone.h"
#include "game_registration.h"
#include "main_level.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"
#include "platform/data/JsonRecord.h"
#include "platform/navigation/NavigationGraph.h"
#include "player/Player.h"
#include "resources/ResourceObjectBase.h"
#include "save/level/GameLevelSave.h"
#include "stick_play.h"
#include "triggers/actions/TriggerActions.h"
#include "triggers/actions/TriggerBuildingSetState.h"

namespace isle {
namespace {

using namespace main_level;

// ---- the intended order ---------------------------------------------------------------------

// The sites open for construction at each step of the region, paid for in full step by step.
// The last step also puts up the cloud that leads on to the next region (kWayOn): it stays
// closed here, so the region is played on its own.
const std::vector<std::set<std::string>> kSteps = {
    {"Cloud North"},
    {"Cloud East", "Sawmill"},
    {"Cloud West", "Smithy", "Stonecutter"},
    {"Cloud Quarry", "Storage"},
    {"Gather-all Barn", "Pine Stall", "Stone Stall", "Wishing Well"},
};
const char* const kWayOn = "Cloud Wood";

struct CloudLink {
  const char* cloud;
  std::set<std::string> putsUp;
};
const CloudLink kClouds[] = {
    {"Cloud North", {"Cloud East", "Sawmill"}},
    {"Cloud East", {"Cloud West", "Smithy", "Stonecutter"}},
    {"Cloud West", {"Cloud Quarry", "Storage"}},
    {"Cloud Quarry", {"Cloud Wood", "Gather-all Barn", "Pine Stall", "Stone Stall", "Wishing Well"}},
};

TEST(FirstRegion, LoadsWithoutAWarningAndWithItsSitesUnderTheSavedRoot) {
  MainLevel level;
  ASSERT_TRUE(level.loaded) << level.game.scenes().errors().front();
  for (const LogLine& line : level.game.log().Lines()) EXPECT_EQ(line.level, LogLevel::Info) << line.text;
  ASSERT_TRUE(level.graph && level.graph->IsReady());

  GameObject* root = level.game.Find("Level");
  ASSERT_TRUE(root);
  std::vector<GameObject*> under;
  Collect(*root, under);
  size_t sites = 0;
  std::set<std::string> names;  // each keys its own built-once mark
  for (BuildingBase* b : level.Sites()) {
    ++sites;
    names.insert(b->BuildingName());
    EXPECT_TRUE(std::find(under.begin(), under.end(), &b->gameObject()) != under.end())
        << b->gameObject().name() << " is outside the level save's root";
    EXPECT_EQ(b->gameObject().tag(), "Building") << b->gameObject().name();
  }
  EXPECT_EQ(sites, 24u) << "the first region's four clouds, a sawmill, a stonecutter, a storage, a smithy, two "
                           "exchange stalls, a wishing well and a gather-all barn; the far regions' four clouds, "
                           "two paper mills, a storage, two exchange stalls, a sawmill, a stonecutter and a forge";
  EXPECT_EQ(names.size(), sites) << "every site has a name of its own";
}

TEST(FirstRegion, EachCloudsOpeningSwitchesOnItsIslandAndPutsUpTheNextSites) {
  MainLevel level;
  ASSERT_TRUE(level.loaded);
  for (const CloudLink& link : kClouds) {
    SCOPED_TRACE(link.cloud);
    BuildingBase* cloud = level.Site(link.cloud);
    ASSERT_TRUE(cloud);
    EXPECT_EQ(cloud->generalType, BuildingGeneralType::Cloud);
    Opening o = OpeningOf(*cloud);
    EXPECT_EQ(o.putUp, link.putsUp);
    ASSERT_FALSE(o.switchedOn.empty()) << "the island under the cloud comes to life";
    for (GameObject* g : o.switchedOn) {
      EXPECT_FALSE(g->activeSelf()) << g->name() << " waits under the cloud";
      EXPECT_FALSE(ResourcesUnder(*g).empty()) << g->name() << " holds more to gather";
    }
  }
}

TEST(FirstRegion, OnlyTheFirstCloudWaitsForPaymentAtTheStartAndTheOthersStillBlock) {
  MainLevel level;
  ASSERT_TRUE(level.loaded);
  struct Case {
    const char* site;
    BuildingState state;
  };
  const Case cases[] = {{"Cloud North", BuildingState::Construction}, {"Cloud East", BuildingState::Hidden},
                        {"Cloud West", BuildingState::Hidden},        {"Cloud Quarry", BuildingState::Hidden},
                        {"Sawmill", BuildingState::Hidden},           {"Stonecutter", BuildingState::Hidden},
                        {"Storage", BuildingState::Hidden},           {"Smithy", BuildingState::Hidden},
                        {"Pine Stall", BuildingState::Hidden},        {"Wishing Well", BuildingState::Hidden},
                        {"Gather-all Barn", BuildingState::Hidden},   {kWayOn, BuildingState::Hidden}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.site);
    BuildingBase* site = level.Site(c.site);
    ASSERT_TRUE(site);
    EXPECT_EQ(site->State(), c.state);
    if (site->generalType == BuildingGeneralType::Cloud) {
      ASSERT_TRUE(site->buildingModelManager);
      EXPECT_TRUE(site->buildingModelManager->gameObject().activeInHierarchy()) << "the cloud's mass stands";
    }
  }
}

// Plays the region by its data: at each step every site open for construction is reachable,
// every kind it requires grows somewhere reachable, the islands behind closed clouds are not;
// then the step's sites are paid in full and the next step's appear.
TEST(FirstRegion, PlayedInOrderEverySiteIsReachableAndPayableFromWhatGrowsBeforeIt) {
  MainLevel level;
  ASSERT_TRUE(level.loaded);
  ASSERT_TRUE(level.graph && level.graph->IsReady());
  std::map<std::string, Opening> openings;  // the region's clouds and the way on
  for (const CloudLink& link : kClouds) openings[link.cloud] = OpeningOf(*level.Site(link.cloud));
  openings[kWayOn] = OpeningOf(*level.Site(kWayOn));

  for (size_t step = 0; step < kSteps.size(); ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    std::set<std::string> open;
    for (BuildingBase* b : level.Sites())
      if (Open(*b)) open.insert(b->gameObject().name());
    std::set<std::string> expected = kSteps[step];
    if (step + 1 == kSteps.size()) expected.insert(kWayOn);
    ASSERT_EQ(open, expected);

    // What a player can gather now: the kinds of every active resource on reachable ground.
    std::set<ResourceType> growing;
    for (ResourceObjectBase* r : level.game.FindObjectsOfType<ResourceObjectBase>())
      if (r->gameObject().activeInHierarchy() && level.Reachable(r->transform().position()))
        growing.insert(r->resourceType);

    for (const std::string& name : open) {
      SCOPED_TRACE(name);
      BuildingBase* site = level.Site(name);
      EXPECT_TRUE(level.Reachable(ZoneOf(*site))) << "its zone is on the walkable ground";
      if (name == kWayOn) continue;  // asks for what the region's mills make (see the level script's order check)
      ASSERT_FALSE(site->ResourcesCopy().empty());
      for (const ResourceBase& r : site->ResourcesCopy())
        EXPECT_TRUE(growing.count(r.name)) << "kind " << static_cast<int>(r.name) << " grows nowhere reachable";
    }
    // Behind every closed cloud the island stays out of reach.
    for (auto& [cloud, opening] : openings) {
      if (Done(*level.Site(cloud))) continue;
      for (GameObject* g : opening.switchedOn)
        for (ResourceObjectBase* r : ResourcesUnder(*g))
          EXPECT_FALSE(level.Reachable(r->transform().position())) << cloud << " hides " << r->gameObject().name();
    }
    for (const std::string& name : kSteps[step]) PayInFull(*level.Site(name));
    level.Frames(3);
  }
  for (const std::set<std::string>& step : kSteps)
    for (const std::string& name : step) EXPECT_TRUE(Done(*level.Site(name))) << name << " was never paid";
  EXPECT_TRUE(Open(*level.Site(kWayOn))) << "the way on waits for payment";
  // A finished building stands in a hole of the walkable ground: nobody walks through it.
  for (BuildingBase* b : level.Sites()) {
    if (b->generalType != BuildingGeneralType::Building || !Done(*b)) continue;
    NearestNodeConstraint c;
    c.distanceXZ = true;
    auto node = level.graph->GetNearest(b->transform().position(), c);
    // No walkable point within the search box at all is as good as a far one.
    EXPECT_TRUE(!node || node->distance > 1.2f) << b->gameObject().name() << " can be walked through";
  }
  // With every cloud of the region open, every island's resources are in reach.
  for (const CloudLink& link : kClouds)
    for (GameObject* g : openings[link.cloud].switchedOn) {
      EXPECT_TRUE(g->activeInHierarchy()) << g->name();
      for (ResourceObjectBase* r : ResourcesUnder(*g))
        EXPECT_TRUE(level.Reachable(r->transform().position())) << r->gameObject().name();
    }
}

TEST(FirstRegion, APartlyPaidCloudStillBarsTheWayAcross) {
  MainLevel level;
  ASSERT_TRUE(level.loaded);
  BuildingBase* cloud = level.Site("Cloud North");
  ASSERT_TRUE(cloud);
  std::vector<ResourceBase> due = cloud->ResourcesCopy();
  ASSERT_EQ(due.size(), 1u);
  due[0].amount -= 1;
  cloud->RemoveAmount(due[0]);
  level.Frames(3);
  EXPECT_TRUE(Open(*cloud));
  EXPECT_GT(cloud->Progress(), 0.8f);
  Vec3 across = level.Site("Cloud North")->transform().position() + Vec3{0, 0, 6};
  EXPECT_FALSE(level.Reachable(across)) << "the last stage of the mass still cuts the bridge";
  cloud->RemoveAmount(ResourceBase(due[0].name, 1));
  level.Frames(3);
  EXPECT_TRUE(Done(*cloud));
  EXPECT_TRUE(level.Reachable(across));
}

// The level save finds the sites: an opened cloud stays open after a restart, with its island
// switched on and the sites it put up waiting for payment.
TEST(FirstRegion, AnOpenedCloudAndTheSitesItPutUpComeBackAfterARestart) {
  std::string stored;
  {
    MainLevel first;
    ASSERT_TRUE(first.loaded);
    PayInFull(*first.Site("Cloud North"));
    first.Frames(3);
    first.game.SendPause(true);
    stored = first.game.prefs().GetString(GameLevelSave::kSaveKey);
  }
  JsonReadContext ctx(ReadMode::Lenient, "stored level");
  std::optional<GameLevelSaveData> record = FromJson<GameLevelSaveData>(stored, ctx);
  ASSERT_TRUE(record) << stored;
  EXPECT_EQ(record->buildingsSaveData.size(), 25u) << "every site of the island and the Lair's cannon are in the record";
  MainLevel again(stored);
  ASSERT_TRUE(again.loaded);
  again.Frames(30);
  for (const LogLine& line : again.game.log().Lines()) EXPECT_EQ(line.level, LogLevel::Info) << line.text;
  struct Case {
    const char* site;
    bool done, open;
  };
  const Case cases[] = {{"Cloud North", true, false}, {"Cloud East", false, true}, {"Sawmill", false, true},
                        {"Cloud West", false, false}, {"Stonecutter", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.site);
    BuildingBase* site = again.Site(c.site);
    ASSERT_TRUE(site);
    EXPECT_EQ(Done(*site), c.done);
    EXPECT_EQ(Open(*site), c.open);
  }
  Opening north = OpeningOf(*again.Site("Cloud North"));
  ASSERT_FALSE(north.switchedOn.empty());
  for (GameObject* g : north.switchedOn) {
    EXPECT_TRUE(g->activeInHierarchy()) << g->name();
    for (ResourceObjectBase* r : ResourcesUnder(*g))
      EXPECT_TRUE(again.Reachable(r->transform().position())) << r->gameObject().name();
  }
}

// The pace of the start: the first cloud is paid from the trees around the start.
TEST(FirstRegion, TheFirstCloudIsPaidFromTheTreesAroundTheStart) {
  MainLevel level;
  ASSERT_TRUE(level.loaded);
  BuildingBase* cloud = level.Site("Cloud North");
  ASSERT_TRUE(cloud);
  float nearest = 1e9f;
  std::map<ResourceType, int> nearby;  // what the trees within 12 m give in one felling
  for (ResourceObjectBase* r : level.game.FindObjectsOfType<ResourceObjectBase>()) {
    Vec3 d = r->transform().position() - level.start;
    float flat = std::hypot(d.x, d.z);
    nearest = std::min(nearest, flat);
    if (flat < 12) nearby[r->resourceType] += static_cast<int>(r->healthDefault * r->amountPerHitpoint);
  }
  EXPECT_LT(nearest, 5.0f) << "the first swing a few steps from the start";
  for (const ResourceBase& r : cloud->ResourcesCopy())
    EXPECT_GE(nearby[r.name], r.amount) << "kind " << static_cast<int>(r.name);
}

// The opening minutes through the touch screen: the first cloud is paid from the trees of the
// beach within two minutes of control, and the way it barred then leads to the quarry's stone.
TEST(FirstRegion, ByTheStickTheFirstCloudOpensWithinTwoMinutesAndTheQuarryCanBeReached) {
  MainLevel level;
  ASSERT_TRUE(level.loaded);
  BuildingBase* cloud = level.Site("Cloud North");
  ASSERT_TRUE(cloud);
  StickPlay play(level.game, 120);
  for (const ResourceBase& r : cloud->ResourcesCopy())
    ASSERT_TRUE(play.GatherUntil(r.name, r.amount)) << "after " << play.seconds() << " s";
  ASSERT_TRUE(play.PayAt(*cloud)) << "after " << play.seconds() << " s";
  ResourceObjectBase* stone = nullptr;
  for (ResourceObjectBase* r : level.game.FindObjectsOfType<ResourceObjectBase>())
    if (r->resourceType == ResourceType::Stone) stone = r;
  ASSERT_TRUE(stone) << "stone grows once the cloud opened";
  ::testing::Test::RecordProperty("firstCloudOpenAfterSeconds", static_cast<int>(play.seconds()));
  EXPECT_TRUE(play.GatherUntil(ResourceType::Stone, 1)) << "after " << play.seconds() << " s";
}

// The whole region walked by the stick: carrying what each site asks for (handed over here, the
// gathering is played above), the character walks to every site in turn and pays it from its
// zone, then walks onto every island the clouds hid. Nowhere does it get stuck.
TEST(FirstRegion, ByTheStickEverySiteIsWalkedToAndPaidInTurnAndEveryIslandIsWalkedOnto) {
  MainLevel level;
  ASSERT_TRUE(level.loaded);
  StickPlay play(level.game, 600);  // twelve sites and five islands
  for (size_t step = 0; step < kSteps.size(); ++step) {
    for (const std::string& name : kSteps[step]) {
      SCOPED_TRACE(name);
      BuildingBase* site = level.Site(name);
      ASSERT_TRUE(site && Open(*site));
      for (const ResourceBase& r : site->ResourcesCopy()) play.inventory().AddAmount(r);
      ASSERT_TRUE(play.PayAt(*site)) << "at " << play.seconds() << " s, standing at " << play.at().x << ", "
                                     << play.at().z;
    }
    play.Frame(false);
  }
  for (const CloudLink& link : kClouds)
    for (GameObject* g : OpeningOf(*level.Site(link.cloud)).switchedOn) {
      // Onto the island by its nearest resource (the sites' walks crossed most of them already).
      ResourceObjectBase* nearest = nullptr;
      float best = 1e9f;
      for (ResourceObjectBase* r : ResourcesUnder(*g)) {
        Vec3 d = r->transform().position() - play.at();
        if (std::hypot(d.x, d.z) < best) best = std::hypot(d.x, d.z), nearest = r;
      }
      ASSERT_TRUE(nearest);
      EXPECT_TRUE(play.WalkTo(nearest->transform().position(), 1.5f))
          << g->name() << ": at " << play.seconds() << " s, standing at " << play.at().x << ", " << play.at().z;
    }
}

}  // namespace
}  // namespace isle
