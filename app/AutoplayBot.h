// The autoplay bot: plays the level the way a person would, for the demo mode and as our
// end-to-end player. It only pushes the stick and taps the screen; it looks at the world the
// way a player's eyes do — which trees and rocks stand where, which building sites are open
// and what they still need, what the counters show, what a popup offers — and never calls a
// game operation or changes game state itself.
//
// Its plan, re-made a few times a second: pick the open building site to work on, gather what
// the player lacks for it (from trees and rocks, or a factory's stock), walk into the site's zone
// and stand there while the resources fly in. Monsters come first: with health to spare it walks
// into the reach of the nearest one that is near (or of any in sight once no site is open) and
// lets the automatic attack do the rest; with little health left it backs off to where it last
// stood without an enemy near and waits until it has healed. It prints one line per milestone it
// sees: `t=…s cloud opened: NAME`, `t=…s building complete: NAME`, `t=…s tier N: NAME`,
// `t=…s enemy killed: NAME`, `t=…s level up: N`, `t=…s player knocked out`, `t=…s player died`,
// `t=…s skill learned: NAME`. A level-up's skill choice pauses the game; the bot always taps the
// first card offered (a fixed rule, so a seeded run stays the same).
// A full-screen advertisement stops the play: the bot lifts its thumb, watches the ad to its end
// and taps its close button once it shows; `t=…s ad watched: PLACEMENT` is printed for every
// reward an ad earned (interstitials print nothing).
//
// Chests and boosters: when one lies near its way (or nothing else is to do) it walks onto its
// ring and takes what the popup offers — the free button when there is one, else the ad button
// (a booster's only while an ad is loaded; otherwise it closes with "Try later" and leaves that
// booster a good while) — printing `t=…s chest opened` and `t=…s booster taken: NAME`. It
// closes the rate-us prompt.
//
// The character choice window (open at the first start of the main level): the bot taps the
// first card, then the confirm button, and prints `t=…s character chosen: NAME` (the card's
// name) once the window has closed.
//
// The smithy (an item upgrade station): the bot wants the next axe or pick, whichever is lower
// (the axe on a tie). Once a station is in service and every site is built, it gathers for the
// first upgrade of each before it goes hunting (later ones only when nothing else is to do),
// walks into the station's zone whenever it carries the price and taps the buy button of that
// row. It prints
// `t=…s item upgraded: NAME LEVEL` (the catalog's name and level) for every item the character
// puts on at a higher level, whoever chose it.
// Cards: with no monster near it walks into a dropped card lying near and prints
// `t=…s card collected: TYPE TIER` for every card the window counts anew (`dmg rare`). When the
// HUD card button wears its badge it opens the window, taps the upgrade button of every tier
// that can be upgraded (types, then tiers, in their fixed order), printing
// `t=…s card upgraded: TYPE TIER STAGE`, and closes the window.
// The service buildings: when the site it builds lacks what an exchange stall gives and the
// player holds what the stall takes (a kind the site does not ask for), it walks into the
// stall's ring and taps the whole trade, printing `t=…s exchange: FROM→TO`; once the factories
// hold a good stock it walks into the gather-all barn and taps its button (an ad, watched like a
// chest's); it walks to the wishing well whenever its "Ready!" shows (and once at first, to start
// its wait) and takes the reward, printing `t=…s well reward: RESOURCE`; once nothing is left to
// build it enters the farm island through its portal (for an ad), gathers there, and prints
// `t=…s farm island: entered` and `t=…s farm island: left`. A popup of theirs opened on the way
// is closed.
// The pause panel: right after it chose the character (the window of a first start of the main
// island), while it walks nowhere, the bot taps the HUD's pause button, prints
// `t=…s pause: opened` when the panel shows, looks once more, taps Resume and prints
// `t=…s pause: resumed` once it is gone. Early, before the bot has set out, the held game costs
// the seeded run nothing but the first few stamps; runs without the choice are not paused.
//
// The person pace (`--autoplay=person`): the same player at the pace of a person, so the time
// it takes to finish estimates a person's. It reacts after a pause of 0.4 to 1.2 s (drawn from
// its own generator, seeded by the run's seed) before each look that may change what it does or
// tap; it only goes for what it has seen (within 18 m of where it has walked), walks
// towards ground it has not seen yet when it knows nothing useful, and now and then makes a
// short detour. On ground new to it (a level after the first, a portal's landing it had not
// seen, an island behind an opened cloud) it stops and looks around for 3 to 6 s, and it reads a
// popup for 1.5 to 3.5 s before its first tap in it. It walks with the stick pushed all the
// way, as the fast pace does. At the end of the run it reports its pace (PaceReport).
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/core/SceneComponents.h"
#include "app/StickWalker.h"
#include "app/VirtualThumb.h"
#include "items/PlayerItemType.h"
#include "platform/core/Handle.h"
#include "resources/ResourceType.h"

