// Running the real program (ISLE_BINARY_DIR/cloudisle) on a data folder and reading what it
// left there, for the tests that check the game from outside: what it printed, its summary
// line, the level record it stored on the way out, and the sites of the main level it should
// finish.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "buildings/BuildingBase.h"
#include "game_registration.h"
#include "platform/core/Game.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/data/JsonRecord.h"
#include "platform/store/PreferenceStore.h"
#include "save/level/GameLevelSave.h"

namespace isle::program_run {

// Under the sanitizers the game runs many times slower: the long runs play their opening only.
// (GCC says so by a macro, clang by a feature test.)
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ISLE_PROGRAM_RUN_UNDER_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(ISLE_PROGRAM_RUN_UNDER_ADDRESS_SANITIZER)
inline constexpr bool kUnderSanitizer = true;
#else
inline constexpr bool kUnderSanitizer = false;
#endif

/// Everything the program printed (standard output and error, in order) when run with
/// `arguments` on the data folder `dataDir`.
inline std::string Run(const std::string& arguments, const std::filesystem::path& dataDir) {
  const std::string cmd = std::string(ISLE_BINARY_DIR) + "/cloudisle " + arguments + " --data-dir '" +
                          dataDir.string() + "' 2>&1";
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[1024];
    while (fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
  }
  return out;
}

/// The summary line a timed run ends with ("frames=... scene=... cloudsOpened=..."), empty when
/// the output has none.
inline std::string SummaryLine(const std::string& output) {
  std::string summary;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("frames=", 0) == 0) summary = line;
  return summary;
}

/// A number of the summary line ("NAME=VALUE"), -1 when missing.
inline int SummaryNumber(const std::string& summary, const std::string& name) {
  size_t at = summary.find(" " + name + "=");
  return at == std::string::npos ? -1 : std::stoi(summary.substr(at + name.size() + 2));
}

/// The level record as the folder's preference store holds it (the text the game wrote), empty
/// when there is none.
inline std::string StoredLevelText(const std::filesystem::path& dataDir) {
  Log log;
  auto prefs = PreferenceStore::OpenFile((dataDir / "prefs.db").string(), log);
  if (!prefs || !prefs->HasKey(GameLevelSave::kSaveKey)) return {};
  return prefs->GetString(GameLevelSave::kSaveKey);
}

/// A stored level text read as the game reads it; nothing when it is not a level record.
inline std::optional<GameLevelSaveData> ReadLevelRecord(const std::string& text) {
  if (text.empty()) return std::nullopt;
  JsonReadContext ctx(ReadMode::Lenient, "record");
  return FromJson<GameLevelSaveData>(text, ctx);
}

/// The sites of the main level that are not finished when play begins, as "cloud opened: NAME"
/// or "building complete: NAME" — the lines the autoplay bot prints when it finishes them.
/// The sites of a scene not finished at its start, as the bot reports them when they are.
inline std::set<std::string> OpenSitesOf(const std::string& scene) {
  Game game;
  game.log().SetQuiet(true);
  RegisterGameTypes(game.types());
  EXPECT_TRUE(game.scenes().LoadNow(scene));
  for (int i = 0; i < 5; ++i) game.Frame(1.0 / 60);
  std::set<std::string> sites;
  for (BuildingBase* b : game.FindObjectsOfType<BuildingBase>(true)) {
    bool finished = b->State() == BuildingState::Complete || b->State() == BuildingState::PostComplete;
    if (finished) continue;
    sites.insert((b->generalType == BuildingGeneralType::Cloud ? "cloud opened: " : "building complete: ") +
                 b->BuildingName());
  }
  return sites;
}

inline std::set<std::string> OpenSitesOfMap1() { return OpenSitesOf("Map_1"); }

}  // namespace isle::program_run
