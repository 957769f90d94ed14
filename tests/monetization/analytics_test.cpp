/*
 * Checks how game calls become analytics events and how those events are stored. The first two
 * tests put an in-memory sink behind AllAnalytics and tell events still pending from those
 * flushed; the last one writes a real SQLite file in the temporary directory and reads it back
 * with plain SQL.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>

#include "monetization/AllAnalytics.h"

namespace isle {
namespace {

constexpr double kStep = 1.0 / 60.0;

// The service is installed before the component is added. The raw sink pointer is taken before the
// move, which hands ownership to the game's analytics system, so it must not be used after the
// game is gone.
struct Fixture {
  Game game;
  MemoryAnalytics* sink;
  AllAnalytics* analytics;
  Fixture() {
    auto memory = std::make_unique<MemoryAnalytics>();
    sink = memory.get();
    AnalyticsSystem::Of(game).SetService(std::move(memory));
    analytics = &game.CreateObject("Analytics").AddComponent<AllAnalytics>();
  }
};

TEST(AllAnalytics, EventsOfARestoredLevelAreDroppedDuringTheFirstThreeSeconds) {
  Fixture f;
  f.game.Frame(kStep);
  f.analytics->SendBuildingCompleted("Sawmill");
  f.analytics->SendCloudOpened(1);
  // 180 frames at 60 a second are three seconds, on top of the one frame already run, so the next
  // events fall just outside the window.
  for (int i = 0; i < 180; ++i) f.game.Frame(kStep);
  f.analytics->SendBuildingCompleted("Sawmill");
  f.analytics->SendTutorialStep("done");
  EXPECT_EQ(f.sink->pending, (std::vector<AnalyticsEvent>{{"buildings_constructed", {{"building_name", "Sawmill"}}},
                                                         {"tutorial_done", {}}}));
  EXPECT_EQ(f.sink->flushes, 0) << "ordinary events wait for a flush";
}

// No frame is run here, so these ad events are reported at time zero: the three-second drop does
// not apply to them.
TEST(AllAnalytics, AdEventsCarryTheConnectionAndFlushAtOnce) {
  Fixture f;
  // Kept by the test as well as the game, so that reachability can change between two reports.
  auto clock = std::make_shared<ManualDeviceClock>(0, Reachability::NotReachable);
  f.game.SetClock(clock);
  f.analytics->AdsWatchReport("rewarded", "chest", "rew_watched");
  ASSERT_EQ(f.sink->flushed.size(), 1u);
  EXPECT_EQ(f.sink->flushed[0].name, "video_ads_watch");
  EXPECT_EQ(f.sink->flushed[0].params.at("connection"), AnalyticsValue(0));
  clock->SetReachability(Reachability::ReachableViaCarrier);
  f.analytics->AdsAvailableReport("interstitial", "building", "success");
  EXPECT_EQ(f.sink->flushed[1].params.at("connection"), AnalyticsValue(1));
  f.game.SendQuit();
  // One flush for each of the two ad events and one for quitting.
  EXPECT_EQ(f.sink->flushes, 3) << "the quit path flushes the buffer";
}

TEST(SqliteAnalytics, FlushedEventsLandInTheTableAndUnwritableFilesKeepThem) {
  auto dir = std::filesystem::temp_directory_path() / ("isle-analytics-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  Log log;
  log.SetQuiet(true);
  {
    // The inner scope destroys this sink before the file is opened a second time below.
    auto sink = SqliteAnalytics::Open((dir / "analytics.db").string(), log);
    sink->Report("line_quest", {{"quest_nmb_number", 3}});
    sink->Report("tutorial_started");
    sink->Flush();
    EXPECT_EQ(sink->PendingCount(), 0u);
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir / "analytics.db").string().c_str(), &db), SQLITE_OK);
  sqlite3_stmt* q = nullptr;
  sqlite3_prepare_v2(db, "SELECT name, params FROM events ORDER BY seq", -1, &q, nullptr);
  ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)), "line_quest");
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(q, 1)), "{\"quest_nmb_number\":3}");
  ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
  // The statement has to be finalised first, because sqlite3_close refuses to close a connection
  // that still has one.
  sqlite3_finalize(q);
  sqlite3_close(db);

  std::filesystem::create_directories(dir / "blocked.db");  // a folder where the file should be
  // SQLite cannot open a folder as a database, yet the sink still accepts events and keeps them
  // pending when the flush fails.
  auto bad = SqliteAnalytics::Open((dir / "blocked.db").string(), log);
  bad->Report("scan_started");
  bad->Flush();
  EXPECT_EQ(bad->PendingCount(), 1u) << "nothing is lost";
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace isle
