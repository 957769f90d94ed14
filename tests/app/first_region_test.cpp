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

constexpr double kStep = 1.0 / 60;

// The main level loaded headless, its start-up frames run (graph scanned, sites settled).
struct MainLevel {
  Game game;
  NavigationGraph* graph = nullptr;
  Vec3 start{};

  explicit MainLevel(const std::string& storedLevel = "") {
    if (!storedLevel.empty()) game.prefs().SetString(GameLevelSave::kSaveKey, storedLevel);
    // A player who has chosen the character before: the choice window stays closed.
    game.prefs().SetInt("playerWasChosen", 1);
    game.log().SetCapture(true);
    game.log().SetQuiet(true);
    RegisterGameTypes(game.types());
    loaded = game.scenes().LoadNow("Map_1");
    if (!loaded) return;
    Frames(10);
    graph = NavigationGraph::Of(game);
    if (Player* player = Player::Instanse(game)) start = player->transform().position();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) game.Frame(kStep);
  }

  BuildingBase* Site(const std::string& name) {
    for (BuildingBase* b : Sites())
      if (b->gameObject().name() == name) return b;
    return nullptr;
  }

  /// Every building to put up: the cannon stands in service from the start and is no site.
  std::vector<BuildingBase*> Sites() {
    std::vector<BuildingBase*> sites = game.FindObjectsOfType<BuildingBase>(true);
    std::erase_if(sites, [](BuildingBase* b) { return b->GetComponent<BuildingCannonModule>() != nullptr; });
    return sites;
  }

  // Whether a walker from the player's start reaches a point (within a metre, on the graph).
  bool Reachable(Vec3 to) const {
    NearestNodeConstraint c;
    c.distanceXZ = true;
    auto node = graph->GetNearest(to, c);
    if (!node || node->distance > 1.5f) return false;
    PathResult path = graph->FindPath(start, node->position);
    if (path.status != PathStatus::Found || path.corners.empty()) return false;
    Vec3 end = path.corners.back();
    return std::hypot(end.x - node->position.x, end.z - node->position.z) < 1.0f;
  }

  bool loaded = false;
};

Vec3 ZoneOf(BuildingBase& site) {
  BuildingZone* zone = site.buildingZone.get();
  return zone ? zone->transform().position() : site.transform().position();
}

// A site waiting for deliveries, and one paid in full. A delivery that completes a site runs its
// completion but leaves the state field as it was, so both look at what is still required.
bool Open(BuildingBase& site) { return site.State() == BuildingState::Construction && site.TotalAmount() > 0; }
bool Done(BuildingBase& site) {
  return site.State() == BuildingState::Complete || (site.State() == BuildingState::Construction && site.TotalAmount() == 0);
}

// Delivers everything a site still requires, as the flying items do.
void PayInFull(BuildingBase& site) {
  for (ResourceBase r : site.ResourcesCopy()) site.RemoveAmount(r);
}

// The objects a cloud's opening switches on, and the sites it puts up, from its triggers.
struct Opening {
  std::vector<GameObject*> switchedOn;
  std::set<std::string> putUp;
};

Opening OpeningOf(BuildingBase& cloud) {
  Opening o;
  for (const Handle<GameObject>& holder : cloud.onCompleteTriggers) {
    if (!holder) continue;
    for (TriggerObjectSwitcher* s : holder->GetComponents<TriggerObjectSwitcher>())
      for (const Handle<GameObject>& g : s->activateObjects)
        if (g) o.switchedOn.push_back(g.get());
    for (TriggerBuildingSetState* s : holder->GetComponents<TriggerBuildingSetState>())
      for (const Handle<GameObject>& b : s->constuctBuildings)
        if (b) o.putUp.insert(b->name());
  }
  return o;
}

// Every object under `root`, itself included.
void Collect(GameObject& root, std::vector<GameObject*>& out) {
  out.push_back(&root);
  for (Transform* child : root.transform().children()) Collect(child->gameObject(), out);
}

std::vector<ResourceObjectBase*> ResourcesUnder(GameObject& root) {
  std::vector<GameObject*> all;
  Collect(root, all);
  std::vector<ResourceObjectBase*> out;
  for (GameObject* o : all)
    if (ResourceObjectBase* r = o->GetComponent<ResourceObjectBase>()) out.push_back(r);
  return out;
}

// ---- the intended order ---------------------------------------------------------------------

// The sites open for construction at each step of the region, paid for in full step by step.
const std::vector<std::set<std::string>> kSteps = {
    {"Cloud North"},
    {"Cloud East", "Sawmill"},
    {"Cloud West", "Smithy", "Stonecutter"},
    {"Cloud Quarry", "Storage"},
    {"Gather-all Barn", "Pine Stall", "Stone Stall", "Wishing Well"},
};

struct CloudLink {
  const char* cloud;
  std::set<std::string> putsUp;
};
const CloudLink kClouds[] = {
    {"Cloud North", {"Cloud East", "Sawmill"}},
    {"Cloud East", {"Cloud West", "Smithy", "Stonecutter"}},
    {"Cloud West", {"Cloud Quarry", "Storage"}},
    {"Cloud Quarry", {"Gather-all Barn", "Pine Stall", "Stone Stall", "Wishing Well"}},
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
  EXPECT_EQ(sites, 12u) << "four clouds, a sawmill, a stonecutter, a storage, a smithy, two exchange stalls, "
                           "a wishing well and a gather-all barn";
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
                        {"Gather-all Barn", BuildingState::Hidden}};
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
  std::map<std::string, Opening> openings;
  for (const CloudLink& link : kClouds) openings[link.cloud] = OpeningOf(*level.Site(link.cloud));

  for (size_t step = 0; step < kSteps.size(); ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    std::set<std::string> open;
    for (BuildingBase* b : level.Sites())
      if (Open(*b)) open.insert(b->gameObject().name());
    ASSERT_EQ(open, kSteps[step]);

    // What a player can gather now: the kinds of every active resource on reachable ground.
    std::set<ResourceType> growing;
    for (ResourceObjectBase* r : level.game.FindObjectsOfType<ResourceObjectBase>())
      if (r->gameObject().activeInHierarchy() && level.Reachable(r->transform().position()))
        growing.insert(r->resourceType);

    for (const std::string& name : open) {
      SCOPED_TRACE(name);
      BuildingBase* site = level.Site(name);
      EXPECT_TRUE(level.Reachable(ZoneOf(*site))) << "its zone is on the walkable ground";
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
    for (const std::string& name : open) PayInFull(*level.Site(name));
    level.Frames(3);
  }
  for (BuildingBase* b : level.Sites())
    EXPECT_TRUE(Done(*b)) << b->gameObject().name() << " was never paid";
  // A finished building stands in a hole of the walkable ground: nobody walks through it.
  for (BuildingBase* b : level.Sites()) {
    if (b->generalType != BuildingGeneralType::Building) continue;
    NearestNodeConstraint c;
    c.distanceXZ = true;
    auto node = level.graph->GetNearest(b->transform().position(), c);
    // No walkable point within the search box at all is as good as a far one.
    EXPECT_TRUE(!node || node->distance > 1.2f) << b->gameObject().name() << " can be walked through";
  }
  // With every cloud open, every island's resources are in reach.
  for (auto& [cloud, opening] : openings)
    for (GameObject* g : opening.switchedOn) {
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
  EXPECT_EQ(record->buildingsSaveData.size(), 13u) << "every site of the region and the Lair's cannon are in the record";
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
