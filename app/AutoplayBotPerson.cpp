// The person pace: what the bot has seen, where it looks next, its detours and the pace report.
#include "app/AutoplayBot.h"
#include "buildings/BuildingZone.h"

#include <algorithm>
#include <cmath>

#include "buildings/BuildingBase.h"
#include "platform/core/Game.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/data/Enum.h"
#include "platform/navigation/NavigationGraph.h"
#include "units/UnitBase.h"
#include "units/UnitStatsModule.h"
#include "player/Player.h"
#include "resources/InventoryModule.h"

namespace isle {

namespace {

// What a person sees of the island: everything within this many flat metres of where the
// character has stood (about what the camera shows around it).
constexpr float kViewRadius = 18;
// The seen ground is kept as squares of this side.
constexpr float kCellSize = 4;
// Ground to explore is looked for on rings this far out (the nearest ring with some first),
// in this many directions; none found, the bot looks again only after kExploreRetry seconds.
constexpr float kExploreRings[] = {22, 30, 40, 52, 66, 84};
constexpr int kExploreDirections = 16;
constexpr float kExploreRetry = 10;
// A detour: at each look, this chance of a walk of kDetourMin to kDetourMax metres aside,
// given up after kDetourSeconds.
constexpr double kDetourChance = 0.03;
constexpr float kDetourMin = 5;
constexpr float kDetourMax = 11;
constexpr float kDetourSeconds = 8;
// New ground: a person arriving somewhere new stops and looks around this many seconds (drawn
// evenly between the two) before going on. An island behind a cloud counts as walked onto once
// the player comes this near where the cloud stood (on the narrow bridge it covered).
constexpr float kNewGroundMin = 3;
constexpr float kNewGroundMax = 6;
constexpr float kCloudCrossing = 2.5f;
// How far past where an opened cloud stood a person walks to look at what it hid.
constexpr float kCloudBeyond = 5.0f;
// After a walk over an opened cloud is held up, the next try waits this long. A monster this
// near (flat metres) is dealt with first: the walk over would only be turned back for it.
constexpr double kCrossRetrySeconds = 8;
constexpr float kCrossEnemyRadius = 9;
// A popup is read before the first tap in it, this many seconds instead of the reaction; the
// first upgrade popup the bot takes at a building is read this much longer (a new offer to make
// sense of: what the next tier gives and costs).
constexpr float kReadMin = 1.5f;
constexpr float kReadMax = 3.5f;
constexpr float kFirstSightExtra = 1.5f;
// The aims of the pace: first resource, first cloud, longest gap between progress lines, and
// the finish between the two bounds (seconds of game time).
constexpr double kAimFirstResource = 5;
constexpr double kAimFirstCloud = 120;
constexpr double kAimLongestGap = 180;
constexpr double kAimFinishMin = 60 * 60;
constexpr double kAimFinishMax = 90 * 60;

float PersonFlatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

int64_t CellKey(int cx, int cz) { return (static_cast<int64_t>(cx) << 32) ^ static_cast<uint32_t>(cz); }
int64_t CellOf(Vec3 p) {
  return CellKey(static_cast<int>(std::floor(p.x / kCellSize)), static_cast<int>(std::floor(p.z / kCellSize)));
}

// A walkable point near `p` the player can walk to from `from`, with the length of the way.
bool Reachable(NavigationGraph& graph, Vec3 from, Vec3 p, Vec3& at, float& length) {
  NearestNodeConstraint near;
  near.distanceXZ = true;
  near.searchExtents = {3, 50, 3};
  std::optional<NearestNode> node = graph.GetNearest(p, near);
  if (!node) return false;
  PathResult path = graph.FindPath(from, node->position);
  if (path.status != PathStatus::Found || path.corners.empty()) return false;
  length = 0;
  for (size_t i = 1; i < path.corners.size(); ++i) length += PersonFlatDistance(path.corners[i - 1], path.corners[i]);
  at = node->position;
  return true;
}

std::string Seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1fs", s);
  return text;
}

// The same time in minutes, in brackets after the seconds: the aim of the finish is given in
// minutes, and a whole island's seconds are hard to read ("468.6s (7.8 min)").
std::string Minutes(double s) {
  char text[32];
  std::snprintf(text, sizeof text, " (%.1f min)", s / 60);
  return text;
}

}  // namespace

