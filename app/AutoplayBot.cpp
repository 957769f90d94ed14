#include "app/AutoplayBot.h"
#include "app/AutoplayBotSight.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "buildings/BuildingBase.h"
#include "buildings/BuildingItemUpgradeModule.h"
#include "buildings/BuildingProductionModule.h"
#include "buildings/BuildingUpgradeModule.h"
#include "buildings/BuildingZone.h"
#include "platform/core/Game.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/Enum.h"
#include "platform/services/AdsService.h"
#include "platform/services/LocalAds.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "monetization/Rewarded.h"
#include "player/ChoosePlayer.h"
#include "player/Player.h"
#include "quests/QuestLineManager.h"
#include "resources/InventoryModule.h"
#include "resources/ResourceObjectBase.h"
#include "triggers/TriggerZone.h"
#include "ui/UICelebrationBanner.h"
#include "ui/hud/DirectionHint.h"
#include "ui/UIPopupMessage.h"
#include "buildings/UIWPopupBuilding.h"
#include "player/PlayerExperienceModule.h"
#include "player/PlayerSkillsManager.h"
#include "player/PlayerSkillsModule.h"
#include "ui/hud/UIPopupChooseSkill.h"
#include "save/GameStatistics.h"
#include "units/UnitBase.h"
#include "monetization/RateUs.h"
#include "rewards/PickableBuff.h"
#include "rewards/ResourceGroundPack.h"
#include "rewards/UIChestPopup.h"
#include "rewards/UIPopupBooster.h"

namespace isle {

namespace {

// The bot looks again this often (a person glances at the screen a few times a second).
constexpr float kDecideSeconds = 0.25f;
// Frames before the bot starts watching: the level restores its save two frames in, and what
// that restore sets up is where the bot starts from, not a milestone.
constexpr int kSettleFrames = 5;
// Standing this long at a tree or rock that does not lose health: something is in the way.
constexpr float kFruitlessSeconds = 4;
constexpr float kShunSeconds = 20;
// How near the bot walks to a zone's centre.
constexpr float kZoneArrive = 0.6f;
// Seconds between two visits of the same building, and how long the bot waits in a use zone
// for the building's popup.
constexpr double kRevisitSeconds = 30;
constexpr float kVisitWaitSeconds = 1.5f;
// An open site whose disc lies this near (flat metres) is paid on the way.
constexpr float kPassingPay = 4;
constexpr float kPassingStandSeconds = 3;
// A factory half full is worth a detour of this many flat metres; a full one any walk when the
// site worked for asks for what it holds, else within kServiceReach (gathering far away, a
// player does not cross the island for a stock).
constexpr float kStockDetour = 15;
// Combat: an enemy this near is fought whatever the plan; once no site is open, any enemy in
// sight is hunted. Fights start with at least kFightHealth of full health, the bot backs off
// below kRetreatHealth and comes back once healed to kHealedHealth.
constexpr float kNearEnemy = 9;
// A foe further than this is let go while sites wait to be paid.
constexpr float kLetGoDistance = 2 * kNearEnemy;
constexpr float kSightRadius = 40;
constexpr float kFightHealth = 0.55f;
constexpr float kRetreatHealth = 0.3f;
constexpr float kHealedHealth = 0.9f;

float FlatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
// The person pace's reaction: a pause of this many seconds, drawn evenly between the two.
constexpr float kReactionMin = 0.4f;
constexpr float kReactionMax = 1.2f;

// A building site the player can pay into now.
bool SiteOpen(const BuildingBase* b) {
  return b && b->State() == BuildingState::Construction && b->buildingZone && b->buildingZone->IsActive();
}

}  // namespace

AutoplayBot::AutoplayBot(Game& game, std::FILE* out, AutoplayPace pace, uint64_t seed)
    : pace_(pace),
      rng_(seed ^ 0x9e3779b97f4a7c15ull),
      game_(game),
      out_(out),
      thumb_(game),
      walker_(game, thumb_),
      buildings_(game),
      sources_(game),
      popups_(game),
      upgradeModules_(game),
      units_(game),
      rewardedAds_(game),
      skillChoices_(game),
      packs_(game),
      boosters_(game),
      chestPopups_(game),
      boosterPopups_(game),
      rateUs_(game),
      characterChoices_(game) {}

void AutoplayBot::Milestone(const std::string& text) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "t=%.1fs ", game_.time().time);
  milestones_.push_back(stamp + text);
  // Progress, for the person pace's gaps: something new for the player (a cloud, a building, a
  // tier, a quest done, a better tool, a master found, a chest opened); fights and ads are not.
  for (const char* kind : {"cloud opened: ", "building complete: ", "tier ", "quest done: ", "item upgraded: ",
                           "master found: ", "chest opened"})
    if (text.rfind(kind, 0) == 0) progress_.push_back({game_.time().time, text});
  if (out_) {
    std::fprintf(out_, "%s\n", milestones_.back().c_str());
    std::fflush(out_);
  }
}

