// The smithy played end to end: from a fresh data folder the bot builds the station on Map_1,
// buys the second axe and the second pick there through its popup, the saved player record
// carries their levels, and a restart shows them in the game screen's tools tab.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game_registration.h"
#include "platform/core/Game.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/data/JsonRecord.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Graphic.h"
#include "save/level/GameLevelSave.h"
#include "ui/UIController.h"
#include "ui/UIToolsTab.h"
#include "ui/hud/UIScreenGame.h"

namespace isle {
namespace {

namespace fs = std::filesystem;

struct SmithyRun {
  std::vector<std::string> milestones;
  std::string record;
};

SmithyRun PlayMap1(const fs::path& dataDir, double seconds, int seed) {
  std::ostringstream cmd;
  cmd << ISLE_BINARY_DIR << "/cloudisle --headless --autoplay --scene Map_1 --seconds " << seconds << " --seed "
      << seed << " --data-dir '" << dataDir.string() << "' 2>&1";
  SmithyRun run;
  if (FILE* p = popen(cmd.str().c_str(), "r")) {
    char buf[1024];
    while (fgets(buf, sizeof buf, p)) {
      std::string line(buf);
      if (!line.empty() && line.back() == '\n') line.pop_back();
      if (line.rfind("t=", 0) == 0) run.milestones.push_back(line);
    }
    pclose(p);
  }
  Log log;
  auto prefs = PreferenceStore::OpenFile((dataDir / "prefs.db").string(), log);
  if (prefs && prefs->HasKey(GameLevelSave::kSaveKey)) run.record = prefs->GetString(GameLevelSave::kSaveKey);
  return run;
}

// The position of the first milestone containing `text`, or -1.
int Find(const SmithyRun& run, const std::string& text) {
  for (size_t i = 0; i < run.milestones.size(); ++i)
    if (run.milestones[i].find(text) != std::string::npos) return static_cast<int>(i);
  return -1;
}

TEST(SmithyAutoplay, TheBotBuysTheSecondAxeAndPickAtTheSmithyAndARestartShowsThem) {
  const fs::path dir = fs::temp_directory_path() / ("isle-smithy-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  SmithyRun run = PlayMap1(dir, 900, 1);
  const int built = Find(run, " building complete: Smithy");
  const int axe = Find(run, " item upgraded: Bronze Axe 1");
  const int pick = Find(run, " item upgraded: Bronze Pick 1");
  ASSERT_GE(built, 0) << "the smithy was never built";
  ASSERT_GE(axe, 0) << "the second axe was never bought";
  ASSERT_GE(pick, 0) << "the second pick was never bought";
  EXPECT_LT(built, axe);
  EXPECT_LT(built, pick);

  ASSERT_FALSE(run.record.empty()) << "the level was saved on the way out";
  JsonReadContext ctx(ReadMode::Lenient, "record");
  std::optional<GameLevelSaveData> record = FromJson<GameLevelSaveData>(run.record, ctx);
  ASSERT_TRUE(record);
  const int treeLevel = record->playerSaveData.treeToolLevel;
  const int stoneLevel = record->playerSaveData.stoneToolLevel;
  EXPECT_GE(treeLevel, 1);
  EXPECT_GE(stoneLevel, 1);
  // The highest level the bot saw put on is the one saved.
  EXPECT_GE(Find(run, " Axe " + std::to_string(treeLevel)), 0);
  EXPECT_LT(Find(run, " Axe " + std::to_string(treeLevel + 1)), 0);
  EXPECT_GE(Find(run, " Pick " + std::to_string(stoneLevel)), 0);
  EXPECT_LT(Find(run, " Pick " + std::to_string(stoneLevel + 1)), 0);

  // A restart from that record: the tools tab shows the weapon, the axe and the pick, each at
  // its level counted from one.
  Game game;
  game.log().SetQuiet(true);
  RegisterGameTypes(game.types());
  game.prefs().SetInt("playerWasChosen", 1);
  game.prefs().SetString(GameLevelSave::kSaveKey, run.record);
  ASSERT_TRUE(game.scenes().LoadNow("Map_1"));
  for (int i = 0; i < 10; ++i) game.Frame(1.0 / 60);
  UIScreenGame* screen = UIController::Instanse(game)->screenGame.As<UIScreenGame>().get();
  ASSERT_TRUE(screen && screen->playerToolsTab);
  std::vector<std::string> levels;
  for (const auto& item : screen->playerToolsTab->items) levels.push_back(item && item->textLvl ? item->textLvl->text : "");
  ASSERT_EQ(levels.size(), 3u);
  EXPECT_EQ(levels[1], "Lv " + std::to_string(treeLevel + 1));
  EXPECT_EQ(levels[2], "Lv " + std::to_string(stoneLevel + 1));
  EXPECT_NE(levels[1], "Lv 1") << "the bought axe, not the first one";
  fs::remove_all(dir);
}

}  // namespace
}  // namespace isle
