// The running counters of the player's progress for the whole game (clouds opened, buildings
// constructed, enemies killed, player deaths ...). Single instance, persistent across scene
// loads. The Parts that count increase `statistics` in place, before any report that carries
// the new value; the level save copies the counters out and back in.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Game.h"
#include "save/GameStatisticsSaveData.h"

namespace isle {

class GameStatistics : public Component {
 public:
  GameStatisticsSaveData statistics;

  static GameStatistics* Instanse(Game& game) { return game.Instance<GameStatistics>(); }

  void Awake() override {
    game().RegisterInstance(*this);
    game().DontDestroyOnLoad(gameObject());
  }

  /// A copy of the six counters.
  GameStatisticsSaveData GetSaveData() const { return statistics; }
  /// Replaces all six counters.
  void SetSaveData(const GameStatisticsSaveData& saveData) { statistics = saveData; }

  static void Describe(FieldList<GameStatistics>& f) { f.Add("statistics", &GameStatistics::statistics); }
};

}  // namespace isle