namespace isle {

class BuildingBase;
class BuildingExchangeModule;
class BuildingGatherAllModule;
class FarmIsland;
class PickableItemBase;
class WishingWell;
class BuildingItemUpgradeModule;
class ChoosePlayer;
class BuildingUpgradeModule;
class BuildingZone;
class Game;
class GameObject;
class InventoryModule;
class PickableBuff;
class Player;
class PlayerItemData;
class Rewarded;
class RateUs;
class ResourceGroundPack;
class UIChestPopup;
class UICelebrationBanner;
class UIPopupBooster;
class ResourceObjectBase;
class UIPopupChooseSkill;
class UIPopupCustomInfo;
class UIPopupMessage;
class UnitAINPSModule;
class UnitAIPrincess;
class LoadMainScene;
class LootCards;
class UnitBase;
class UIPauseMenu;

/// How fast the bot plays: as fast as the plan allows, or at a person's pace.
enum class AutoplayPace { Fast, Person };

class AutoplayBot {
 public:
  /// Milestone lines go to `out` (and are kept); `out` may be null. `seed` draws the person
  /// pace's pauses and detours (the fast pace draws nothing).
  AutoplayBot(Game& game, std::FILE* out, AutoplayPace pace = AutoplayPace::Fast, uint64_t seed = 1);

  /// The person pace's report, one line each: "person pace: ...", "person pace aims: ..." and
  /// one "region NAME: from As to Bs" per cloud opened.
  std::vector<std::string> PaceReport() const;

  /// One frame, after the input frame began and before the game plays it.
  void BeforeFrame(float deltaSeconds);

  const std::vector<std::string>& milestones() const { return milestones_; }
  /// What the bot is doing, for diagnostics ("gather Oak", "deposit Sawmill", "wait").
  const std::string& activity() const { return activity_; }

 private:
  /// Working for a site, the bot walks no further than this (flat metres) for a service or a
  /// stock it does not need for that site: the well, the barn, a full factory.
  static constexpr float kServiceReach = 30;
  struct Seen {
    Handle<BuildingBase> building;
    /// 1 once it looked finished, 0 before; -1 until first seen.
    int state = -1;
    int tier = -1;
    /// A cloud only: the person pace has walked over where it stood since it opened.
    bool crossed = false;
  };
  enum class Task { None, Gather, Deposit, Visit, Wait, Fight, Retreat };

  void WatchMilestones();
  /// A full-screen ad on the screen: watched to its end, then closed. True while one is up
  /// (nothing else is played under it).
  bool WatchAds();
  /// One milestone per reward a watched ad earned.
  void WatchAdRewards();
  /// Kills, the player's level, knock-outs and deaths, as the screen shows them.
  void WatchCombat();
  /// Fights or backs off when monsters call for it; false when they do not (the plan goes on).
  bool DecideCombat(Player& player);
  /// Whether a building site is open (the level still has something to build).
  bool AnySiteOpen();
  /// The nearest living enemy within `radius` (flat distance) of `from`, or null.
  UnitBase* NearestEnemy(Vec3 from, float radius);
  /// The nearest enemy, at any distance, of a name the bot has never beaten (a boss across the
  /// island, a guard not met yet); null when every name seen has fallen once.
  UnitBase* NearestUnbeaten(Vec3 from);
  void Decide();
  void Milestone(const std::string& text);
  BuildingBase* ChooseProject(InventoryModule& inventory);
  /// Steps onto the disc of an open site a few steps away that asks for something carried (for
  /// a site other than `project`, beyond what `project` asks of that kind), as a player paying
  /// on the way would. True while it walks there or stands paying.
  bool PayInPassing(InventoryModule& inventory, BuildingBase& project, Vec3 position);
  /// Taps the close button of a message popup on screen, if one is open. True when it tapped.
  bool CloseMessagePopup();
  /// Taps the first card shown by an open skill choice. True when it tapped.
  bool ChooseOfferedSkill();
  /// Skills the player learned since the last look, by their catalog names.
  void WatchSkills();
  /// Taps the upgrade button of an open upgrade popup when the player can pay for the tier.
  bool TapAffordableUpgrade(InventoryModule& inventory);
  /// A finished building worth walking into the use zone of: an upgrade the player can pay
  /// for, or a factory whose stock is worth collecting from `position`; `project` is the site
  /// being worked for, none when the bot is idle. Null for none.
  BuildingBase* ChooseVisit(InventoryModule& inventory, Vec3 position, BuildingBase* project);
  void Visit(BuildingBase& building, Vec3 position);
  ResourceObjectBase* NearestSource(ResourceType kind, Vec3 from);
  ResourceObjectBase* NearestAnySource(Vec3 from);
  /// Walks to `source` and stands there while the character chops; false (and waits) for none.
  bool GatherFrom(ResourceObjectBase* source, Player& player);
  /// True, with the kind, when the site needs more of a kind the player can gather now.
  bool Needs(BuildingZone& zone, InventoryModule& inventory, ResourceType* lacking);

