// The kill quest's stored counter: a value a damaged store could hold never locks the line.
#include <gtest/gtest.h>

#include "platform/core/Game.h"
#include "platform/core/GameObject.h"
#include "quests/QuestLineManager.h"

namespace isle {
namespace {

TEST(QuestLineKillCounter, AStoredCountOutsideItsRangeIsReportedAndCountedFromTheNearestValidOne) {
  struct Case {
    const char* what;
    int stored;
    int killsToComplete;  // kills of this run until quest 0 is done
    bool reported;
  };
  const Case cases[] = {
      {"fresh", 0, 3, false},
      {"one short", 2, 1, false},
      {"at the goal already", 3, 1, true},
      {"far beyond the goal", 7000, 1, true},
      {"negative", -50, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game game;
    game.log().SetCapture(true);
    game.log().SetQuiet(true);
    game.prefs().SetInt(QuestLineManager::kMobsKilledKey, c.stored);
    QuestLineManager& line = game.CreateObject("QuestLine").AddComponent<QuestLineManager>();
    Quests kill;
    kill.killMobs.mobsToKill = 3;
    line.quests = {kill, kill};
    for (int i = 0; i < 90; ++i) game.Frame(1.0 / 60.0);  // past the opening delay
    ASSERT_FALSE(line.questProgressPermission.empty());

    int kills = 0;
    // The done mark of quest 0, as the line stores it.
    while (game.prefs().GetInt("questDone_0", 0) != 1 && kills < 10) {
      line.CallKillMobQuest();
      ++kills;
    }
    EXPECT_EQ(kills, c.killsToComplete);
    EXPECT_EQ(game.log().Contains(QuestLineManager::kMobsKilledKey), c.reported);
  }
}

}  // namespace
}  // namespace isle
