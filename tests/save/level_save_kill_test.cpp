// A game saving its level in a loop is killed with SIGKILL at random moments; each next start
// must apply either the last save the game finished or the one it was writing when it died,
// whole, never a broken or half-applied level.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "level_save_fixture.h"

namespace isle {
namespace {

namespace fs = std::filesystem;
using level_save_test::Level;
using level_save_test::LevelShape;

constexpr LevelShape kShape{.buildings = 6, .packs = 4};

// Every saved value derives from one generation number n, so a record mixing two saves (or
// applied halfway) shows as a disagreement.
void Stamp(Level& level, int n) {
  level.statistics->SetSaveData({n, n, n, n, n, n});
  for (size_t i = 0; i < level.buildings.size(); ++i) {
    level.buildings[i]->data.buildingTier = n;
    level.buildings[i]->data.startRequiredAmount = n * 10 + static_cast<int>(i);
    level.buildings[i]->data.position = {n * 0.1f, static_cast<float>(i), -n * 0.25f};
  }
  for (size_t i = 0; i < level.packs.size(); ++i) {
    if ((n >> i) & 1)
      level.packs[i]->Show();
    else
      level.packs[i]->Hide();
  }
  level.player->data.playerLevel = n;
  level.player->data.playerExperience = n / 7.0f;
}

// The generation the level shows, or the first disagreement.
std::string Check(Level& level, int& n) {
  n = level.statistics->statistics.enemiesKilled;
  GameStatisticsSaveData s = level.statistics->GetSaveData();
  if (s != GameStatisticsSaveData{n, n, n, n, n, n}) return "statistics disagree";
  for (size_t i = 0; i < level.buildings.size(); ++i) {
    const BuildingSaveData& b = level.buildings[i]->data;
    if (n == 0 && level.buildings[i]->applied == 0) continue;  // never saved: the designed level
    if (b.buildingTier != n || b.startRequiredAmount != n * 10 + static_cast<int>(i) ||
        !(b.position == Vec3{n * 0.1f, static_cast<float>(i), -n * 0.25f}))
      return "building " + std::to_string(i) + " disagrees with generation " + std::to_string(n);
  }
  for (size_t i = 0; i < level.packs.size(); ++i)
    if (n > 0 && level.PackShown(static_cast<int>(i)) != bool((n >> i) & 1))
      return "pack " + std::to_string(i) + " disagrees with generation " + std::to_string(n);
  if (n > 0 && (level.player->data.playerLevel != n || level.player->data.playerExperience != n / 7.0f))
    return "player disagrees with generation " + std::to_string(n);
  return {};
}

void Report(int fd, int value) {
  if (::write(fd, &value, sizeof value) != sizeof value) ::_exit(4);
}

// The child: starts the level from the store (two frames, then the load), reports the
// generation it found, then changes and saves the level in a loop, reporting each finished save.
[[noreturn]] void RunSavingGame(const std::string& path, int reportFd) {
  Game game;
  game.log().SetQuiet(true);
  game.SetPrefs(PreferenceStore::OpenFile(path, game.log()));
  Level level(game, kShape);
  level.Start();
  int n = 0;
  if (!Check(level, n).empty()) ::_exit(2);
  Report(reportFd, n);
  for (;;) {
    Stamp(level, ++n);
    level.Play(1);
    if (!level.save->Save()) ::_exit(3);
    Report(reportFd, n);
  }
}

std::vector<int> ReadAll(int fd) {
  std::vector<int> out;
  int value = 0;
  for (;;) {
    ssize_t got = ::read(fd, &value, sizeof value);
    if (got == sizeof value)
      out.push_back(value);
    else if (got < 0 && errno == EINTR)
      continue;
    else
      break;
  }
  return out;
}

TEST(LevelSaveKill, RandomKillsWhileSavingAlwaysRestartFromAWholeRecentSave) {
  const fs::path dir = fs::temp_directory_path() / ("isle_level_kill_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string path = (dir / "prefs.db").string();

  constexpr int kKills = 200;
  std::mt19937 random(77031);
  std::uniform_int_distribution<int> delayMs(5, 60);
  int stored = 0;  // the generation the last start found
  int unreported = 0, completedSaves = 0;
  for (int kill = 1; kill <= kKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      RunSavingGame(path, fds[1]);
    }
    ::close(fds[1]);
    int ready = -1;
    const bool started = ::read(fds[0], &ready, sizeof ready) == sizeof ready;
    if (started) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    std::vector<int> reports = ReadAll(fds[0]);
    ::close(fds[0]);

    ASSERT_TRUE(started) << "the child died before its level started (status " << status << ")";
    ASSERT_EQ(ready, stored) << "the child started from another generation than the last start";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child stopped by itself: " << status;
    const int acknowledged = reports.empty() ? stored : reports.back();
    completedSaves += static_cast<int>(reports.size());

    // The next start.
    Game game;
    game.log().SetQuiet(true);
    game.log().SetCapture(true);
    game.SetPrefs(PreferenceStore::OpenFile(path, game.log()));
    ASSERT_TRUE(game.prefs().MovedAsidePath().empty()) << "the store was broken";
    Level level(game, kShape);
    level.Start();
    int found = -1;
    std::string problem = Check(level, found);
    ASSERT_EQ(problem, "");
    ASSERT_FALSE(game.log().Contains("cannot be read"));
    ASSERT_TRUE(found == acknowledged || found == acknowledged + 1)
        << "found generation " << found << ", the last finished save was " << acknowledged;
    if (found == acknowledged + 1) ++unreported;
    stored = found;
  }
  // The loop is not vacuous: the children saved many times, mostly to completion.
  EXPECT_GT(completedSaves, kKills);
  EXPECT_GT(stored, kKills);
  RecordProperty("final_generation", stored);
  RecordProperty("committed_unreported", unreported);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace isle
