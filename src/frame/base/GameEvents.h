// The game-event hub: one per running game (`GameEvents::Of(game)`). A report that many systems
// hear (a building completed, a cloud opened, a unit killed, the player knocked out or dead ...)
// is raised here once; the systems that react subscribe themselves, so the raiser includes none
// of them. World objects below the interface ask it for floating texts the same way.
//
// Listeners and their order. Every listener subscribes under the rank of its kind, and a raise
// calls the listeners of the event in rank order, whatever the order in which they subscribed:
//
//   1. Statistics   - the game statistics count (before any report that carries the new count)
//   2. Ads          - the advertisement front asks for an interstitial
//   3. Analytics    - the analytics front reports the event
//   4. Quests       - the quest line takes the progress
//   5. Cards        - the player's experience decides on card loot and calls the cards
//   6. CameraShake  - the scene's camera shake starts a shake
//   7. Interface    - the UI controller creates the floating texts asked for (and the
//                     skill choice offers new skills, the celebration banner announces a
//                     cloud opened, a building completed, a tier reached)
//   8. Rewards      - the rewards manager pays what a watched advertisement earned
//
// Each event has at most one listener per rank: the component that subscribes last to a rank
// holds it, and a component holds one rank of an event (its second subscription to the event
// replaces its first). A listener is held
// by a weak handle: once its component is destroyed, the raise passes its rank as if nobody had
// subscribed. An event may name, per rank it expects a listener at, the warning logged (after
// the raiser's name, "<raiser> : <warning>") when that rank holds no live listener; the warning
// is written at the rank's place in the order.
//
// Raising during a raise is safe: a raise walks the event's fixed table of ranks by index and
// keeps no other state, so a listener may raise any event (the nested raise runs to its end
// before the outer one goes on with the next rank), subscribe or be destroyed. A subscription
// made during a raise at a rank not yet reached is called by that raise. A listener that raises
// the event it is hearing recurses; that is its own business.
//
// A raise allocates nothing (the table is an array per event and rank, the payloads carry views
// and numbers); only a missing listener's warning builds its line.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Game.h"
#include "platform/core/Handle.h"
#include "platform/core/Log.h"
#include "platform/math/Vector.h"
#include "platform/services/Curve.h"

