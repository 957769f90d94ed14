// The whole main level walked by the touch stick, region by region: from where the bridge under
// each cloud reaches its island, to every site the cloud's opening puts up and back, so a spot
// where the character gets stuck shows up wherever it lies. The regions, their sites and their
// order come from the loaded level: each cloud's holder names the sites it puts up, among them
// the next cloud.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "buildings/BuildingModelManager.h"
#include "main_level.h"
#include "stick_play.h"
#include "triggers/TriggerZone.h"
#include "ui/UIPopup.h"
#include "units/UnitBase.h"
#include "units/UnitSpawnPoint.h"

namespace isle {
namespace {

using namespace main_level;

// Game seconds one walk may take: the longest, from the wood's bridge to the market, takes a
// small share of it.
constexpr double kWalkBudget = 90;

std::string At(Vec3 p) {
  std::ostringstream s;
  s << "(" << p.x << ", " << p.z << ")";
  return s.str();
}

// The test is about the ground, not the fights: a monster that knocks the walker out sends it
// back to its region's respawn place and a crowd of them stands in the way, so every monster and
// every spawn point of the enemy is switched off as its island wakes.
void Calm(Game& game) {
  for (UnitBase* u : game.FindObjectsOfType<UnitBase>())
    if (u->UnitTeam() == UnitTeam::Enemy) u->gameObject().SetActive(false);
  for (UnitSpawnPoint* s : game.FindObjectsOfType<UnitSpawnPoint>()) s->gameObject().SetActive(false);
}

// A window that opens on the way holds the stick until closed: a master asleep by the path
// wakes and talks, a booster walked over offers itself. The walker reads it and taps it away,
// as a person would. Popups pinned to the world (a site's costs) close by distance and stay.
void CloseWindows(Game& game) {
  for (UIPopup* window : game.FindObjectsOfType<UIPopup>())
    if (!dynamic_cast<UIWorldPopup*>(window)) window->Close();
}

struct Walk {
  bool arrived = false;
  double seconds = 0;
  Vec3 stoodAt{};
};

// Walks by the stick until within `radius` of `goal`, stuck, or out of the budget.
Walk WalkFor(StickPlay& play, Game& game, Vec3 goal, float radius, double budget = kWalkBudget) {
  const double from = play.seconds();
  play.walker().WalkTo(goal, radius);
  for (int frame = 0; play.walker().status() == StickWalker::Status::Walking && play.seconds() - from < budget;
       ++frame) {
    if (frame % 30 == 0) {
      Calm(game);  // spawns come back while the walk goes on
      CloseWindows(game);
    }
    play.Frame(true);
  }
  Walk w{play.walker().status() == StickWalker::Status::Arrived, play.seconds() - from, play.at()};
  play.walker().Stop();
  return w;
}

// Where a walker crossing the bridge under an open cloud first stands on the island behind it.
// The cloud's zone lies on the near side of the bridge, so its mirror image through the cloud
// lies as far beyond it on the far side; the nearest point of the walkable ground to that mirror
// image is the way in (on the bridge just past the cloud's footprint, or the island's edge).
std::optional<Vec3> EntryBehind(MainLevel& level, BuildingBase& cloud) {
  Vec3 c = cloud.transform().position();
  Vec3 mirror = c + (c - ZoneOf(cloud));
  NearestNodeConstraint near;
  near.distanceXZ = true;
  near.searchExtents = {4, 4, 4};
  auto node = level.graph->GetNearest(mirror, near);
  if (!node) return std::nullopt;
  return node->position;
}

// One region of the chain: where the player comes onto it, the sites waiting there (put up by
// the cloud that let the player in; at the start, those open from the beginning) and the cloud
// among them that leads on.
struct Region {
  std::string name;
  Vec3 entry{};
  std::vector<BuildingBase*> sites;  // the cloud that leads on comes last
  BuildingBase* next = nullptr;
};

void Order(Region& r) {
  std::stable_partition(r.sites.begin(), r.sites.end(),
                        [](BuildingBase* b) { return b->generalType != BuildingGeneralType::Cloud; });
  for (BuildingBase* b : r.sites)
    if (b->generalType == BuildingGeneralType::Cloud) r.next = b;
}

Region StartRegion(MainLevel& level) {
  Region r{"the start", level.start, {}, nullptr};
  for (BuildingBase* b : level.Sites())
    if (Open(*b)) r.sites.push_back(b);
  Order(r);
  return r;
}

// The region an opened cloud let the player into: what its holder switched on names it.
Region RegionBehind(MainLevel& level, BuildingBase& cloud) {
  Opening o = OpeningOf(cloud);
  Region r;
  r.name = "behind " + cloud.gameObject().name();
  if (!o.switchedOn.empty()) r.name += " (" + o.switchedOn.front()->name() + ")";
  if (auto entry = EntryBehind(level, cloud)) r.entry = *entry;
  for (const std::string& name : o.putUp)
    if (BuildingBase* b = level.Site(name)) r.sites.push_back(b);
  Order(r);
  return r;
}

GameObject* UnitNamed(Game& game, const std::string& name) {
  for (UnitBase* u : game.FindObjectsOfType<UnitBase>(true))
    if (u->gameObject().name() == name) return &u->gameObject();
  return nullptr;
}

TEST(IslandWalk, FromEveryRegionsEntryEverySiteItPutsUpIsWalkedToAndBack) {
  MainLevel level;
  ASSERT_TRUE(level.loaded);
  ASSERT_TRUE(level.graph && level.graph->IsReady());
  size_t clouds = 0;
  for (BuildingBase* b : level.Sites()) clouds += b->generalType == BuildingGeneralType::Cloud;
  StickPlay play(level.game, 1e6);  // every walk keeps its own budget
  Calm(level.game);

  Region region = StartRegion(level);
  size_t regions = 0;
  for (;;) {
    ++regions;
    SCOPED_TRACE(region.name);
    Walk in = WalkFor(play, level.game, region.entry, 1.0f);
    ASSERT_TRUE(in.arrived) << "onto " << region.name << " at " << At(region.entry) << ": stood at " << At(in.stoodAt)
                            << " after " << in.seconds << " s";
    for (BuildingBase* site : region.sites) {
      const std::string name = site->gameObject().name();
      Walk there = WalkFor(play, level.game, ZoneOf(*site), 0.4f);
      ASSERT_TRUE(there.arrived) << region.name << ": from the entry " << At(region.entry) << " to " << name
                                 << "'s zone " << At(ZoneOf(*site)) << ", stood at " << At(there.stoodAt)
                                 << " after " << there.seconds << " s";
      // Paid the player's way: handed what it asks for, then delivered from its zone.
      for (const ResourceBase& r : site->ResourcesCopy()) play.inventory().AddAmount(r);
      ASSERT_TRUE(play.PayAt(*site)) << region.name << ": " << name << " still asks for " << site->TotalAmount();
      Calm(level.game);  // a cloud's opening wakes its island's monsters
      Walk back = WalkFor(play, level.game, region.entry, 1.0f);
      ASSERT_TRUE(back.arrived) << region.name << ": from " << name << " back to the entry " << At(region.entry)
                                << ", stood at " << At(back.stoodAt) << " after " << back.seconds << " s";
    }
    if (!region.next) break;
    ASSERT_TRUE(Done(*region.next)) << region.next->gameObject().name();
    region = RegionBehind(level, *region.next);
  }
  EXPECT_EQ(regions, clouds + 1) << "every cloud lies on the chain from the start";
  for (BuildingBase* b : level.Sites()) EXPECT_TRUE(Done(*b)) << b->gameObject().name() << " was never walked to";

  // The last island holds the boss and the cannon whose ring fires on it.
  SCOPED_TRACE(region.name);
  GameObject* troll = UnitNamed(level.game, "Troll");
  ASSERT_TRUE(troll);
  BuildingBase* cannon = nullptr;
  for (BuildingBase* b : level.game.FindObjectsOfType<BuildingBase>(true))
    if (b->GetComponent<BuildingCannonModule>()) cannon = b;
  ASSERT_TRUE(cannon);
  // The ring is the cannon's trigger zone: standing in it fires the cannon.
  std::vector<GameObject*> parts;
  Collect(cannon->gameObject(), parts);
  GameObject* ring = nullptr;
  for (GameObject* part : parts)
    if (part->GetComponent<TriggerZone>()) ring = part;
  ASSERT_TRUE(ring);
  struct Goal {
    const char* what;
    Vec3 at;
    float radius;
  };
  const Goal goals[] = {{"the troll", troll->transform().position(), 1.5f}, {"the cannon's ring", ring->transform().position(), 0.4f}};
  for (const Goal& g : goals) {
    Walk there = WalkFor(play, level.game, g.at, g.radius);
    ASSERT_TRUE(there.arrived) << region.name << ": from the entry " << At(region.entry) << " to " << g.what << " "
                               << At(g.at) << ", stood at " << At(there.stoodAt) << " after " << there.seconds << " s";
    Walk back = WalkFor(play, level.game, region.entry, 1.0f);
    ASSERT_TRUE(back.arrived) << region.name << ": from " << g.what << " back to the entry, stood at "
                              << At(back.stoodAt) << " after " << back.seconds << " s";
  }
}

// The walk above only means something if a walk that cannot get there fails, and fails soon
// enough to tell where the walker was held up.
TEST(IslandWalk, AWalkToGroundNobodyCanReachFailsWellWithinItsBudget) {
  struct Case {
    const char* what;
    std::optional<Vec3> (*goal)(MainLevel&);
  };
  const Case cases[] = {
      {"the sea off the start, past the shore away from the first cloud",
       [](MainLevel& level) -> std::optional<Vec3> {
         Vec3 away = level.start - StartRegion(level).next->transform().position();
         away.y = 0;
         away = away * (1.0f / std::hypot(away.x, away.z));
         NearestNodeConstraint near;
         near.distanceXZ = true;
         for (float d = 0; d < 100; d += 0.5f)
           if (!level.graph->GetNearest(level.start + away * d, near)) return level.start + away * (d + 3);
         return std::nullopt;
       }},
      {"the island behind the first cloud while it is closed",
       [](MainLevel& level) { return EntryBehind(level, *StartRegion(level).next); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MainLevel level;
    ASSERT_TRUE(level.loaded);
    std::optional<Vec3> goal = c.goal(level);
    ASSERT_TRUE(goal);
    StickPlay play(level.game, 1e6);
    Walk w = WalkFor(play, level.game, *goal, 1.0f);
    EXPECT_FALSE(w.arrived) << "stood at " << At(w.stoodAt);
    EXPECT_LT(w.seconds, kWalkBudget / 3) << "the walker gives up when held up";
  }
}

// A building rising over the character pushes it out to the nearest walkable ground; that ground
// must lead somewhere. The character stands on the gather-all barn's bare site, by its back
// wall on the shore side, when the walls go up and the barn's obstacle appears: from where it
// is put it walks by the stick to the barn's zone and on to the market's bridge.
TEST(IslandWalk, ACharacterOnTheBarnsSiteWhenItsWallsRiseWalksAwayFromIt) {
  MainLevel level;
  ASSERT_TRUE(level.loaded);
  ASSERT_TRUE(level.graph && level.graph->IsReady());
  BuildingBase* barn = level.Site("Gather-all Barn");
  ASSERT_TRUE(barn);
  barn->SetState(BuildingState::Construction);
  level.Frames(3);
  BuildingModelManager* model = barn->buildingModelManager.get();
  ASSERT_TRUE(model);
  ASSERT_GE(model->StageCount(), 3);
  Calm(level.game);
  Player* player = Player::Instanse(level.game);
  ASSERT_TRUE(player);
  StickPlay play(level.game, 1e6);
  const Vec3 centre = barn->transform().position();
  // Well inside the footprint, nearer its west (shore) side than any other.
  for (const float dz : {1.6f, 0.0f, -1.6f}) {
    SCOPED_TRACE(dz);
    model->SetState(0);
    level.Frames(3);
    player->Teleport(Vec3{centre.x - 1.0f, centre.y, centre.z + dz});
    level.Frames(3);
    ASSERT_LT(std::hypot(play.at().x - (centre.x - 1.0f), play.at().z - (centre.z + dz)), 0.3f)
        << "the bare site is walkable ground, stood at " << At(play.at());
    model->SetState(2);
    level.Frames(3);
    const Vec3 pushedTo = play.at();
    Walk out = WalkFor(play, level.game, ZoneOf(*barn), 0.4f, 30);
    EXPECT_TRUE(out.arrived) << "pushed out to " << At(pushedTo) << ", walking to the zone " << At(ZoneOf(*barn))
                             << " stood at " << At(out.stoodAt) << " after " << out.seconds << " s";
    Walk bridge = WalkFor(play, level.game, Vec3{-14.0f, centre.y, 25.5f}, 1.0f, 30);
    EXPECT_TRUE(bridge.arrived) << "from the zone to the bridge, stood at " << At(bridge.stoodAt);
  }
  // With the walls up, no ground round the barn that led to its zone before is cut off from
  // it: wherever a character is pushed out to, it can walk away. Points all round, just outside
  // the cut (the barn faces east: its footprint reaches 1.7 m along x and 3 m along z, the cut a
  // radius more), every 0.25 m on two rings.
  std::vector<Vec3> ring;
  for (const float out : {0.8f, 1.3f}) {
    const float hx = 1.7f + out, hz = 3.0f + out;
    const int n = static_cast<int>(4 * (hx + hz) / 0.25f);
    for (int i = 0; i < n; ++i) {
      float d = static_cast<float>(i) * 0.25f;  // along the ring, from its south-west corner
      Vec3 p{centre.x - hx, centre.y, centre.z - hz};
      if (d < 2 * hx) {
        p.x += d;
      } else if ((d -= 2 * hx) < 2 * hz) {
        p.x += 2 * hx;
        p.z += d;
      } else if ((d -= 2 * hz) < 2 * hx) {
        p.x += 2 * hx - d;
        p.z += 2 * hz;
      } else {
        p.z += 2 * hz - (d - 2 * hx);
      }
      ring.push_back(p);
    }
  }
  NearestNodeConstraint on;
  on.distanceXZ = true;
  on.searchExtents = {0.3f, 4, 0.3f};
  auto leadsToZone = [&](Vec3 p, Vec3& node) {
    auto here = level.graph->GetNearest(p, on);
    auto zone = level.graph->GetNearest(ZoneOf(*barn), on);
    if (!here || !zone) return false;
    node = here->position;
    return level.graph->FindPath(here->position, zone->position).status == PathStatus::Found;
  };
  model->SetState(0);
  level.Frames(3);
  std::vector<Vec3> ground;
  Vec3 node;
  for (Vec3 p : ring)
    if (leadsToZone(p, node)) ground.push_back(p);
  model->SetState(2);
  level.Frames(3);
  for (Vec3 p : ground)
    if (level.graph->GetNearest(p, on)) {
      EXPECT_TRUE(leadsToZone(p, node)) << "no way from " << At(node) << " to the barn's zone";
    }
  EXPECT_GT(ground.size(), 60u) << "the barn stands in the open on the market";
}

}  // namespace
}  // namespace isle