void AutoplayBot::WatchMilestones() {
  const std::vector<BuildingBase*>& buildings = buildings_.All();
  if (!watchedValid_ || watchedVersion_ != buildings_.version()) {
    // The buildings changed: find each one's entry (a new one starts unseen) and its upgrade.
    watched_.clear();
    for (BuildingBase* building : buildings) {
      auto it = std::find_if(seen_.begin(), seen_.end(), [&](const Seen& s) { return s.building.get() == building; });
      if (it == seen_.end()) {
        seen_.push_back({Handle<BuildingBase>(building), -1, -1});
        it = seen_.end() - 1;
      }
      watched_.push_back({static_cast<size_t>(it - seen_.begin()), building->GetComponent<BuildingUpgradeModule>()});
    }
    watchedVersion_ = buildings_.version();
    watchedValid_ = true;
  }
  for (size_t i = 0; i < buildings.size(); ++i) {
    BuildingBase* building = buildings[i];
    Seen* it = &seen_[watched_[i].seen];
    // Finished, as it looks: in a completed state, or a site whose last delivery has landed
    // (such a site keeps its construction state until the level moves it on).
    BuildingState s = building->State();
    bool finished = s == BuildingState::Complete || s == BuildingState::PostComplete ||
                    (s == BuildingState::Construction && building->startRequiredAmount > 0 &&
                     building->currentRequiredAmount == 0);
    int state = finished ? 1 : 0;
    BuildingUpgradeModule* upgrade = watched_[i].upgrade;
    int tier = upgrade ? upgrade->tierNumberCurrent : 0;
    if (watching_ && it->state >= 0) {
      if (it->state == 0 && finished) {
        Milestone((building->generalType == BuildingGeneralType::Cloud ? "cloud opened: " : "building complete: ") +
                  building->BuildingName());
      }
      if (tier > it->tier) Milestone("tier " + std::to_string(tier) + ": " + building->BuildingName());
    }
    it->state = state;
    it->tier = tier;
  }
}

void AutoplayBot::WatchCombat() {
  const std::vector<UnitBase*>& units = units_.All();
  if (!unitsSeenValid_ || unitsSeenVersion_ != units_.version()) {
    // The units changed: keep what was seen of those still here; a new one starts as it is.
    std::vector<UnitSeen> next;
    next.reserve(units.size());
    for (UnitBase* unit : units) {
      auto it = std::find_if(unitsSeen_.begin(), unitsSeen_.end(), [&](const UnitSeen& s) { return s.unit.get() == unit; });
      next.push_back(it != unitsSeen_.end() ? *it : UnitSeen{Handle<UnitBase>(unit), unit->IsAlive()});
    }
    unitsSeen_.swap(next);
    unitsSeenVersion_ = units_.version();
    unitsSeenValid_ = true;
  }
  for (UnitSeen& seen : unitsSeen_) {
    UnitBase* unit = seen.unit.get();
    if (!unit) continue;
    bool alive = unit->IsAlive();
    if (watching_ && seen.alive && !alive && unit->UnitTeam() == UnitTeam::Enemy) {
      Milestone("enemy killed: " + unit->name());
      if (std::find(beaten_.begin(), beaten_.end(), unit->name()) == beaten_.end()) beaten_.push_back(unit->name());
    }
    seen.alive = alive;
  }
  Player* player = Player::Instanse(game_);
  if (!player) return;
  if (PlayerExperienceModule* experience = player->ExperienceModule()) {
    int level = experience->PlayerLevel() + 1;  // as the info panel shows it
    if (watching_ && playerLevelSeen_ >= 0 && level > playerLevelSeen_) Milestone("level up: " + std::to_string(level));
    playerLevelSeen_ = level;
  }
  if (UnitBase* self = player->unitBase.get()) {
    bool alive = self->IsAlive();
    GameStatistics* statistics = GameStatistics::Instanse(game_);
    int deaths = statistics ? statistics->statistics.playerDeaths : 0;
    if (watching_ && playerAliveSeen_ && !alive) Milestone(deaths > playerDeathsSeen_ ? "player died" : "player knocked out");
    playerAliveSeen_ = alive;
    playerDeathsSeen_ = deaths;
  }
}

UnitBase* AutoplayBot::NearestEnemy(Vec3 from, float radius) {
  UnitBase* best = nullptr;
  float bestDistance = radius;
  for (UnitBase* unit : units_.All()) {
    if (!units_.Active(unit) || unit->UnitTeam() != UnitTeam::Enemy || !unit->IsAlive() || unit->NonCombat() ||
        !Known(unit->transform().position()))
      continue;
    bool shunned = std::any_of(shunnedFoes_.begin(), shunnedFoes_.end(),
                               [&](const ShunnedFoe& s) { return s.unit.get() == unit; });
    if (shunned) continue;
    float d = FlatDistance(from, unit->transform().position());
    if (d <= bestDistance) {
      bestDistance = d;
      best = unit;
    }
  }
  return best;
}

UnitBase* AutoplayBot::NearestUnbeaten(Vec3 from) {
  UnitBase* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (UnitBase* unit : units_.All()) {
    if (!units_.Active(unit) || unit->UnitTeam() != UnitTeam::Enemy || !unit->IsAlive() || unit->NonCombat() ||
        !Known(unit->transform().position()) ||
        std::find(beaten_.begin(), beaten_.end(), unit->name()) != beaten_.end())
      continue;
    bool shunned = std::any_of(shunnedFoes_.begin(), shunnedFoes_.end(),
                               [&](const ShunnedFoe& s) { return s.unit.get() == unit; });
    float d = FlatDistance(from, unit->transform().position());
    if (!shunned && d < bestDistance) bestDistance = d, best = unit;
  }
  return best;
}

bool AutoplayBot::AnySiteOpen() {
  for (BuildingBase* b : buildings_.All())
    if (buildings_.Active(b) && SiteOpen(b)) return true;
  return false;
}