  // ---- the quest line ----
  /// One milestone per quest the quest line marks done ("quest done: N DESCRIPTION").
  void WatchQuests();
  /// The open site the active quest asks to build, or null.
  BuildingBase* QuestProject();

  // ---- the celebration banner ----
  /// One milestone per banner shown ("banner: TEXT"). The banner is looked up while none is
  /// known, at most once a second.
  void WatchBanner(float dt);
  /// One milestone each time the direction hint starts pointing to a site ("hint: SITE").
  void WatchHint();

  // ---- the character choice ----
  /// Picks the first character of an open choice window and closes it, then reports the choice
  /// once the window is gone. True while the window holds the play.
  bool PlayCharacterChoice();

  // ---- chests and boosters ----
  /// The bot's turn at chests and boosters: taps an open reward popup, else (no monster near)
  /// walks to a reward worth it. True when it did either.
  bool PlayRewards(Player& player, Vec3 position);
  /// Taps what an open chest or booster popup (or the rate-us prompt) offers. True when it did.
  bool TapRewardPopup();
  /// Walks to a chest or booster near the way (any, when `idle`) and stands on its ring until
  /// its popup opens. False when there is none to go to.
  bool SeekReward(Vec3 position, bool idle);
  void ShunReward(GameObject* reward, float seconds);

