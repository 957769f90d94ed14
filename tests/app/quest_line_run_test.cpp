// Map_1's quest line played end to end by the autoplay bot through the real program: from a
// fresh data folder the bot completes the first quests in their order (open the first cloud,
// open the next clouds, build the sawmill, the stonecutter and the storage), each done once; a
// restart keeps the done marks and the next run goes on from the first quest not done. And the
// whole first start, from the loader: the tutorial's story, the portal, the character choice
// and the first quests of the main island, none of it asked again after a restart.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"

namespace isle {
namespace {

namespace fs = std::filesystem;

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ISLE_QUEST_RUN_UNDER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(ISLE_QUEST_RUN_UNDER_ASAN)
constexpr bool kUnderSanitizer = true;
#else
constexpr bool kUnderSanitizer = false;
#endif

// The milestone lines ("t=…s …", without the time) of a headless autoplay run of `seconds` on
// `dataDir`, from the loader (no scene given), and the scene the run ended in.
std::vector<std::string> FirstStartLines(const fs::path& dataDir, double seconds, std::string* scene) {
  std::ostringstream cmd;
  cmd << ISLE_BINARY_DIR << "/cloudisle --headless --autoplay --seconds " << seconds << " --seed 1 --data-dir '"
      << dataDir.string() << "' 2>&1";
  std::vector<std::string> lines;
  if (FILE* p = popen(cmd.str().c_str(), "r")) {
    char buf[1024];
    while (fgets(buf, sizeof buf, p)) {
      std::string line(buf);
      if (!line.empty() && line.back() == '\n') line.pop_back();
      if (line.rfind("t=", 0) == 0 && line.find("s ") != std::string::npos) lines.push_back(line.substr(line.find("s ") + 2));
      if (const auto at = line.find(" scene="); line.rfind("frames=", 0) == 0 && at != std::string::npos)
        *scene = line.substr(at + 7, line.find(' ', at + 7) - at - 7);
    }
    pclose(p);
  }
  return lines;
}

// The "quest done:" lines of a headless autoplay run of `seconds` on `dataDir`.
std::vector<std::string> QuestLines(const fs::path& dataDir, double seconds) {
  std::ostringstream cmd;
  cmd << ISLE_BINARY_DIR << "/cloudisle --headless --autoplay --scene Map_1 --seconds " << seconds
      << " --seed 1 --data-dir '" << dataDir.string() << "' 2>&1";
  std::vector<std::string> lines;
  if (FILE* p = popen(cmd.str().c_str(), "r")) {
    char buf[1024];
    while (fgets(buf, sizeof buf, p)) {
      std::string line(buf);
      if (!line.empty() && line.back() == '\n') line.pop_back();
      const auto at = line.find("s quest done: ");
      if (line.rfind("t=", 0) == 0 && at != std::string::npos) lines.push_back(line.substr(at + 2));
    }
    pclose(p);
  }
  return lines;
}

int DoneMark(const fs::path& dataDir, int quest) {
  Log log;
  log.SetQuiet(true);
  auto prefs = PreferenceStore::OpenFile((dataDir / "prefs.db").string(), log);
  return prefs ? prefs->GetInt("questDone_" + std::to_string(quest), 0) : -1;
}

TEST(QuestLineRun, TheBotDoesTheFirstQuestsInOrderAndARestartKeepsThem) {
  if (kUnderSanitizer) GTEST_SKIP() << "a whole play-through is too slow under the sanitizers";
  const fs::path dir = fs::temp_directory_path() / ("isle_quest_run_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);

  const std::vector<std::string> first = QuestLines(dir, 300);
  const std::vector<std::string> expected = {
      "quest done: 1 Open 1 cloud",          "quest done: 2 Open 3 clouds",
      "quest done: 3 Build the sawmill",     "quest done: 4 Build the stonecutter",
      "quest done: 5 Build the smithy",      "quest done: 6 Build the storage",
  };
  ASSERT_GE(first.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(first[i], expected[i]);
  for (int q = 0; q < 6; ++q) EXPECT_EQ(DoneMark(dir, q), 1) << "quest " << q;

  // The restart: no quest done before is done again, and the marks stay.
  const std::vector<std::string> second = QuestLines(dir, 30);
  for (const std::string& line : second)
    for (const std::string& before : first) EXPECT_NE(line, before) << "done twice";
  for (int q = 0; q < 6; ++q) EXPECT_EQ(DoneMark(dir, q), 1) << "quest " << q;
  fs::remove_all(dir);
}

TEST(QuestLineRun, AFirstStartPlaysTheStoryChoosesACharacterAndDoesTheFirstQuests) {
  if (kUnderSanitizer) GTEST_SKIP() << "a whole play-through is too slow under the sanitizers";
  const fs::path dir = fs::temp_directory_path() / ("isle_first_start_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::string scene;
  const std::vector<std::string> lines = FirstStartLines(dir, 320, &scene);
  // In this order, with other lines (kills, chests, skills) between them.
  const std::vector<std::string> expected = {
      "cloud opened: Cloud Tutorial",        "story: walking to Princess",
      "story: walking to Portal to the Main Island", "character chosen: Lambert",
      "quest done: 1 Open 1 cloud",          "quest done: 2 Open 3 clouds",
      "quest done: 3 Build the sawmill",     "quest done: 4 Build the stonecutter",
      "quest done: 5 Build the smithy",      "quest done: 6 Build the storage",
  };
  size_t next = 0;
  for (const std::string& line : lines)
    if (next < expected.size() && line == expected[next]) ++next;
  EXPECT_EQ(next, expected.size()) << "missing from the first start: " << (next < expected.size() ? expected[next] : "");
  EXPECT_EQ(scene, "Map_1");

  // A restart goes straight to the main island: no story, no choice, no quest done again.
  const std::vector<std::string> again = FirstStartLines(dir, 20, &scene);
  EXPECT_EQ(scene, "Map_1");
  for (const std::string& line : again) {
    EXPECT_EQ(line.rfind("story:", 0), std::string::npos) << line;
    EXPECT_EQ(line.rfind("character chosen:", 0), std::string::npos) << line;
    for (size_t i = 4; i < expected.size(); ++i) EXPECT_NE(line, expected[i]) << "done twice";
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace isle