bool AutoplayBot::DecideCombat(Player& player) {
  UnitBase* self = player.unitBase.get();
  if (!self) return false;
  if (!self->IsAlive()) {
    // Knocked out (or dead): nothing to steer until the character stands up again.
    walker_.Stop();
    task_ = Task::Wait;
    activity_ = "knocked out";
    foe_ = {};
    return true;
  }
  const float health = self->HealthDefault() > 0 ? self->HealthCurrent() / self->HealthDefault() : 1;
  const Vec3 position = player.transform().position();
  UnitBase* near = NearestEnemy(position, kNearEnemy);
  if (!near) {
    safePoint_ = position;
    safePointKnown_ = true;
  }
  auto backOff = [&] {
    task_ = Task::Retreat;
    activity_ = "back off";
    foe_ = {};
    if (!safePointKnown_ || FlatDistance(position, safePoint_) <= 1) {
      walker_.Stop();
      return;
    }
    bool walkingThere = walker_.status() == StickWalker::Status::Walking && FlatDistance(walker_.goal(), safePoint_) <= 0.01f;
    if (!walkingThere) walker_.WalkTo(safePoint_, 0.5f);
  };
  if (retreating_ && health < kHealedHealth) {
    backOff();
    return true;
  }
  retreating_ = false;
  if (near && health < kRetreatHealth) {
    retreating_ = true;
    backOff();
    return true;
  }
  UnitBase* foe = foe_.get();
  if (foe && (!foe->IsAlive() || !units_.Active(foe))) foe = nullptr;
  // While sites wait, a foe that ran off (a monster going back to its post) is let go: chasing
  // it across the island, the bot turned back for every service on the way and went nowhere.
  if (foe && FlatDistance(position, foe->transform().position()) > kLetGoDistance && AnySiteOpen()) foe = nullptr;
  if (!foe && health >= kFightHealth && !near && !AnySiteOpen()) {
    // Nothing left to build: a foe not beaten yet first (the boss across the island), then any.
    foe = NearestUnbeaten(position);
    if (!foe) foe = NearestEnemy(position, kSightRadius);
  }
  if (!foe && health >= kFightHealth) foe = near;
  if (!foe) {
    foe_ = {};
    return false;
  }
  foe_ = Handle<UnitBase>(foe);
  task_ = Task::Fight;
  activity_ = "fight " + foe->name();
  // Near enough that the automatic attack reaches, and no nearer.
  const float reach = std::max(0.5f, self->unitStatsCurrent.attackRange * 0.7f);
  const Vec3 at = foe->transform().position();
  if (FlatDistance(position, at) > reach) {
    bool walkingThere = walker_.status() == StickWalker::Status::Walking && FlatDistance(walker_.goal(), at) <= 0.75f;
    if (walker_.StuckGoingTo(at, 0.75f)) {
      shunnedFoes_.push_back({foe_, kShunSeconds});
      foe_ = {};
      walker_.Stop();
    } else if (!walkingThere) {
      walker_.WalkTo(at, reach);
    }
  } else {
    walker_.Stop();
  }
  return true;
}

bool AutoplayBot::Needs(BuildingZone& zone, InventoryModule& inventory, ResourceType* lacking) {
  // The first kind the site still needs more of than the player carries, and that some tree or
  // rock in sight gives.
  for (const ResourceBase& entry : zone.ResourceRequirements()) {
    if (entry.amount <= 0 || inventory.GetAmount(entry.name) >= entry.amount) continue;
    if (NearestSource(entry.name, {}) != nullptr) {
      *lacking = entry.name;
      return true;
    }
  }
  return false;
}

ResourceObjectBase* AutoplayBot::NearestSource(ResourceType kind, Vec3 from) {
  ResourceObjectBase* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (ResourceObjectBase* source : sources_.All()) {
    if (!sources_.Active(source) || !source->isActive || source->resourceType != kind || AcrossTheWater(*source) ||
        !Known(source->transform().position()))
      continue;
    bool shunned = std::any_of(shunned_.begin(), shunned_.end(),
                               [&](const Shunned& s) { return s.source.get() == source; });
    if (shunned) continue;
    float d = FlatDistance(from, source->transform().position());
    if (d < bestDistance) {
      bestDistance = d;
      best = source;
    }
  }
  return best;
}

BuildingBase* AutoplayBot::ChooseProject(InventoryModule& inventory) {
  // The site the quest panel asks for comes first, over a project begun too: the quest line
  // waits on it (a player who left it for last saw no quest done for ten minutes).
  if (BuildingBase* quest = QuestProject()) {
    project_ = Handle<BuildingBase>(quest);
    return quest;
  }
  if (SiteOpen(project_.get())) return project_.get();
  BuildingBase* best = nullptr;
  int bestOutstanding = std::numeric_limits<int>::max();
  for (BuildingBase* building : buildings_.All()) {
    if (!buildings_.Active(building) || !SiteOpen(building) || !Known(building->transform().position())) continue;
    int outstanding = 0;
    for (const ResourceBase& entry : building->buildingZone->ResourceRequirements())
      outstanding += std::max(0, entry.amount - inventory.GetAmount(entry.name));
    if (outstanding < bestOutstanding) {
      bestOutstanding = outstanding;
      best = building;
    }
  }
  project_ = Handle<BuildingBase>(best);
  return best;
}