namespace isle {

/// The listener kinds, in the order a raise calls them (see above).
enum class GameEventRank : int { Statistics = 0, Ads, Analytics, Quests, Cards, CameraShake, Interface, Rewards, Count };

/// The events the hub carries; each payload below names its kind.
enum class GameEventKind : int {
  BuildingCompleted = 0,
  BuildingFirstCompleted,
  BuildingTierReached,
  CloudOpened,
  CameraShakeRequested,
  UnitKilled,
  PlayerKnockedOut,
  PlayerDied,
  PlayerRespawned,
  PlayerLevelledUp,
  ItemUpgraded,
  FlyingTextRequested,
  AdRewardEarned,
  NewSkillsRewarded,
  MasterFound,
  Count
};

/// The warning an event logs when no listener holds `rank`.
struct ExpectedListener {
  GameEventRank rank;
  std::string_view warning;
};

// ---- payloads -------------------------------------------------------------------------------
// Each names its kind, the ranks it expects listeners at (with their warnings) and `raiser`,
// the name the warnings start with. Names are views: they live as long as the raise.

/// A building (not a cloud) finished construction.
struct BuildingCompleted {
  static constexpr GameEventKind kKind = GameEventKind::BuildingCompleted;
  static constexpr std::array<ExpectedListener, 0> kExpected{};
  std::string_view raiser;
  std::string_view buildingName;
};

/// A building completed for the first time under its name (its mark is already stored).
struct BuildingFirstCompleted {
  static constexpr GameEventKind kKind = GameEventKind::BuildingFirstCompleted;
  static constexpr std::array<ExpectedListener, 0> kExpected{};
  std::string_view raiser;
  std::string_view buildingName;
};

/// A building was raised to the upgrade tier `tier` (0-based; the popups call tier t "level
/// t + 1") by the player, paid or free; a tier given back by a save is not reported.
struct BuildingTierReached {
  static constexpr GameEventKind kKind = GameEventKind::BuildingTierReached;
  static constexpr std::array<ExpectedListener, 0> kExpected{};
  std::string_view raiser;
  std::string_view buildingName;
  int tier = 0;
};

/// A cloud finished opening. `sendAnalytics` lets it count and be reported;
/// `blockCheckCloudQuest` keeps it from the interstitial and the quest line.
struct CloudOpened {
  static constexpr GameEventKind kKind = GameEventKind::CloudOpened;
  static constexpr std::array<ExpectedListener, 0> kExpected{};
  std::string_view raiser;
  bool sendAnalytics = false;
  bool blockCheckCloudQuest = false;
};

/// The camera is to shake with `power` for `duration` seconds.
struct CameraShakeRequested {
  static constexpr GameEventKind kKind = GameEventKind::CameraShakeRequested;
  static constexpr std::array<ExpectedListener, 0> kExpected{};
  std::string_view raiser;
  float duration = 0;
  float power = 0;
};

/// A unit died at `position`; `mobTier` and `hardTier` are what card loot rolls with.
struct UnitKilled {
  static constexpr GameEventKind kKind = GameEventKind::UnitKilled;
  static constexpr std::array<ExpectedListener, 3> kExpected{{
      {GameEventRank::Statistics, "no game statistics to count the kill in."},
      {GameEventRank::Quests, "no quest line to report the kill to."},
      {GameEventRank::Cards, "no player experience to check the card loot against."},
  }};
  std::string_view raiser;
  Vec3 position{};
  int mobTier = 1;
  bool hardTier = false;
};

/// The player went down without dying; `source` names what knocked them out.
struct PlayerKnockedOut {
  static constexpr GameEventKind kKind = GameEventKind::PlayerKnockedOut;
  static constexpr std::array<ExpectedListener, 0> kExpected{};
  std::string_view raiser;
  std::string_view source;
};

/// The player died; `source` names the killer (or "Fall").
struct PlayerDied {
  static constexpr GameEventKind kKind = GameEventKind::PlayerDied;
  static constexpr std::array<ExpectedListener, 1> kExpected{{
      {GameEventRank::Statistics, "no GameStatistics to count the death."},
  }};
  std::string_view raiser;
  std::string_view source;
};

/// The player stood up again at the start after a death.
struct PlayerRespawned {
  static constexpr GameEventKind kKind = GameEventKind::PlayerRespawned;
  static constexpr std::array<ExpectedListener, 0> kExpected{};
  std::string_view raiser;
};

/// The player reached `level` (0-based).
struct PlayerLevelledUp {
  static constexpr GameEventKind kKind = GameEventKind::PlayerLevelledUp;
  static constexpr std::array<ExpectedListener, 1> kExpected{{
      {GameEventRank::Analytics, "no analytics to report the level-up to."},
  }};
  std::string_view raiser;
  int level = 0;
};

/// An item of the player was put on at an upgraded `level` (above 0).
struct ItemUpgraded {
  static constexpr GameEventKind kKind = GameEventKind::ItemUpgraded;
  static constexpr std::array<ExpectedListener, 0> kExpected{};
  std::string_view raiser;
  std::string_view itemName;
  int level = 0;
};

/// A floating text is to rise from the world point `position`: `text` with `icon` (an emoji, or
/// empty for none), coloured along `color` over its life, sized from `startFontSize` to
/// `finishFontSize` (canvas units) times `fontSizeCurve`, moving with a velocity blended from
/// `startVelocity` to `finishVelocity` (world units per second), hidden for `delay` seconds and
/// then shown for `lifeTime` seconds. `customTemplate`: the flying-text object to copy, or null
/// for the game-wide one. A null `color` reads as white, a null `fontSizeCurve` as 1
/// throughout. `sender`: the object that asked (the interface does not use it). Nothing is
/// shown in a level without an interface, and nothing is logged: a text is presentation only.
/// The views and pointers live as long as the raise.
struct FlyingTextRequested {
  static constexpr GameEventKind kKind = GameEventKind::FlyingTextRequested;
  static constexpr std::array<ExpectedListener, 0> kExpected{};
  std::string_view raiser;
  const GameObject* sender = nullptr;
  const GameObject* customTemplate = nullptr;
  Vec3 position{};
  std::string_view text{};
  std::string_view icon{};
  const Gradient* color = nullptr;
  float startFontSize = 4;
  float finishFontSize = 4;
  const AnimationCurve* fontSizeCurve = nullptr;
  Vec3 startVelocity{0, 1, 0};
  Vec3 finishVelocity{0, 1, 0};
  float delay = 0;
  float lifeTime = 3;
};

/// The ads service confirmed the reward of the rewarded ad shown for `placement`: whatever the
/// rewards manager holds pending is to be paid now.
struct AdRewardEarned {
  static constexpr GameEventKind kKind = GameEventKind::AdRewardEarned;
  static constexpr std::array<ExpectedListener, 1> kExpected{{
      {GameEventRank::Rewards, "no rewards manager to pay the reward."},
  }};
  std::string_view raiser;
  std::string_view placement;
};

/// A reward paid out a new choice of skills: the skill-choice popup is to offer fresh ones.
struct NewSkillsRewarded {
  static constexpr GameEventKind kKind = GameEventKind::NewSkillsRewarded;
  static constexpr std::array<ExpectedListener, 1> kExpected{{
      {GameEventRank::Interface, "no skill choice to offer new skills."},
  }};
  std::string_view raiser;
};

/// A master (a scripted character asleep somewhere on the island) was found for the first time
/// on this device: the quest line's find-master quest may be done.
struct MasterFound {
  static constexpr GameEventKind kKind = GameEventKind::MasterFound;
  static constexpr std::array<ExpectedListener, 1> kExpected{{
      {GameEventRank::Quests, "no quest line to report the master to."},
  }};
  std::string_view raiser;
  std::string_view masterName;
};

// ---- the hub --------------------------------------------------------------------------------

class GameEvents {
 public:
  static constexpr std::size_t kRankCount = static_cast<std::size_t>(GameEventRank::Count);
  static constexpr std::size_t kKindCount = static_cast<std::size_t>(GameEventKind::Count);

