// The bot at Map_1's chests and boosters through the real program: in the opening minutes it
// opens the chests near its way and takes the boosters, and what it took stays taken in the
// saved level; the rate-us prompt the first free boost scheduled was shown and closed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/data/JsonRecord.h"
#include "platform/store/PreferenceStore.h"
#include "save/level/GameLevelSave.h"
#include "save/level/GameLevelSaveData.h"

namespace isle {
namespace {

namespace fs = std::filesystem;

TEST(RewardsAutoplay, TheBotOpensChestsAndTakesBoostersAndTheLevelKeepsThemTaken) {
  fs::path dir = fs::temp_directory_path() / ("cloudisle-rewards-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ostringstream cmd;
  cmd << ISLE_BINARY_DIR << "/cloudisle --headless --scene Map_1 --seconds 150 --seed 1 --autoplay --data-dir '"
      << dir.string() << "' 2>&1";
  std::vector<std::string> chests, boosters;
  if (FILE* p = popen(cmd.str().c_str(), "r")) {
    char buf[1024];
    while (fgets(buf, sizeof buf, p)) {
      std::string line(buf);
      if (line.find("s chest opened") != std::string::npos) chests.push_back(line);
      if (line.find("s booster taken: ") != std::string::npos) boosters.push_back(line);
    }
    pclose(p);
  }
  EXPECT_GE(chests.size(), 2u);
  EXPECT_GE(boosters.size(), 1u);

  Log log;
  auto prefs = PreferenceStore::OpenFile((dir / "prefs.db").string(), log);
  ASSERT_TRUE(prefs);
  EXPECT_EQ(prefs->GetInt("showRateUsFromFirstBoost"), 1);
  EXPECT_EQ(prefs->GetInt("rate_us"), 1) << "the prompt was shown (and the bot went on playing)";
  JsonReadContext ctx(ReadMode::Lenient, "saved level");
  auto record = FromJson<GameLevelSaveData>(prefs->GetString(GameLevelSave::kSaveKey), ctx);
  ASSERT_TRUE(record);
  int chestsGone = 0;
  for (const PickableObjectSaveData& p : record->groundPackSaveData) chestsGone += !p.isActive;
  EXPECT_EQ(static_cast<size_t>(chestsGone), chests.size()) << "an opened chest does not come back";
  EXPECT_GE(record->pickableBuffsSaveData.size(), 3u);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace isle