bool AutoplayBot::PayInPassing(InventoryModule& inventory, BuildingBase& project, Vec3 position) {
  for (BuildingBase* site : buildings_.All()) {
    if (!buildings_.Active(site) || !SiteOpen(site)) continue;
    BuildingZone& zone = *site->buildingZone;
    // The disc as it is drawn (the marking), where the zone pays.
    GameObject* disc = zone.modelObject ? zone.modelObject.get() : zone.triggerObject.get();
    const Vec3 at = disc ? disc->transform().position() : zone.transform().position();
    if (FlatDistance(position, at) > kPassingPay) continue;
    bool carried = false;
    for (const ResourceBase& asked : zone.ResourceRequirements()) {
      if (asked.amount <= 0) continue;
      int kept = 0;
      if (site != &project)
        for (const ResourceBase& own : project.buildingZone->ResourceRequirements())
          if (own.name == asked.name) kept += std::max(0, own.amount);
      // A deposit moves a whole portion or nothing.
      const int portion = std::min(asked.amount, zone.ResourceFillSpeed());
      if (inventory.GetAmount(asked.name) - kept >= portion) carried = true;
    }
    if (!carried || RecentlyServed(site, kRevisitSeconds)) continue;
    if (passingSite_.get() != site) passingSite_ = Handle<BuildingBase>(site), passingStand_ = 0;
    if (FlatDistance(position, at) <= kZoneArrive) {
      // On the disc: it pays within moments; one that takes nothing is left for a while.
      passingStand_ += decideStep_;
      if (passingStand_ > kPassingStandSeconds) {
        visited_.push_back({passingSite_, game_.time().time});
        continue;
      }
    }
    task_ = Task::Deposit;
    activity_ = "pay on the way " + site->BuildingName();
    bool walkingThere = walker_.status() == StickWalker::Status::Walking && FlatDistance(walker_.goal(), at) <= 0.01f;
    if (walker_.StuckGoingTo(at, 0.01f)) {
      visited_.push_back({passingSite_, game_.time().time});
      walker_.Stop();
      continue;
    }
    if (!walkingThere && FlatDistance(position, at) > kZoneArrive) walker_.WalkTo(at, kZoneArrive);
    return true;
  }
  passingSite_ = {};  // a later stand on the same disc counts from the start
  return false;
}

ResourceObjectBase* AutoplayBot::NearestAnySource(Vec3 from) {
  ResourceObjectBase* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (ResourceType kind : EnumValues<ResourceType>()) {
    ResourceObjectBase* source = NearestSource(kind, from);
    if (!source) continue;
    float d = FlatDistance(from, source->transform().position());
    if (d < bestDistance) bestDistance = d, best = source;
  }
  return best;
}

bool AutoplayBot::GatherFrom(ResourceObjectBase* source, Player& player) {
  if (source != source_.get()) {
    source_ = Handle<ResourceObjectBase>(source);
    standTime_ = 0;
    standHealth_ = source ? source->Health() : 0;
  }
  if (!source) {
    walker_.Stop();
    task_ = Task::Wait;
    activity_ = "wait";
    return false;
  }
  task_ = Task::Gather;
  activity_ = "gather " + std::string(EnumName(source->resourceType));
  float range = 1.5f;
  if (UnitBase* unit = player.unitBase.get()) {
    range = source->resourceGatherType == ResourceGatherType::Tree ? unit->unitStatsGatherCurrent.gatherTreeRange
                                                                    : unit->unitStatsGatherCurrent.gatherStoneRange;
  }
  // Near enough that the swing reaches, facing the trunk or rock after walking at it.
  float arrive = std::max(0.3f, range * 0.8f);
  Vec3 at = source->transform().position();
  Vec3 position = player.transform().position();
  bool walkingThere = walker_.status() == StickWalker::Status::Walking && FlatDistance(walker_.goal(), at) <= 0.01f;
  if (walker_.StuckGoingTo(at, 0.01f)) {
    // Held up on the way (behind a closed cloud's edge, say): another tree or rock next look.
    shunned_.push_back({source_, kShunSeconds});
    source_ = {};
    walker_.Stop();
  } else if (!walkingThere && FlatDistance(position, at) > arrive) {
    walker_.WalkTo(at, arrive);
  }
  return true;
}

bool AutoplayBot::CloseMessagePopup() {
  for (UIPopupMessage* popup : popups_.All()) {
    if (!popups_.Active(popup)) continue;
    Vec2 centre;
    if (!ScreenCentre(popup->buttonClose.get(), centre)) continue;
    walker_.Stop();
    if (ReadPopup(popup)) thumb_.Tap(centre);
    return true;
  }
  return false;
}

bool AutoplayBot::ChooseOfferedSkill() {
  // The newest choice lies on top of any older one; its first card is where the tap lands.
  const std::vector<UIPopupChooseSkill*>& choices = skillChoices_.All();
  for (auto it = choices.rbegin(); it != choices.rend(); ++it) {
    UIPopupChooseSkill* choice = *it;
    if (!skillChoices_.Active(choice) || !choice->isActive) continue;
    for (const Handle<UIPopupChooseSkillItem>& card : choice->items) {
      Vec2 centre;
      if (!card || !ScreenCentre(card->buttonSkill.get(), centre)) continue;  // a card not shown
      walker_.Stop();
      if (ReadPopup(choice)) thumb_.Tap(centre);
      return true;
    }
  }
  return false;
}

void AutoplayBot::WatchSkills() {
  Player* player = Player::Instanse(game_);
  const PlayerSkillsModule* learned = player ? player->SkillsModule() : nullptr;
  if (!learned) return;
  const int count = learned->SkillsCount();
  if (watching_ && skillsSeen_ >= 0) {
    const PlayerSkillsManager* catalog = PlayerSkillsManager::Instanse(game_);
    for (int i = skillsSeen_; i < count; ++i) {
      const PlayerSkillType kind = learned->Skills()[static_cast<size_t>(i)].skillType;
      const PlayerSkill* entry = catalog ? catalog->GetPlayerSkill(kind) : nullptr;
      Milestone("skill learned: " + (entry && !entry->name.empty() ? entry->name : std::string(EnumName(kind))));
    }
  }
  skillsSeen_ = count;
}

