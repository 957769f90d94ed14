// The bot at Map_1's chests and boosters through the real program, with the local ads provider
// working and failing: in the opening minutes it opens the chests near its way (free, or by a
// watched ad that pays the chest) and takes the boosters, what it took stays taken in the saved
// level, and the rate-us prompt the first free boost scheduled was shown and closed; with ads
// failing no ad pays anything and the game goes on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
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

struct RewardsRun {
  std::vector<std::string> lines;  // the milestone lines, "t=…s …"
  std::string summary;
  std::optional<GameLevelSaveData> record;
  int rateUsShown = 0;
  int rateUsScheduled = 0;

  int Count(const std::string& text) const {
    int n = 0;
    for (const std::string& l : lines) n += l.find(text) != std::string::npos;
    return n;
  }
};

// 150 s of Map_1 from a fresh folder with the local ads provider in `adsMode`.
RewardsRun Play(const std::string& adsMode) {
  fs::path dir = fs::temp_directory_path() / ("cloudisle-rewards-" + adsMode + "-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ostringstream cmd;
  cmd << ISLE_BINARY_DIR << "/cloudisle --headless --scene Map_1 --seconds 150 --seed 1 --autoplay --ads " << adsMode
      << " --data-dir '" << dir.string() << "' 2>&1";
  RewardsRun run;
  if (FILE* p = popen(cmd.str().c_str(), "r")) {
    char buf[1024];
    while (fgets(buf, sizeof buf, p)) {
      std::string line(buf);
      if (!line.empty() && line.back() == '\n') line.pop_back();
      if (line.rfind("t=", 0) == 0) run.lines.push_back(line);
      if (line.rfind("frames=", 0) == 0) run.summary = line;
    }
    pclose(p);
  }
  Log log;
  if (auto prefs = PreferenceStore::OpenFile((dir / "prefs.db").string(), log)) {
    run.rateUsScheduled = prefs->GetInt("showRateUsFromFirstBoost");
    run.rateUsShown = prefs->GetInt("rate_us");
    JsonReadContext ctx(ReadMode::Lenient, "saved level");
    run.record = FromJson<GameLevelSaveData>(prefs->GetString(GameLevelSave::kSaveKey), ctx);
  }
  fs::remove_all(dir);
  return run;
}

int ChestsGone(const GameLevelSaveData& record) {
  int n = 0;
  for (const PickableObjectSaveData& p : record.groundPackSaveData) n += !p.isActive;
  return n;
}

TEST(RewardsAutoplay, WithAdsWorkingTheBotOpensChestsFreeAndByAdAndTheLevelKeepsThemTaken) {
  const RewardsRun run = Play("ok");
  ASSERT_FALSE(run.summary.empty()) << "the run ended with its summary line";
  EXPECT_GE(run.Count(" chest opened"), 2);
  EXPECT_GE(run.Count(" booster taken: "), 1);
  // A chest taken by ad opens when its ad has paid, in the same moment: the line before its
  // "chest opened" is its "ad watched: chest".
  EXPECT_GE(run.Count(" ad watched: chest"), 1);
  for (size_t i = 0; i < run.lines.size(); ++i)
    if (run.lines[i].find(" ad watched: chest") != std::string::npos) {
      ASSERT_LT(i + 1, run.lines.size());
      EXPECT_NE(run.lines[i + 1].find(" chest opened"), std::string::npos) << run.lines[i];
    }
  EXPECT_LE(run.Count(" ad watched: booster"), run.Count(" booster taken: ")) << "every booster ad paid a booster";
  EXPECT_EQ(run.Count(" ad watched: "), run.Count(" ad watched: chest") + run.Count(" ad watched: booster"))
      << "no ad paid for anything else";

  EXPECT_EQ(run.rateUsScheduled, 1);
  EXPECT_EQ(run.rateUsShown, 1) << "the prompt was shown (and the bot went on playing)";
  ASSERT_TRUE(run.record);
  EXPECT_EQ(ChestsGone(*run.record), run.Count(" chest opened")) << "an opened chest does not come back";
  EXPECT_GE(run.record->pickableBuffsSaveData.size(), 3u);
}

TEST(RewardsAutoplay, WithAdsFailingNothingIsPaidByAdAndTheGameGoesOn) {
  const RewardsRun run = Play("fail");
  ASSERT_FALSE(run.summary.empty()) << "no crash: the run ended with its summary line";
  EXPECT_EQ(run.Count(" ad watched: "), 0);
  EXPECT_GE(run.Count(" chest opened"), 1) << "the free chests still open";
  EXPECT_GE(run.Count(" cloud opened: "), 2) << "the play goes on past the chests it could not open";
  ASSERT_TRUE(run.record);
  // Chests that want an ad were closed unopened (and are gone, as a declined chest is); none
  // paid, so every opened one is a free one the bot reported.
  EXPECT_GE(ChestsGone(*run.record), run.Count(" chest opened"));
}

}  // namespace
}  // namespace isle
