// The real program saves the main level when a timed headless run ends (the quit path) and
// restores it at the next start; its last line reports the restored counters.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/data/JsonRecord.h"
#include "platform/store/PreferenceStore.h"
#include "save/GameLevelSave.h"

namespace isle {
namespace {

namespace fs = std::filesystem;

std::string RunMainLevel(const fs::path& dataDir) {
  std::string cmd = ISLE_BINARY_DIR;
  cmd += "/cloudisle --headless --seconds 0.5 --scene Map_1 --data-dir '";
  cmd += dataDir.string();
  cmd += "' 2>&1";
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[512];
    while (fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
  }
  return out;
}

std::optional<GameLevelSaveData> StoredRecord(PreferenceStore& prefs) {
  if (!prefs.HasKey(GameLevelSave::kSaveKey)) return std::nullopt;
  JsonReadContext ctx(ReadMode::Lenient, "test");
  return FromJson<GameLevelSaveData>(prefs.GetString(GameLevelSave::kSaveKey), ctx);
}

TEST(LevelSaveRun, ATimedRunSavesTheLevelOnQuitAndTheNextRunRestoresIt) {
  const fs::path dir = fs::temp_directory_path() / ("isle-save-run-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  std::string first = RunMainLevel(dir);
  EXPECT_NE(first.find("scene=Map_1 cloudsOpened=0 buildingsConstructed=0 enemiesKilled=0 resourcesCollected=0 "
                       "playerDeaths=0 adsWatched=0"),
            std::string::npos)
      << first;
  {
    Log log;
    auto prefs = PreferenceStore::OpenFile((dir / "prefs.db").string(), log);
    std::optional<GameLevelSaveData> record = StoredRecord(*prefs);
    ASSERT_TRUE(record) << "no readable level record after the run";
    EXPECT_EQ(record->saveVersion, 1);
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

}  // namespace
}  // namespace isle