  // ---- the person pace (AutoplayBotPerson.cpp) --------------------------------------------
  /// Whether the bot may go for something at `position`: always at the fast pace; at the
  /// person pace only once it has been in view.
  bool Known(Vec3 position) const;
  /// Marks the ground within the view radius of `position` as seen (person pace).
  void LookAround(Vec3 position);
  /// Walks towards the nearest reachable ground not seen yet; false when there is none.
  bool Explore(Vec3 position);
  /// Now and then a short walk aside, as a person looking around; true while it lasts.
  bool Detour(Vec3 position, float dt);
  /// A uniform draw in [0, 1) from the person pace's generator.
  double Draw();
  /// The pause before the next look: kDecideSeconds at the fast pace, a reaction at the other.
  float NextLookIn();
  /// Keeps what the pace report needs: control, the first resource, the finish; and notes
  /// ground new to the person pace (a level or a portal's landing it had not seen, an island
  /// behind an opened cloud walked onto).
  void WatchPace(Player* player, float dt);
  /// A cloud it saw open and has not crossed yet: a person walks over to see what it hid
  /// (person pace). True while it walks there.
  bool CrossOpenedCloud(Vec3 position);
  double crossRetryAt_ = 0;
  /// Every enemy of the boss rarity in the level has been beaten once (true with none).
  bool BossesBeaten();
  /// On new ground, with no monster near: stops and looks around for a while (person pace).
  /// True when it does.
  bool LookAtNewGround(Vec3 position);
  /// Whether the bot may tap in `popup` now: at once at the fast pace; at the person pace the
  /// first look that meets a popup reads it instead (the next look comes a reading time later,
  /// longer with `firstSight`) and returns false, so the caller holds the play.
  bool ReadPopup(const void* popup, bool firstSight = false);
  bool person() const { return pace_ == AutoplayPace::Person; }
  AutoplayPace pace_;
  uint64_t rng_;
  std::unordered_set<int64_t> seenCells_;
  std::unordered_set<int64_t> unreachableCells_;
  std::string lookScene_;
  Vec3 lastLook_{};
  bool looked_ = false;
  bool exploring_ = false;
  Vec3 exploreGoal_{};
  float exploreRetry_ = 0;
  bool detouring_ = false;
  Vec3 detourGoal_{};
  float detourLeft_ = 0;
  // New ground to look around on, and whether the run had a look before (its very first
  // ground is not "new": the first resource should come within moments of control).
  bool newGround_ = false;
  bool everLooked_ = false;
  // The popup being read or read already (taps in it need no second reading), whether this
  // look met it, and the upgrade popups read once (a first sight reads longer).
  // (A few at once: two popups met in turn, say a building's upgrade and a stall's, are each
  // read once, not read again every time the other was met between.)
  std::array<const void*, 4> reading_{};
  size_t readingNext_ = 0;
  bool readThisLook_ = false;
  std::unordered_set<const void*> upgradesRead_;
  // A pause the look just made asks for before the next one (looking around, reading); 0 for
  // the usual reaction.
  float lookAfter_ = 0;
  // Seconds between two looks; what the stands at a disc or a ring count per look.
  float decideStep_ = 0.25f;
  // The pace report: when the player first could move, first carried a resource, found the
  // island finished; the progress lines (clouds, buildings, tiers) with their times.
  double controlAt_ = -1;
  double firstResourceAt_ = -1;
  double finishedAt_ = -1;
  double lastSeenAt_ = 0;
  int carriedSeen_ = -1;
  struct Progress {
    double at = 0;
    std::string text;
  };
  std::vector<Progress> progress_;

  Game& game_;
  std::FILE* out_;
  VirtualThumb thumb_;
  StickWalker walker_;
  // What the bot looks at, kept from one hierarchy change to the next instead of walking
  // the scene every frame.
  SceneComponents<BuildingBase> buildings_;
  SceneComponents<ResourceObjectBase> sources_;
  SceneComponents<UIPopupMessage> popups_;
  SceneComponents<BuildingUpgradeModule> upgradeModules_;
  SceneComponents<UnitBase> units_;
  SceneComponents<Rewarded> rewardedAds_;
  int adRewardsSeen_ = -1;
  // The quests' done marks as last seen (empty until the quest line is first seen).
  std::vector<bool> questsDoneSeen_;
  Handle<UICelebrationBanner> banner_;
  int bannersSeen_ = 0;
  float bannerLookIn_ = 0;
  Handle<BuildingBase> hinted_;
  // The site paid on the way and how long the bot has stood on its disc.
  Handle<BuildingBase> passingSite_;
  float passingStand_ = 0;
  // The bot tapped a chest's ad button; the chest opens when that ad pays.
  bool chestAdTaken_ = false;
  // Frames until the bot taps the ad's close button again (a tap takes two frames to land).
  int adTapWait_ = 0;
  SceneComponents<UIPopupChooseSkill> skillChoices_;
  int skillsSeen_ = -1;
  // Each unit of `units_` as last seen (alive or not), by handle; made again when the list is.
  struct UnitSeen {
    Handle<UnitBase> unit;
    bool alive = true;
  };
  std::vector<UnitSeen> unitsSeen_;
  // The names of the enemies beaten at least once (a respawned or newly spawned one of the same
  // name is no longer new); added to at a kill only.
  std::vector<std::string> beaten_;
  uint64_t unitsSeenVersion_ = 0;
  bool unitsSeenValid_ = false;
  int playerLevelSeen_ = -1;
  bool playerAliveSeen_ = true;
  int playerDeathsSeen_ = 0;
  // Combat: the enemy fought, whether the bot is backing off, and the last place it stood
  // without an enemy near (where it backs off to).
  Handle<UnitBase> foe_;
  bool retreating_ = false;
  Vec3 safePoint_{};
  bool safePointKnown_ = false;
  // Enemies the bot could not walk to are left alone a while.
  struct ShunnedFoe {
    Handle<UnitBase> unit;
    float seconds = 0;
  };
  std::vector<ShunnedFoe> shunnedFoes_;
  std::vector<Seen> seen_;
  // Per building of `buildings_` (same order): its entry in `seen_` and its upgrade module;
  // made again when the building list is.
  struct Watched {
    size_t seen = 0;
    BuildingUpgradeModule* upgrade = nullptr;
  };
  std::vector<Watched> watched_;
  uint64_t watchedVersion_ = 0;
  bool watchedValid_ = false;
  std::vector<std::string> milestones_;
  std::string activity_ = "wait";
  bool watching_ = false;
  int frames_ = 0;
  float decideTimer_ = 0;
  Task task_ = Task::None;
  Handle<BuildingBase> project_;
  Handle<ResourceObjectBase> source_;
  // Sources that did not give anything while the bot stood at them are left alone a while.
  struct Shunned {
    Handle<ResourceObjectBase> source;
    float seconds = 0;
  };
  std::vector<Shunned> shunned_;
  // Visits: the building, and when each building was last visited (no second visit soon).
  Handle<BuildingBase> visit_;
  struct Visited {
    Handle<BuildingBase> building;
    double at = 0;
  };
  std::vector<Visited> visited_;
  float visitWait_ = 0;
  float standTime_ = 0;
  int standHealth_ = 0;
  // Chests and boosters: what lies in the level, what pops up, the one walked to and how long
  // the bot stood on it, and those left alone a while (tried, or no ad to take them with).
  SceneComponents<ResourceGroundPack> packs_;
  SceneComponents<PickableBuff> boosters_;
  SceneComponents<UIChestPopup> chestPopups_;
  SceneComponents<UIPopupBooster> boosterPopups_;
  SceneComponents<RateUs> rateUs_;
  Handle<GameObject> reward_;
  std::string rewardName_;
  float rewardStand_ = 0;
  struct ShunnedReward {
    Handle<GameObject> reward;
    float seconds = 0;
  };
  std::vector<ShunnedReward> shunnedRewards_;
  // The character choice: the windows, and the name of the card confirmed (reported once the
  // window has closed).
  SceneComponents<ChoosePlayer> characterChoices_;
  std::string characterConfirmed_;
  bool characterCardTapped_ = false;

