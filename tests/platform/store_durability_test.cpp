/*
 * Runs the fork-and-SIGKILL loop on one store file in a per-process temporary folder and turns
 * each violation it returns into a test failure. The folder is emptied before the loop and
 * searched for moved-aside files before it is deleted.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "store_kill_loop.h"

namespace isle {
namespace {

namespace fs = std::filesystem;

TEST(PreferenceStoreDurability, RandomKillsNeverLoseAnAcknowledgedSave) {
  const fs::path dir = fs::temp_directory_path() / ("isle_store_durability_" + std::to_string(::getpid()));
  fs::remove_all(dir);

  store_kill::KillLoopOptions options;
  options.path = (dir / "prefs.db").string();
  options.kills = 200;
  options.seed = 20240611;
  store_kill::KillLoopResult result = store_kill::RunKillLoop(options);

  // The loop stops early on a violation, so a smaller count means some kills never ran.
  EXPECT_EQ(result.kills, options.kills);
  for (const std::string& v : result.violations) ADD_FAILURE() << v;
  // The children did commit (the loop is not vacuous), and nothing was ever moved aside.
  EXPECT_GT(result.finalCounter, 0);
  for (const auto& entry : fs::directory_iterator(dir))
    EXPECT_EQ(entry.path().filename().string().find(".broken-"), std::string::npos) << entry.path();
  RecordProperty("final_counter", result.finalCounter);
  RecordProperty("committed_unreported", result.committedUnreported);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace isle