bool AutoplayBot::TapAffordableUpgrade(InventoryModule& inventory) {
  for (BuildingUpgradeModule* module : upgradeModules_.All()) {
    if (!upgradeModules_.Active(module)) continue;
    UIWPopupBuildingUpgrade* popup = module->currentPopup.get();
    if (!popup) continue;
    auto cost = module->GetNextTierRequirements();
    Vec2 centre;
    if (!cost || !Affordable(inventory, *cost) || !ScreenCentre(popup->buttonUpgrade.get(), centre)) continue;
    walker_.Stop();
    if (!ReadPopup(popup, !upgradesRead_.count(module))) return true;
    upgradesRead_.insert(module);
    thumb_.Tap(centre);
    return true;
  }
  return false;
}

BuildingBase* AutoplayBot::ChooseVisit(InventoryModule& inventory, Vec3 position, BuildingBase* project) {
  const bool idle = project == nullptr;
  double now = game_.time().time;
  for (BuildingBase* building : buildings_.All()) {
    if (!buildings_.Active(building) || building->State() != BuildingState::PostComplete ||
        !Known(building->transform().position()))
      continue;
    TriggerZone* zone = building->gameObject().GetComponentInChildren<TriggerZone>();
    if (!zone || !zone->IsActive()) continue;
    bool recent = std::any_of(visited_.begin(), visited_.end(), [&](const Visited& v) {
      return v.building.get() == building && now - v.at < kRevisitSeconds;
    });
    if (recent) continue;
    BuildingUpgradeModule* upgrade = building->GetComponent<BuildingUpgradeModule>();
    auto cost = upgrade ? upgrade->GetNextTierRequirements() : std::nullopt;
    if (cost && Affordable(inventory, *cost)) return building;
    // A factory's stock: when the player has nothing else to do, once it is half full and the
    // factory lies near, or once it is full (it makes nothing more until collected) and worth
    // the walk (kStockDetour).
    const float distance = FlatDistance(position, zone->transform().position());
    const bool near = distance <= kStockDetour;
    for (BuildingProductionModule* factory : building->gameObject().GetComponents<BuildingProductionModule>()) {
      int stored = factory->StoredAmount();
      const bool full = stored >= factory->Capacity() &&
                        (distance <= kServiceReach || SiteLacksAny(project, inventory, factory->StoredResources()));
      if (stored > 0 && (idle || (near && stored * 2 >= factory->Capacity()) || full)) return building;
    }
  }
  return nullptr;
}

void AutoplayBot::Visit(BuildingBase& building, Vec3 position) {
  task_ = Task::Visit;
  activity_ = "visit " + building.BuildingName();
  TriggerZone* zone = building.gameObject().GetComponentInChildren<TriggerZone>();
  Vec3 at = zone ? zone->transform().position() : building.transform().position();
  if (visit_.get() != &building) {
    visit_ = Handle<BuildingBase>(&building);
    visitWait_ = 0;
  }
  if (FlatDistance(position, at) > kZoneArrive) {
    bool walkingThere = walker_.status() == StickWalker::Status::Walking && FlatDistance(walker_.goal(), at) <= 0.01f;
    if (walker_.StuckGoingTo(at, 0.01f)) {
      visited_.push_back({visit_, game_.time().time});
      visit_ = {};
      walker_.Stop();
    } else if (!walkingThere) {
      walker_.WalkTo(at, kZoneArrive);
    }
    return;
  }
  // Standing in the zone: the stock flies out and the popup opens; then the bot moves on.
  visitWait_ += decideStep_;
  if (visitWait_ >= kVisitWaitSeconds) {
    visited_.push_back({visit_, game_.time().time});
    visit_ = {};
    task_ = Task::None;
  }
}

// ---- chests and boosters --------------------------------------------------------------------

namespace {

// A chest or booster this near the player is worth the detour; once nothing else is to do,
// any in sight. The bot stands on the ring this long for the popup before it gives up, and
// leaves a reward it could not take alone this long.
constexpr float kRewardDetour = 10;
constexpr float kRewardSight = 30;
constexpr float kRewardStandSeconds = 3;
constexpr float kRewardShunSeconds = 90;
constexpr float kNoAdShunSeconds = 300;

bool Shown(const Handle<Button>& button) { return button && button->isActiveAndEnabled(); }

}  // namespace

void AutoplayBot::ShunReward(GameObject* reward, float seconds) {
  if (reward) shunnedRewards_.push_back({Handle<GameObject>(reward), seconds});
  if (reward_.get() == reward) reward_ = {};
}

