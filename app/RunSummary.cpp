/*
 * Builds the closing report from the game's clock, active scene and statistics, changing none of
 * them itself.
 */
#include "app/RunSummary.h"

#include <cstdio>

#include "platform/core/Game.h"
#include "platform/core/SceneManager.h"
#include "save/GameStatistics.h"

namespace isle {

std::string RunSummaryLine(Game& game, int64_t frames, double wallSeconds) {
  GameStatisticsSaveData s;
  // Without statistics the default-constructed save data stands, so the counters are still
  // printed.
  if (GameStatistics* statistics = GameStatistics::Instanse(game)) s = statistics->GetSaveData();
  // The fixed buffer holds only the numbers; the scene name, whose length is unknown, is appended
  // to the growing string.
  char head[160];
  std::snprintf(head, sizeof head, "frames=%lld game_seconds=%.3f wall_seconds=%.3f scene=",
                static_cast<long long>(frames), game.time().time, wallSeconds);
  std::string line = head;
  line += game.scenes().activeScene();
  line += " cloudsOpened=" + std::to_string(s.cloudsOpened);
  line += " buildingsConstructed=" + std::to_string(s.buildingsConstructed);
  line += " enemiesKilled=" + std::to_string(s.enemiesKilled);
  line += " resourcesCollected=" + std::to_string(s.resourcesCollected);
  line += " playerDeaths=" + std::to_string(s.playerDeaths);
  line += " adsWatched=" + std::to_string(s.adsWatched);
  return line;
}

}  // namespace isle
