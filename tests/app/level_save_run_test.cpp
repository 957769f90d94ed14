// The real program saves the main level when a timed headless run ends (the quit path) and
// restores it at the next start; its last line reports the restored counters.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/data/JsonRecord.h"
#include "platform/store/PreferenceStore.h"
#include "program_run.h"
#include "save/level/GameLevelSave.h"

namespace isle {
namespace {

namespace fs = std::filesystem;

// Half a second is enough because the save under test happens on quit. Calling it twice with the
// same folder is what makes the second run a restart.
std::string RunMainLevel(const fs::path& dataDir) {
  return program_run::Run("--headless --seconds 0.5 --scene Map_1", dataDir);
}

// Empty when the key is missing, and the callers treat an unreadable record the same way, so their
// one assertion covers both.
std::optional<GameLevelSaveData> StoredRecord(PreferenceStore& prefs) {
  if (!prefs.HasKey(GameLevelSave::kSaveKey)) return std::nullopt;
  return program_run::ReadLevelRecord(prefs.GetString(GameLevelSave::kSaveKey));
}

TEST(LevelSaveRun, ATimedRunSavesTheLevelOnQuitAndTheNextRunRestoresIt) {
  const fs::path dir = fs::temp_directory_path() / ("isle-save-run-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  std::string first = RunMainLevel(dir);
  // All counters are zero in a new folder, so the numbers expected from the second run can only
  // come from the edited record.
  EXPECT_NE(first.find("scene=Map_1 cloudsOpened=0 buildingsConstructed=0 enemiesKilled=0 resourcesCollected=0 "
                       "playerDeaths=0 adsWatched=0"),
            std::string::npos)
      << first;
  {
    // The store is closed at the end of this block, before the next run opens the same file.
    Log log;
    auto prefs = PreferenceStore::OpenFile((dir / "prefs.db").string(), log);
    std::optional<GameLevelSaveData> record = StoredRecord(*prefs);
    ASSERT_TRUE(record) << "no readable level record after the run";
    EXPECT_EQ(record->saveVersion, 1);
    // Six different values, so two counters swapped in saving, loading or printing would show: the
    // 2 must come back as cloudsOpened and the 12 as adsWatched. The rest of the record stays as
    // the first run wrote it.
    record->statisticsSaveData = {2, 4, 6, 8, 10, 12};
    prefs->SetString(GameLevelSave::kSaveKey, ToJson(*record, true));
    ASSERT_TRUE(prefs->Save().ok);
  }
  std::string second = RunMainLevel(dir);
  EXPECT_NE(second.find("cloudsOpened=2 buildingsConstructed=4 enemiesKilled=6 resourcesCollected=8 "
                        "playerDeaths=10 adsWatched=12"),
            std::string::npos)
      << second;
  EXPECT_EQ(second.find("error"), std::string::npos) << second;
  fs::remove_all(dir);
}

// SIGTERM to a run without a time limit, sent once the level save has run its start-up load
// (its line is on the output), ends the run through the quit path: the level is saved.
TEST(LevelSaveRun, AStopSignalEndsTheRunThroughTheQuitPathAndTheLevelIsSaved) {
  const fs::path dir = fs::temp_directory_path() / ("isle-save-term-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  // Both strings are built before the fork, so the child allocates no memory between fork and
  // execl.
  const std::string binary = std::string(ISLE_BINARY_DIR) + "/cloudisle";
  const std::string dataDir = dir.string();
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child sends both output streams into the pipe and becomes the game. If execl returns, it
  // has failed, and _exit leaves without running the test program's own exit handlers.
  if (child == 0) {
    ::dup2(fds[1], 1);
    ::dup2(fds[1], 2);
    ::close(fds[0]);
    ::close(fds[1]);
    ::execl(binary.c_str(), binary.c_str(), "--headless", "--scene", "Map_1", "--data-dir", dataDir.c_str(),
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(fds[1]);
  std::string out;
  bool signalled = false;
  char buf[512];
  // Reading goes on after the signal to collect what the quit path prints. It ends when read
  // returns 0, which needs each write end closed: the parent has closed its own, and the child's
  // goes when it exits.
  for (;;) {
    ssize_t n = ::read(fds[0], buf, sizeof buf);
    if (n <= 0) break;
    out.append(buf, static_cast<size_t>(n));
    // The search covers all text so far, because one read may end in the middle of the message.
    // The flag keeps the signal to a single one.
    if (!signalled && out.find("Save can not be loaded. No save data.") != std::string::npos) {
      ::kill(child, SIGTERM);
      signalled = true;
    }
  }
  ::close(fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  // Had the run ended before printing the awaited line, no signal was sent and the checks below
  // would prove nothing about it.
  ASSERT_TRUE(signalled) << out;
  // A process killed by SIGTERM itself has WIFEXITED false, so this passes only if the program
  // ended by its own exit with code 0.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
  EXPECT_NE(out.find("Save complete!"), std::string::npos) << out;
  EXPECT_NE(out.find("scene=Map_1 cloudsOpened=0"), std::string::npos) << out;
  {
    Log log;
    // Opened only after waitpid, when the child can no longer be writing to the file.
    auto prefs = PreferenceStore::OpenFile((dir / "prefs.db").string(), log);
    std::optional<GameLevelSaveData> record = StoredRecord(*prefs);
    ASSERT_TRUE(record) << "no readable level record after the stop signal";
    EXPECT_EQ(record->saveVersion, 1);
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace isle