  // ---- the scripted characters (AutoplayBotCharacters.cpp) ---------------------------------
  // A talk (an info popup) is closed at once; with nothing else to do the bot walks to the
  // nearest sleeping master, and each master seen asleep who wakes is reported once.
  bool CloseInfoPopup();
  /// Walks to the nearest sleeping master (only the one named `only`, when given) whose
  /// island is open; false when there is none.
  bool SeekSleepingMaster(Vec3 position, const std::string* only = nullptr);
  /// The master the active quest asks to find, when he sleeps within the open islands.
  bool SeekQuestMaster(Vec3 position);
  /// The tutorial's story: walk to the princess while she waits for a talk, and into the exit
  /// portal once it is open; false when the story asks for nothing now.
  bool PlayTutorialStory();
  void WatchMasters();
  SceneComponents<UIPopupCustomInfo> infoPopups_{game_};
  SceneComponents<UnitAINPSModule> masters_{game_};
  std::vector<Handle<UnitAINPSModule>> mastersAsleep_;
  Handle<UnitAINPSModule> masterSought_;
  SceneComponents<UnitAIPrincess> princesses_{game_};
  SceneComponents<LoadMainScene> portals_{game_};
  Handle<GameObject> storyGoal_;

  // ---- the item upgrade station (AutoplayBotSmithy.cpp) ------------------------------------
  // The bot wants the next axe or pick, whichever is lower (the axe on a tie): once every site
  // is built it gathers for the first upgrade of each before it goes hunting, for later ones
  // when nothing else is to do; it walks into a station's zone whenever it carries the price,
  // and taps that row's buy button.
  /// One milestone per item the player wears at a higher level than last seen.
  void WatchItems();
  /// The two tools in the order the bot wants them, each with its slot's next catalog item
  /// (null at the top level).
  struct ToolWish {
    PlayerItemType slot;
    const PlayerItemData* next;
  };
  std::array<ToolWish, 2> ToolWishes(Player& player);
  /// A station in service, not visited lately, where the player can pay for a wished tool.
  BuildingBase* ChooseStation(InventoryModule& inventory, Player& player);
  /// Taps the buy button of a wished tool's row in an open station popup the player can pay.
  bool TapAffordableItem(InventoryModule& inventory);
  /// Gathers what a wished tool still lacks (its first upgrade only, with `firstOnly`) once a
  /// station is in service. False when there is nothing to gather for.
  bool GatherForTool(InventoryModule& inventory, Player& player, Vec3 position, bool firstOnly);
  /// With every site built and no monster near: the first better axe and pick before the hunt
  /// (a visit to the station, or gathering their price). False when that asks for nothing.
  bool PlaySmithyFirst(InventoryModule& inventory, Player& player, Vec3 position);
  SceneComponents<BuildingItemUpgradeModule> stations_{game_};
  std::vector<int> itemLevelsSeen_;
  Handle<Player> itemsOwner_;
  // ---- the cards (AutoplayBotCards.cpp) ----------------------------------------------------
  /// One milestone per card the window counts anew.
  void WatchCards();
  /// The cards window: opened when its badge shows (no monster near), every upgradable tier
  /// upgraded, closed. True while it holds the play.
  bool PlayCards(Player& player, Vec3 position);
  /// Walks into the nearest card lying near while no monster is near; false for none.
  bool SeekCard(Player& player, Vec3 position);
  SceneComponents<LootCards> cards_{game_};
  std::vector<int> cardCounts_;
  uint64_t cardsVersion_ = 0;
  bool cardCountsValid_ = false;
  Handle<LootCards> cardSought_;
  int cardSeekLooks_ = 0;
  std::vector<Handle<LootCards>> cardsGivenUp_;
  struct CardTapped {
    int type = -1;
    int tier = -1;
    int stage = 0;
  };
  CardTapped cardTapped_;

