// The line a run prints at its end carries the six progress counters by name.
#include <gtest/gtest.h>

#include "app/RunSummary.h"
#include "platform/core/Game.h"
#include "save/GameStatistics.h"

namespace isle {
namespace {

TEST(RunSummary, TheLineNamesTheRunAndEverySixCountersInOrder) {
  Game game;
  EXPECT_EQ(RunSummaryLine(game, 0, 0),
            "frames=0 game_seconds=0.000 wall_seconds=0.000 scene= cloudsOpened=0 buildingsConstructed=0 "
            "enemiesKilled=0 resourcesCollected=0 playerDeaths=0 adsWatched=0");

  GameStatistics& s = game.CreateObject("Statistics").AddComponent<GameStatistics>();
  s.SetSaveData({3, 14, 159, 2653, 5, 89793});
  for (int i = 0; i < 90; ++i) game.Frame(1.0 / 60.0);
  EXPECT_EQ(RunSummaryLine(game, 90, 0.25),
            "frames=90 game_seconds=1.500 wall_seconds=0.250 scene= cloudsOpened=3 buildingsConstructed=14 "
            "enemiesKilled=159 resourcesCollected=2653 playerDeaths=5 adsWatched=89793");
}

}  // namespace
}  // namespace isle