bool AutoplayBot::TapRewardPopup() {
  Vec2 centre;
  for (RateUs* prompt : rateUs_.All()) {
    GameObject* popup = prompt->rateUsPopup.get();
    if (popup && popup->activeInHierarchy() && ScreenCentre(prompt->buttonClose.get(), centre)) {
      walker_.Stop();
      if (ReadPopup(popup)) thumb_.Tap(centre);
      return true;
    }
  }
  for (UIChestPopup* popup : chestPopups_.All()) {
    if (!chestPopups_.Active(popup)) continue;
    walker_.Stop();
    if (!ReadPopup(popup)) return true;
    const bool free = Shown(popup->buttonGetFree);
    Button* take = free ? popup->buttonGetFree.get() : popup->buttonGetForAds.get();
    if (take && take->IsInteractable() && ScreenCentre(take, centre)) {
      thumb_.Tap(centre);
      // A free chest opens at once; one for an ad opens when the ad has paid (WatchAdRewards).
      if (free)
        Milestone("chest opened");
      else
        chestAdTaken_ = true;
      ShunReward(reward_.get(), kRewardShunSeconds);
      return true;
    }
    // No ad to open it with (the button is greyed out): close it and go on.
    if (ScreenCentre(popup->buttonClose.get(), centre)) {
      thumb_.Tap(centre);
      ShunReward(reward_.get(), kNoAdShunSeconds);
      return true;
    }
  }
  for (UIPopupBooster* popup : boosterPopups_.All()) {
    if (!boosterPopups_.Active(popup)) continue;
    walker_.Stop();
    if (!ReadPopup(popup)) return true;
    Button* take = Shown(popup->buttonGetFree) ? popup->buttonGetFree.get() : popup->buttonGetForAds.get();
    if (take && take->IsInteractable() && ScreenCentre(take, centre)) {
      thumb_.Tap(centre);
      Milestone("booster taken: " + rewardName_);
      ShunReward(reward_.get(), kRewardShunSeconds);
      return true;
    }
    // No ad to take it with: "Try later", and leave this booster a good while.
    if (ScreenCentre(popup->buttonClose.get(), centre)) {
      thumb_.Tap(centre);
      ShunReward(reward_.get(), kNoAdShunSeconds);
      return true;
    }
  }
  return false;
}

bool AutoplayBot::PlayRewards(Player& player, Vec3 position) {
  // A popup on the screen first (the game waits for it, fights included); walking to a reward
  // only while no monster is near and the character is not backing off to heal.
  if (TapRewardPopup()) return true;
  UnitBase* self = player.unitBase.get();
  if (!self || !self->IsAlive() || retreating_ || foe_ || NearestEnemy(position, kNearEnemy)) return false;
  return SeekReward(position, !AnySiteOpen());
}

bool AutoplayBot::SeekReward(Vec3 position, bool idle) {
  // What lies there, as the eye sees it: a chest or booster that is shown.
  auto available = [&](GameObject& object, bool shown) {
    if (!shown || !object.activeInHierarchy() || !Known(object.transform().position())) return false;
    return std::none_of(shunnedRewards_.begin(), shunnedRewards_.end(),
                        [&](const ShunnedReward& s) { return s.reward.get() == &object; });
  };
  GameObject* target = reward_.get();
  if (target) {
    bool still = false;
    for (ResourceGroundPack* pack : packs_.All())
      if (&pack->gameObject() == target) still = available(*target, pack->isActive);
    for (PickableBuff* booster : boosters_.All())
      if (&booster->gameObject() == target) still = available(*target, booster->isActive);
    if (!still) target = nullptr, reward_ = {};
  }
  if (!target) {
    const float radius = idle ? kRewardSight : kRewardDetour;
    float best = radius;
    auto consider = [&](GameObject& object, bool shown, const std::string& name) {
      if (!available(object, shown)) return;
      float d = FlatDistance(position, object.transform().position());
      if (d <= best) best = d, target = &object, rewardName_ = name;
    };
    for (ResourceGroundPack* pack : packs_.All()) consider(pack->gameObject(), pack->isActive, "chest");
    for (PickableBuff* booster : boosters_.All())
      consider(booster->gameObject(), booster->isActive,
               booster->unitBuff ? booster->unitBuff->buffData.name : booster->name());
    if (!target) return false;
    reward_ = Handle<GameObject>(target);
    rewardStand_ = 0;
  }
  task_ = Task::Visit;
  activity_ = "reward " + rewardName_;
  const Vec3 at = target->transform().position();
  if (FlatDistance(position, at) > kZoneArrive) {
    bool walkingThere = walker_.status() == StickWalker::Status::Walking && FlatDistance(walker_.goal(), at) <= 0.01f;
    if (walker_.StuckGoingTo(at, 0.01f)) {
      ShunReward(target, kRewardShunSeconds);
      walker_.Stop();
    } else if (!walkingThere) {
      walker_.WalkTo(at, kZoneArrive * 0.5f);
    }
    return true;
  }
  // On the ring: the popup opens after a moment.
  walker_.Stop();
  rewardStand_ += decideStep_;
  if (rewardStand_ >= kRewardStandSeconds) ShunReward(target, kRewardShunSeconds);
  return true;
}

// ---- the character choice ------------------------------------------------------------------

bool AutoplayBot::PlayCharacterChoice() {
  for (ChoosePlayer* choice : characterChoices_.All()) {
    if (!characterChoices_.Active(choice)) continue;
    GameObject* window = choice->ChoosePlayerWindow.get();
    if (!window || !window->activeInHierarchy()) continue;
    walker_.Stop();
    activity_ = "choose a character";
    if (choice->buttonsChoosePlayer.empty() || choice->IDFrame.empty() || !ReadPopup(choice)) return true;
    // The first card, always (a fixed rule keeps a seeded run the same), even when it shows
    // selected already; confirmed once its frame shows it selected.
    Button* card = choice->buttonsChoosePlayer.front().get();
    GameObject* frame = choice->IDFrame.front().get();
    Vec2 centre;
    if (!characterCardTapped_ || !frame || !frame->activeInHierarchy()) {
      if (ScreenCentre(card, centre)) thumb_.Tap(centre), characterCardTapped_ = true;
      return true;
    }
    for (const Handle<Button>& confirm : choice->buttonsChoosePlayerWindow) {
      if (!ScreenCentre(confirm.get(), centre)) continue;  // the HUD's button, hidden under the window
      const Text* label = card ? card->gameObject().GetComponentInChildren<Text>() : nullptr;
      characterConfirmed_ = label ? label->text : card ? card->name() : "";
      thumb_.Tap(centre);
      break;
    }
    return true;
  }
  characterCardTapped_ = false;
  if (!characterConfirmed_.empty()) {
    Milestone("character chosen: " + characterConfirmed_);
    characterConfirmed_.clear();
    characterChosenSeen_ = true;
  }
  return false;
}