  // ---- the service buildings (AutoplayBotServices.cpp) -------------------------------------
  // A stall is used when the site being built lacks what it gives and the player holds what it
  // takes (which the site does not ask for): the bot walks into its ring and taps the whole
  // trade. The barn is used once its factories hold a good stock (its button asks for an ad).
  // The well is walked to whenever its "Ready!" shows (and once to wish at first); the farm
  // island is entered once, for an ad, when nothing is left to build, and the bot gathers there.
  /// The farm island's enter and leave lines, and the kind a well's take gave.
  void WatchServices(float dt);
  /// Answers an open popup of a stall, the barn, the well or the portal. True when one is open.
  bool TapServicePopup(InventoryModule& inventory);
  /// On the farm island: gathers its nearest tree or rock. False when the player is not there.
  bool PlayFarmIsland(Player& player, Vec3 position);
  /// Walks to a service worth it now; false when none is.
  bool PlayServices(InventoryModule& inventory, Player& player, Vec3 position);
  /// A tree or rock the player cannot walk to from where it stands: the farm island's while it
  /// is not there, every other while it is.
  bool AcrossTheWater(const ResourceObjectBase& source);
  /// Whether the bot stood in the building's zone within the last `seconds`.
  bool RecentlyServed(const BuildingBase* building, double seconds);
  SceneComponents<BuildingExchangeModule> stalls_{game_};
  SceneComponents<BuildingGatherAllModule> barns_{game_};
  SceneComponents<WishingWell> wells_{game_};
  SceneComponents<FarmIsland> farms_{game_};
  SceneComponents<PickableItemBase> pickables_{game_};
  Handle<BuildingExchangeModule> tradeWanted_;
  Handle<BuildingGatherAllModule> gatherWanted_;
  // A well's take was tapped; its reward is reported when its first item flies.
  Handle<WishingWell> wellTaken_;
  float wellTakenSeconds_ = 0;
  bool farmWanted_ = false;
  bool farmEntered_ = false;
  // Walking to the portal, once decided in passing, until it takes the bot or refuses.
  bool farmWalking_ = false;
  bool farmInsideSeen_ = false;
  double farmTriedAt_ = -1000;

  // ---- the pause panel (AutoplayBotPause.cpp) ----------------------------------------------
  /// Opens the pause panel once after the character choice and resumes from it. True while it
  /// holds the play.
  bool PlayPause();
  enum class PauseStep { Waiting, Tapped, Opened, ResumeTapped, Done };
  SceneComponents<UIPauseMenu> pauseMenus_{game_};
  PauseStep pauseStep_ = PauseStep::Waiting;
  int pauseLooks_ = 0;
  bool characterChosenSeen_ = false;
};

}  // namespace isle
