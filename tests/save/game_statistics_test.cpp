/*
 * Checks the component that holds a game's six running counters and the record that carries them
 * through a save. Counters are changed in place, while the record goes in and out as a whole
 * value. The tests cover one component by itself, a second one beside it, and the path through
 * JSON text and the preference store.
 */
#include <gtest/gtest.h>

#include "platform/core/Game.h"
#include "platform/core/SceneManager.h"
#include "platform/data/JsonRecord.h"
#include "save/GameStatistics.h"
#include "save/SaveLoad.h"

namespace isle {
namespace {

TEST(GameStatistics, CountersStartAtZeroAndAreReplacedAndCopiedWhole) {
  Game game;
  GameObject& o = game.CreateObject("Statistics");
  GameStatistics& s = o.AddComponent<GameStatistics>();
  EXPECT_EQ(GameStatistics::Instanse(game), &s);
  EXPECT_EQ(s.GetSaveData(), GameStatisticsSaveData{});
  s.statistics.cloudsOpened += 1;
  EXPECT_EQ(s.statistics.cloudsOpened, 1);
  // The copy is independent of the component: raising its count leaves the live one at 0.
  GameStatisticsSaveData copy = s.GetSaveData();
  copy.enemiesKilled = 40;
  EXPECT_EQ(s.statistics.enemiesKilled, 0);
  s.SetSaveData(GameStatisticsSaveData{1, 2, 3, 4, 5, 6});
  EXPECT_EQ(s.GetSaveData(), (GameStatisticsSaveData{1, 2, 3, 4, 5, 6}));
}

TEST(GameStatistics, PersistsAcrossSceneLoadsAndADuplicateGoes) {
  Game game;
  GameStatistics& first = game.CreateObject("A").AddComponent<GameStatistics>();
  GameStatistics& second = game.CreateObject("B").AddComponent<GameStatistics>();
  // The first component keeps its place, and the later one is gone as soon as it is added.
  EXPECT_FALSE(second.IsAlive());
  ASSERT_TRUE(game.scenes().LoadFromText("Next", R"({"objects": []})", "next scene"));
  EXPECT_TRUE(first.IsAlive());
  EXPECT_EQ(GameStatistics::Instanse(game), &first);
}

TEST(GameStatisticsSaveData, SavedRecordRestoresAllSixCountersAndMissingOnesStayZero) {
  // Includes a zero, which must be written out like any other count.
  GameStatisticsSaveData data{7, 3, 12, 0, 2, 1};
  EXPECT_EQ(ToJson(data, false),
            R"({"cloudsOpened":7,"buildingsConstructed":3,"enemiesKilled":12,"resourcesCollected":0,)"
            R"("playerDeaths":2,"adsWatched":1})");
  Game game;
  SaveLoad::SaveToPreferences(game.prefs(), "stats", data);
  std::optional<GameStatisticsSaveData> back = SaveLoad::LoadFromPreferences<GameStatisticsSaveData>(
      game.prefs(), game.log(), "stats");
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, data);
  EXPECT_FALSE(SaveLoad::LoadFromPreferences<GameStatisticsSaveData>(game.prefs(), game.log(), "absent"));
  // Only one counter is present, so the other five must read as 0 and the record still counts as
  // loaded.
  game.prefs().SetString("partial", R"({"enemiesKilled": 5})");
  auto partial = SaveLoad::LoadFromPreferences<GameStatisticsSaveData>(game.prefs(), game.log(), "partial");
  ASSERT_TRUE(partial);
  EXPECT_EQ(*partial, (GameStatisticsSaveData{0, 0, 5, 0, 0, 0}));
}

}  // namespace
}  // namespace isle