double AutoplayBot::Draw() {
  // splitmix64: the same sequence for the same seed on every machine.
  uint64_t z = (rng_ += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  z ^= z >> 31;
  return static_cast<double>(z >> 11) * 0x1.0p-53;
}

bool AutoplayBot::Known(Vec3 position) const { return !person() || seenCells_.count(CellOf(position)) > 0; }

void AutoplayBot::LookAround(Vec3 position) {
  const int reach = static_cast<int>(std::ceil(kViewRadius / kCellSize));
  const int cx = static_cast<int>(std::floor(position.x / kCellSize));
  const int cz = static_cast<int>(std::floor(position.z / kCellSize));
  for (int dz = -reach; dz <= reach; ++dz)
    for (int dx = -reach; dx <= reach; ++dx) {
      Vec3 centre{(cx + dx + 0.5f) * kCellSize, position.y, (cz + dz + 0.5f) * kCellSize};
      if (PersonFlatDistance(centre, position) <= kViewRadius) seenCells_.insert(CellKey(cx + dx, cz + dz));
    }
  lastLook_ = position;
  looked_ = true;
}

bool AutoplayBot::LookAtNewGround(Vec3 position) {
  if (!newGround_ || foe_ || retreating_ || NearestEnemy(position, 9)) return false;
  newGround_ = false;
  walker_.Stop();
  activity_ = "look around";
  lookAfter_ = kNewGroundMin + static_cast<float>(Draw()) * (kNewGroundMax - kNewGroundMin);
  return true;
}

bool AutoplayBot::ReadPopup(const void* popup, bool firstSight) {
  if (!person()) return true;
  readThisLook_ = true;
  if (std::find(reading_.begin(), reading_.end(), popup) != reading_.end()) return true;
  reading_[readingNext_] = popup;
  readingNext_ = (readingNext_ + 1) % reading_.size();
  activity_ = "read a popup";
  lookAfter_ = kReadMin + static_cast<float>(Draw()) * (kReadMax - kReadMin) + (firstSight ? kFirstSightExtra : 0);
  return false;
}

bool AutoplayBot::CrossOpenedCloud(Vec3 position) {
  if (!person() || NearestEnemy(position, kCrossEnemyRadius)) return false;
  Seen* nearest = nullptr;
  float best = 0;
  for (Seen& s : seen_) {
    BuildingBase* cloud = s.building.get();
    if (!cloud || s.state != 1 || s.crossed || cloud->generalType != BuildingGeneralType::Cloud) continue;
    const float d = PersonFlatDistance(position, cloud->transform().position());
    if (!nearest || d < best) nearest = &s, best = d;
  }
  if (!nearest) return false;
  // A little beyond where the cloud stood, away from its zone (which lies on the near side):
  // on the bridge's far half, from where the island it hid is in view.
  Vec3 at = nearest->building->transform().position();
  if (BuildingZone* zone = nearest->building->buildingZone.get()) {
    Vec3 away = at - zone->transform().position();
    away.y = 0;
    const float length = std::sqrt(away.x * away.x + away.z * away.z);
    if (length > 0.1f) at = at + away * (kCloudBeyond / length);
  }
  if (game_.time().time < crossRetryAt_) return false;
  if (walker_.StuckGoingTo(at, 0.01f)) {
    // Held up on the way (the cloud's cut lifts as it finishes opening): it tries again later.
    crossRetryAt_ = game_.time().time + kCrossRetrySeconds;
    walker_.Stop();
    return false;
  }
  const bool walkingThere = walker_.status() == StickWalker::Status::Walking && PersonFlatDistance(walker_.goal(), at) <= 0.01f;
  if (!walkingThere) walker_.WalkTo(at, kCloudCrossing * 0.5f);
  task_ = Task::None;
  activity_ = "cross " + nearest->building->BuildingName();
  return true;
}

bool AutoplayBot::Explore(Vec3 position) {
  if (exploring_) {
    const bool walkingThere =
        walker_.status() == StickWalker::Status::Walking && PersonFlatDistance(walker_.goal(), exploreGoal_) <= 0.01f;
    if (walker_.StuckGoingTo(exploreGoal_, 0.01f)) unreachableCells_.insert(CellOf(exploreGoal_));
    if (walkingThere && !Known(exploreGoal_)) {
      task_ = Task::None;
      activity_ = "explore";
      return true;
    }
    exploring_ = false;
  }
  if (exploreRetry_ > 0) return false;
  auto* graph = game_.FindObjectOfType<NavigationGraph>();
  if (!graph) return false;
  // Each search starts at another direction, so the bot does not always turn the same way.
  const float turn = static_cast<float>(Draw()) * 6.2831853f;
  for (float ring : kExploreRings) {
    float bestLength = 0;
    bool found = false;
    for (int k = 0; k < kExploreDirections; ++k) {
      const float angle = turn + 6.2831853f * static_cast<float>(k) / kExploreDirections;
      Vec3 p{position.x + ring * std::cos(angle), position.y, position.z + ring * std::sin(angle)};
      if (Known(p) || unreachableCells_.count(CellOf(p))) continue;
      Vec3 at;
      float length = 0;
      if (!Reachable(*graph, position, p, at, length)) continue;
      if (Known(at) || unreachableCells_.count(CellOf(at))) continue;
      if (!found || length < bestLength) found = true, bestLength = length, exploreGoal_ = at;
    }
    if (!found) continue;
    exploring_ = true;
    walker_.WalkTo(exploreGoal_, 1.5f);
    task_ = Task::None;
    activity_ = "explore";
    return true;
  }
  exploreRetry_ = kExploreRetry;
  return false;
}

bool AutoplayBot::Detour(Vec3 position, float dt) {
  if (detouring_) {
    detourLeft_ -= dt;
    const bool walkingThere =
        walker_.status() == StickWalker::Status::Walking && PersonFlatDistance(walker_.goal(), detourGoal_) <= 0.01f;
    if (walkingThere && detourLeft_ > 0 && !NearestEnemy(position, 9)) {
      activity_ = "detour";
      return true;
    }
    detouring_ = false;
    walker_.Stop();
    return false;
  }
  if (foe_ || retreating_ || NearestEnemy(position, 9) || Draw() >= kDetourChance) return false;
  auto* graph = game_.FindObjectOfType<NavigationGraph>();
  if (!graph) return false;
  const float angle = static_cast<float>(Draw()) * 6.2831853f;
  const float distance = kDetourMin + static_cast<float>(Draw()) * (kDetourMax - kDetourMin);
  Vec3 p{position.x + distance * std::cos(angle), position.y, position.z + distance * std::sin(angle)};
  Vec3 at;
  float length = 0;
  if (!Reachable(*graph, position, p, at, length)) return false;
  detouring_ = true;
  detourGoal_ = at;
  detourLeft_ = kDetourSeconds;
  walker_.WalkTo(at, 0.8f);
  task_ = Task::None;
  activity_ = "detour";
  return true;
}

bool AutoplayBot::BossesBeaten() {
  for (UnitBase* unit : units_.All()) {
    const UnitStatsModule* stats = unit->GetComponent<UnitStatsModule>();
    if (!stats || stats->rarityType != UnitRarityType::Boss || unit->UnitTeam() != UnitTeam::Enemy) continue;
    if (std::find(beaten_.begin(), beaten_.end(), unit->name()) == beaten_.end()) return false;
  }
  return true;
}

void AutoplayBot::WatchPace(Player* player, float dt) {
  if (exploreRetry_ > 0) exploreRetry_ -= dt;
  lastSeenAt_ = game_.time().time;
  const std::string& scene = game_.scenes().activeScene();
  if (scene != lookScene_) {
    // Another level: nothing of it has been seen yet.
    lookScene_ = scene;
    seenCells_.clear();
    unreachableCells_.clear();
    upgradesRead_.clear();
    looked_ = false;
    exploring_ = detouring_ = false;
  }
  if (!player) return;
  if (controlAt_ < 0) controlAt_ = game_.time().time;
  const Vec3 position = player->transform().position();
  if (person() && (!looked_ || PersonFlatDistance(position, lastLook_) > kCellSize * 0.5f)) {
    // Standing where it had not seen from anywhere it walked: a new level, or a portal's
    // landing (the run's very first ground aside).
    if (everLooked_ && !Known(position)) newGround_ = true;
    LookAround(position);
    everLooked_ = true;
  }
  if (person())
    for (Seen& s : seen_) {
      BuildingBase* cloud = s.building.get();
      if (!cloud || s.state != 1 || s.crossed || cloud->generalType != BuildingGeneralType::Cloud) continue;
      if (PersonFlatDistance(position, cloud->transform().position()) > kCloudCrossing) continue;
      s.crossed = true;
      newGround_ = true;
    }
  if (InventoryModule* inventory = player->inventoryModule.get()) {
    int carried = 0;
    for (ResourceType kind : EnumValues<ResourceType>())
      if (kind != ResourceType::Nothing) carried += std::max(0, inventory->GetAmount(kind));
    if (carriedSeen_ >= 0 && carried > carriedSeen_ && firstResourceAt_ < 0) firstResourceAt_ = game_.time().time;
    carriedSeen_ = carried;
  }
  // The island is finished once, in a level without an exit portal (not the tutorial), every
  // building and cloud looks finished and the island's boss (a unit of the boss rarity) has
  // fallen at least once.
  if (finishedAt_ < 0 && portals_.All().empty() && !seen_.empty() &&
      std::all_of(seen_.begin(), seen_.end(), [](const Seen& s) { return !s.building || s.state == 1; }) &&
      BossesBeaten())
    finishedAt_ = game_.time().time;
}

std::vector<std::string> AutoplayBot::PaceReport() const {
  const double control = std::max(0.0, controlAt_);
  double firstCloud = -1;
  for (const Progress& p : progress_)
    if (p.text.rfind("cloud opened: ", 0) == 0) {
      firstCloud = p.at;
      break;
    }
  // The longest stretch without progress: from control to the first line, between lines, and
  // to the finish (or to the end of the run when it did not finish).
  const double end = finishedAt_ >= 0 ? finishedAt_ : lastSeenAt_;
  double gap = 0, last = control;
  for (const Progress& p : progress_) {
    if (p.at > end) break;
    gap = std::max(gap, p.at - last);
    last = p.at;
  }
  gap = std::max(gap, end - last);
  const double firstResource = firstResourceAt_ >= 0 ? firstResourceAt_ - control : -1;
  std::string line = "person pace: first resource " + (firstResource >= 0 ? Seconds(firstResource) : "never") +
                     " after control, first cloud " + (firstCloud >= 0 ? Seconds(firstCloud) : "never") +
                     ", longest gap " + Seconds(gap) + " between milestones, " +
                     (finishedAt_ >= 0 ? "finished " + Seconds(finishedAt_) + Minutes(finishedAt_)
                                       : "not finished by " + Seconds(lastSeenAt_) + Minutes(lastSeenAt_));
  auto mark = [](bool met) { return met ? std::string("met") : std::string("missed"); };
  std::string aims = "person pace aims: first resource within 5s " +
                     mark(firstResource >= 0 && firstResource <= kAimFirstResource) + ", first cloud within 120s " +
                     mark(firstCloud >= 0 && firstCloud <= kAimFirstCloud) + ", no gap over 180s " +
                     mark(gap <= kAimLongestGap) + ", finish in 60 to 90 min " +
                     mark(finishedAt_ >= kAimFinishMin && finishedAt_ <= kAimFinishMax);
  std::vector<std::string> lines = {line, aims};
  // The regions: from one cloud's opening to the next (the last one to the finish or the end).
  std::vector<const Progress*> clouds;
  for (const Progress& p : progress_)
    if (p.text.rfind("cloud opened: ", 0) == 0) clouds.push_back(&p);
  for (size_t i = 0; i < clouds.size(); ++i) {
    const double to = i + 1 < clouds.size() ? clouds[i + 1]->at : end;
    lines.push_back("region " + clouds[i]->text.substr(14) + ": from " + Seconds(clouds[i]->at) + " to " +
                    Seconds(std::max(to, clouds[i]->at)));
  }
  return lines;
}

}  // namespace isle