  /// The hub of `game`.
  static GameEvents& Of(Game& game) { return game.Statics<GameEvents>(); }

  /// Raises `event` on the hub of `game`, warnings going to the game's log.
  template <class E>
  static void Raise(Game& game, const E& event) {
    Of(game).Raise(game.log(), event);
  }

  /// Makes `listener` hear the event of `Method` (a member `void (L::*)(const E&)`) at `rank`,
  /// taking the rank's place from any earlier listener; an earlier subscription of `listener`
  /// to the same event, at any rank, is dropped.
  template <auto Method, class L>
  void Subscribe(GameEventRank rank, L& listener) {
    using E = typename MethodEvent<decltype(Method)>::Event;
    RankTable& table = Table(E::kKind);
    for (Slot& held : table)
      if (held.listener.get() == static_cast<Component*>(&listener)) held = Slot{};
    Slot& slot = table[Index(rank)];
    slot.listener = Handle<Component>(static_cast<Component*>(&listener));
    slot.call = [](Component& c, const void* e) { (static_cast<L&>(c).*Method)(*static_cast<const E*>(e)); };
  }

  /// Calls the listeners of `event` in rank order; logs the warning of every expected rank
  /// without a live listener, in its place.
  template <class E>
  void Raise(Log& log, const E& event) {
    auto& table = Table(E::kKind);
    for (std::size_t rank = 0; rank < kRankCount; ++rank) {
      // Read the slot afresh each time: a listener called before may have changed it.
      Slot& slot = table[rank];
      if (Component* listener = slot.listener.get()) {
        slot.call(*listener, &event);
        continue;
      }
      for (const ExpectedListener& expected : E::kExpected)
        if (Index(expected.rank) == rank) {
          std::string line(event.raiser);
          line += " : ";
          line += expected.warning;
          log.Warning(line);
        }
    }
  }

 private:
  struct Slot {
    Handle<Component> listener;
    void (*call)(Component&, const void*) = nullptr;
  };
  using RankTable = std::array<Slot, kRankCount>;

  template <class M>
  struct MethodEvent;
  template <class L, class E>
  struct MethodEvent<void (L::*)(const E&)> {
    using Event = E;
  };

  static constexpr std::size_t Index(GameEventRank rank) { return static_cast<std::size_t>(rank); }
  RankTable& Table(GameEventKind kind) { return tables_[static_cast<std::size_t>(kind)]; }

  std::array<RankTable, kKindCount> tables_;
};

}  // namespace isle