void AutoplayBot::Decide() {
  Player* player = Player::Instanse(game_);
  InventoryModule* inventory = player ? player->inventoryModule.get() : nullptr;
  if (!player || !inventory) {
    walker_.Stop();
    activity_ = "wait";
    return;
  }
  Vec3 position = player->transform().position();
  // What is on the screen first: the character choice, a message to close, an upgrade to
  // press; then the monsters.
  if (PlayCharacterChoice()) return;
  if (CloseMessagePopup() || CloseInfoPopup() || ChooseOfferedSkill() || TapAffordableUpgrade(*inventory) ||
      TapAffordableItem(*inventory) || TapServicePopup(*inventory))
    return;
  if (PlayPause()) return;
  if (person() && LookAtNewGround(position)) return;
  if (PlayFarmIsland(*player, position)) return;
  if (PlayTutorialStory()) return;
  if (person() && Detour(position, decideStep_)) return;
  // A reward's popup lies over the cards window when the character walks onto a booster with
  // the window open: the popup first, or the window's buttons under it are never reached.
  if (TapRewardPopup()) return;
  if (PlayCards(*player, position)) return;
  if (PlayRewards(*player, position)) return;
  if (SeekCard(*player, position)) return;
  // A master the quest panel asks for comes before the monsters, which never run out.
  if (SeekQuestMaster(position)) return;
  if (CrossOpenedCloud(position)) return;
  // A person with nothing known to build looks for more before the services, fights and
  // factories that would otherwise fill the time; a monster near is dealt with first (walking
  // off to explore and back to a reward it stood between, the bot went nowhere).
  if (person() && !NearestEnemy(position, kNearEnemy) && !ChooseProject(*inventory) && Explore(position)) return;
  if (PlaySmithyFirst(*inventory, *player, position)) return;
  if (task_ != Task::Visit && PlayServices(*inventory, *player, position)) return;
  if (DecideCombat(*player)) return;
  if (BuildingBase* visiting = visit_.get(); visiting && task_ == Task::Visit) {
    Visit(*visiting, position);
    return;
  }
  if (BuildingBase* station = ChooseStation(*inventory, *player)) {
    Visit(*station, position);
    return;
  }
  BuildingBase* project = ChooseProject(*inventory);
  if (BuildingBase* worth = ChooseVisit(*inventory, position, project)) {
    Visit(*worth, position);
    return;
  }
  if (!project) {
    // No site is open: wake a master if one sleeps within reach, gather for the next tool, else
    // keep busy at the nearest tree or rock, as a player waiting would.
    if (person() && Explore(position)) return;
    if (SeekSleepingMaster(position)) return;
    if (GatherForTool(*inventory, *player, position, false)) return;
    GatherFrom(NearestAnySource(position), *player);
    return;
  }
  if (PayInPassing(*inventory, *project, position)) return;
  BuildingZone& zone = *project->buildingZone;
  ResourceType lacking = ResourceType::Nothing;
  bool gatherable = Needs(zone, *inventory, &lacking);
  if (!gatherable && person()) {
    // It lacks what no tree or rock seen gives, and carries nothing to pay: it looks further.
    bool lacks = false, carries = false;
    for (const ResourceBase& entry : zone.ResourceRequirements()) {
      if (entry.amount <= 0) continue;
      const int have = inventory->GetAmount(entry.name);
      if (have < entry.amount) lacks = true;
      if (have >= std::min(entry.amount, zone.ResourceFillSpeed())) carries = true;
    }
    if (lacks && !carries && Explore(position)) return;
  }

  if (gatherable) {
    ResourceObjectBase* source = source_.get();
    bool keep = task_ == Task::Gather && source && source->isActive && source->resourceType == lacking;
    if (GatherFrom(keep ? source : NearestSource(lacking, position), *player)) return;
  }
  // Nothing more to gather for it (or nothing that can be gathered now): pay what is carried.
  task_ = Task::Deposit;
  activity_ = "deposit " + project->BuildingName();
  // The marked patch on the ground is where the zone's trigger lies.
  GameObject* patch = zone.triggerObject.get();
  Vec3 at = patch ? patch->transform().position() : zone.transform().position();
  bool walkingThere = walker_.status() == StickWalker::Status::Walking && FlatDistance(walker_.goal(), at) <= 0.01f;
  if (!walkingThere && FlatDistance(position, at) > kZoneArrive) walker_.WalkTo(at, kZoneArrive);
}

bool AutoplayBot::WatchAds() {
  auto* ads = dynamic_cast<LocalAds*>(&AdsSystem::Of(game_).service());
  if (!ads || !ads->FullScreenAdShowing()) return false;
  walker_.Stop();
  activity_ = "watch an ad";
  // A player waits for the end: a rewarded ad pays only once it ran out.
  Vec2 centre;
  const bool over = ads->ShowingKind() != AdKind::Rewarded || ads->Rewarded();
  if (adTapWait_ > 0) --adTapWait_;
  if (over && adTapWait_ == 0 && ScreenCentre(ads->CloseButton(), centre)) {
    thumb_.Tap(centre);
    adTapWait_ = 10;
  }
  return true;
}

