// The running counters of the player's progress for the whole game (clouds opened, buildings
// constructed, enemies killed, player deaths ...). Single instance, persistent across scene
// loads. It counts what it hears on the game-event hub at the statistics rank, so the count is
// in place before any report that carries the new value; the level save copies the counters
// out and back in.
#pragma once

#include "frame/base/GameEvents.h"
#include "platform/core/Component.h"
#include "platform/core/Game.h"
#include "save/GameStatisticsSaveData.h"

namespace isle {

class GameStatistics : public Component {
 public:
  GameStatisticsSaveData statistics;

  static GameStatistics* Instanse(Game& game) { return game.Instance<GameStatistics>(); }

  void Awake() override;

  /// A copy of the six counters.
  GameStatisticsSaveData GetSaveData() const { return statistics; }
  /// Replaces all six counters.
  void SetSaveData(const GameStatisticsSaveData& saveData) { statistics = saveData; }

  void OnBuildingCompleted(const BuildingCompleted&) { statistics.buildingsConstructed += 1; }
  void OnCloudOpened(const CloudOpened& e) {
    if (e.sendAnalytics) statistics.cloudsOpened += 1;
  }
  void OnUnitKilled(const UnitKilled&) { statistics.enemiesKilled += 1; }
  void OnPlayerDied(const PlayerDied&) { statistics.playerDeaths += 1; }

  static void Describe(FieldList<GameStatistics>& f) { f.Add("statistics", &GameStatistics::statistics); }
};

inline void GameStatistics::Awake() {
  if (game().RegisterInstance(*this)) {
    GameEvents& events = GameEvents::Of(game());
    events.Subscribe<&GameStatistics::OnBuildingCompleted>(GameEventRank::Statistics, *this);
    events.Subscribe<&GameStatistics::OnCloudOpened>(GameEventRank::Statistics, *this);
    events.Subscribe<&GameStatistics::OnUnitKilled>(GameEventRank::Statistics, *this);
    events.Subscribe<&GameStatistics::OnPlayerDied>(GameEventRank::Statistics, *this);
  }
  game().DontDestroyOnLoad(gameObject());
}

}  // namespace isle