void AutoplayBot::WatchAdRewards() {
  int earned = 0;
  const Rewarded* last = nullptr;
  for (Rewarded* r : rewardedAds_.All()) {
    earned += r->RewardsEarned();
    if (r->RewardsEarned() > 0) last = r;
  }
  if (watching_ && adRewardsSeen_ >= 0 && last)
    for (int i = adRewardsSeen_; i < earned; ++i) {
      const std::string& placement = last->LastRewardPlacement();
      Milestone("ad watched: " + placement);
      if (placement == "chest" && chestAdTaken_) Milestone("chest opened");
      chestAdTaken_ = false;
    }
  adRewardsSeen_ = earned;
}

void AutoplayBot::WatchQuests() {
  QuestLineManager* line = QuestLineManager::instance(game_);
  if (!line) return;
  const size_t count = line->quests.size();
  const bool first = questsDoneSeen_.size() != count;
  if (first) questsDoneSeen_.assign(count, false);
  for (size_t i = 0; i < count; ++i) {
    const bool done = line->SavedQuestProgress(static_cast<int>(i)) == 1;
    if (done && !questsDoneSeen_[i] && !first && watching_)
      Milestone("quest done: " + std::to_string(i + 1) + " " + line->quests[i].Description(*line));
    questsDoneSeen_[i] = done;
  }
}

void AutoplayBot::WatchBanner(float dt) {
  if (!banner_) {
    bannerLookIn_ -= dt;
    if (bannerLookIn_ > 0) return;
    bannerLookIn_ = 1;
    UICelebrationBanner* found = game_.FindObjectOfType<UICelebrationBanner>();
    if (!found) return;
    banner_ = Handle<UICelebrationBanner>(found);
    bannersSeen_ = found->ShownCount();
  }
  UICelebrationBanner* banner = banner_.get();
  if (banner->ShownCount() == bannersSeen_) return;
  bannersSeen_ = banner->ShownCount();
  if (watching_) Milestone("banner: " + banner->Current());
}

void AutoplayBot::WatchHint() {
  Player* player = Player::Instanse(game_);
  Transform* holder = player ? player->transform().Find("DirectionHint") : nullptr;
  DirectionHint* hint = holder ? holder->gameObject().GetComponent<DirectionHint>() : nullptr;
  BuildingBase* target = hint ? hint->Target() : nullptr;
  if (target == hinted_.get()) return;
  hinted_ = Handle<BuildingBase>(target);
  if (target && watching_) Milestone("hint: " + target->BuildingName());
}

BuildingBase* AutoplayBot::QuestProject() {
  QuestLineManager* line = QuestLineManager::instance(game_);
  if (!line || line->allQuestsDone || line->quests.empty()) return nullptr;
  const int active = line->activeQuestNmb;
  if (active < 0 || active >= static_cast<int>(line->quests.size())) return nullptr;
  const Quests& quest = line->quests[active];
  if (quest.questType != QuestType::CompleteBuilding) return nullptr;
  for (BuildingBase* building : buildings_.All())
    if (buildings_.Active(building) && SiteOpen(building) && building->buildingName == quest.completeBuilding.buildingName &&
        Known(building->transform().position()))
      return building;
  return nullptr;
}

float AutoplayBot::NextLookIn() {
  if (!person()) return kDecideSeconds;
  if (lookAfter_ > 0) return std::exchange(lookAfter_, 0.0f);
  return kReactionMin + static_cast<float>(Draw()) * (kReactionMax - kReactionMin);
}

void AutoplayBot::BeforeFrame(float dt) {
  ++frames_;
  if (frames_ < kSettleFrames) return;
  WatchMilestones();
  WatchMasters();
  WatchCombat();
  WatchAdRewards();
  WatchSkills();
  WatchQuests();
  WatchBanner(dt);
  WatchHint();
  WatchItems();
  WatchCards();
  WatchServices(dt);
  WatchPace(Player::Instanse(game_), dt);
  watching_ = true;
  if (WatchAds()) return;

  for (auto& s : shunned_) s.seconds -= dt;
  std::erase_if(shunned_, [](const Shunned& s) { return s.seconds <= 0 || !s.source; });
  for (auto& s : shunnedRewards_) s.seconds -= dt;
  std::erase_if(shunnedRewards_, [](const ShunnedReward& s) { return s.seconds <= 0 || !s.reward; });
  for (auto& s : shunnedFoes_) s.seconds -= dt;
  std::erase_if(shunnedFoes_, [](const ShunnedFoe& s) { return s.seconds <= 0 || !s.unit; });

  // A tree or rock the bot stands at must lose health now and then, or it is left alone.
  if (task_ == Task::Gather && walker_.status() == StickWalker::Status::Arrived) {
    if (ResourceObjectBase* source = source_.get()) {
      standTime_ += dt;
      if (source->Health() != standHealth_) {
        standHealth_ = source->Health();
        standTime_ = 0;
      } else if (standTime_ > kFruitlessSeconds) {
        shunned_.push_back({source_, kShunSeconds});
        source_ = {};
        task_ = Task::None;
      }
    }
  }

  decideTimer_ -= dt;
  if (decideTimer_ <= 0) {
    // A popup no look met any more is gone: the next one met is read afresh.
    readThisLook_ = false;
    Decide();
    if (!readThisLook_) reading_.fill(nullptr);
    decideTimer_ = decideStep_ = NextLookIn();
  }
  if (Player* player = Player::Instanse(game_)) walker_.Step(player->transform().position(), dt);
}

}  // namespace isle
