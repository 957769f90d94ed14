/*
 * Checks that the game boots into the right scene with its main parts in place. The first two
 * tests start the built program as a child process through RunGame and search the text it prints;
 * the later ones build a Game in this process, load Map_1 and step its frames by hand. A child
 * process shares only its output and its data folder with the test, so state is handed to it by
 * writing prefs.db between runs. The in-process tests register the game types and set their
 * preferences before the load.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"

namespace isle {
namespace {

namespace fs = std::filesystem;

// Runs the real game headless for a few seconds and returns what it printed.
std::string RunGame(const std::string& args) {
  // popen passes on only standard output, so 2>&1 is needed for text on the error stream to be
  // searched too. The shell splits args, which is why callers put the folder in single quotes.
  std::string cmd = std::string(ISLE_BINARY_DIR) + "/cloudisle --headless --seconds 3 " + args + " 2>&1";
  std::string out;
  // If the program can't be started the result is an empty string. A check that some word is
  // absent passes on empty text, so pair it with one that expects a text to be present.
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[512];
    while (fgets(buf, sizeof buf, p)) out += buf;
    // pclose waits for the child to end, so the caller can open or delete the data folder as soon
    // as RunGame returns.
    pclose(p);
  }
  return out;
}

TEST(LevelFlow, AFreshPlayerStartsInTheTutorialAndAReturningOneReachesTheMainLevel) {
  // The process id keeps test processes running at the same time out of each other's folder. A
  // folder left by an earlier process with the same id would spoil the fresh start, so it is
  // removed first.
  fs::path dir = fs::temp_directory_path() / ("isle-flow-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  std::string first = RunGame("--data-dir '" + dir.string() + "'");
  EXPECT_NE(first.find("scene=Tutorial"), std::string::npos) << first;
  {
    // The block destroys the store before the second run opens the same file; log is declared
    // first and so outlives it.
    Log log;
    auto prefs = PreferenceStore::OpenFile((dir / "prefs.db").string(), log);
    prefs->SetInt("tutorial_completed", 1);
    // The second run is another process and sees only what reached the file, so a failed save ends
    // the test here.
    ASSERT_TRUE(prefs->Save().ok);
  }
  std::string second = RunGame("--data-dir '" + dir.string() + "'");
  EXPECT_NE(second.find("scene=Map_1"), std::string::npos) << second;
  EXPECT_EQ(second.find("error"), std::string::npos) << "the level boots without errors: " << second;
  fs::remove_all(dir);
}

TEST(LevelFlow, TheMainLevelBootsDirectlyWithItsManagers) {
  fs::path dir = fs::temp_directory_path() / ("isle-map-" + std::to_string(::getpid()));
  // Naming the scene gets a new folder to Map_1 without the tutorial_completed value that the test
  // above has to store.
  std::string out = RunGame("--scene Map_1 --data-dir '" + dir.string() + "'");
  EXPECT_NE(out.find("scene=Map_1"), std::string::npos) << out;
  EXPECT_EQ(out.find("error"), std::string::npos) << out;
  EXPECT_EQ(out.find("warning"), std::string::npos) << out;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace isle

#include "audio/AudioManager.h"
#include "camera/CameraController.h"
#include "frame/base/DynamicCollider.h"
#include "frame/level/GameLevelBase.h"
#include "frame/base/GameManager.h"
#include "frame/base/GameSettings.h"
#include "frame/base/TemplateManager.h"
#include "game_registration.h"
#include "items/PlayerItemsManager.h"
#include "monetization/AllAnalytics.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"
#include "player/Player.h"
#include "resources/ResourcesManager.h"
#include "save/GameStatistics.h"
#include "ui/UIController.h"
#include "units/UnitStatsManager.h"

namespace isle {
namespace {

TEST(LevelFlow, EveryManagerOfTheMainLevelIsInPlaceAfterItsLoad) {
  Game game;
  // Capture is what lets the loop at the end go through the logged lines.
  game.log().SetCapture(true);
  game.log().SetQuiet(true);
  RegisterGameTypes(game.types());
  // The streamed message is evaluated only when the assertion fails, so front() is not called on
  // the error list after a good load.
  ASSERT_TRUE(game.scenes().LoadNow("Map_1")) << game.scenes().errors().front();
  game.Frame(1.0 / 60);
  EXPECT_TRUE(GameManager::Instanse(game));
  EXPECT_TRUE(GameSettings::Instanse(game));
  EXPECT_TRUE(TemplateManager::Instanse(game));
  EXPECT_TRUE(GameStatistics::Instanse(game));
  EXPECT_TRUE(AudioManager::instance(game));
  EXPECT_TRUE(ResourcesManager::Instanse(game));
  EXPECT_TRUE(UnitStatsManager::Instanse(game));
  EXPECT_TRUE(PlayerItemsManager::Instanse(game));
  EXPECT_TRUE(AllAnalytics::instance(game));
  EXPECT_TRUE(UIController::Instanse(game));
  EXPECT_TRUE(CameraController::Instanse(game));
  EXPECT_TRUE(GameLevelBase::Instanse(game));
  EXPECT_TRUE(DynamicColliderQueue::Instanse(game));
  EXPECT_TRUE(Player::Instanse(game));
  // Information lines (the level save's scan report) are fine; nothing may warn.
  for (const LogLine& line : game.log().Lines()) EXPECT_EQ(line.level, LogLevel::Info) << line.text;
}

}  // namespace
}  // namespace isle

#include "items/PlayerItemModule.h"
#include "ui/hud/UIScreenGame.h"
#include "resources/InventoryModule.h"
#include "ui/UIToolsTab.h"

namespace isle {
namespace {

TEST(LevelFlow, TheGameScreenShowsThePlayersToolsAndResources) {
  Game game;
  game.log().SetQuiet(true);
  RegisterGameTypes(game.types());
  game.prefs().SetInt("playerWasChosen", 1);  // the character was chosen before: no choice window
  ASSERT_TRUE(game.scenes().LoadNow("Map_1"));
  Player* player = Player::Instanse(game);
  ASSERT_TRUE(player);
  player->gameObject().AddComponent<PlayerItemModule>();
  // The handle is set by hand because the test itself adds the module to the player; the checks
  // below read the tools through it.
  player->itemModule = Handle<PlayerItemModule>(player->GetComponent<PlayerItemModule>());
  player->inventoryModule->AddAmount(ResourceBase(ResourceType::Oak, 5));
  for (int i = 0; i < 3; ++i) game.Frame(1.0 / 60);
  UIScreenGame* screen = UIController::Instanse(game)->screenGame.As<UIScreenGame>().get();
  ASSERT_TRUE(screen && screen->playerToolsTab);
  EXPECT_EQ(screen->playerToolsTab->items.size(), player->itemModule->PlayerTools().size());
  // Equal sizes would also hold with no tools on either side, so the tab must have entries as
  // well.
  EXPECT_FALSE(screen->playerToolsTab->items.empty());
}

}  // namespace
}  // namespace isle

#include "platform/input/Input.h"

namespace isle {
namespace {

TEST(LevelFlow, TheStickWalksThePlayerAcrossTheMainIsland) {
  Game game;
  game.log().SetQuiet(true);
  RegisterGameTypes(game.types());
  game.prefs().SetInt("playerWasChosen", 1);  // the character was chosen before: no choice window
  ASSERT_TRUE(game.scenes().LoadNow("Map_1"));
  // The start position is read after five frames, so movement during those first frames doesn't
  // count as walking.
  for (int i = 0; i < 5; ++i) game.Frame(1.0 / 60);
  GameObject& player = Player::Instanse(game)->gameObject();
  Vec3 start = player.transform().position();
  Input& in = Input::Of(game);
  in.BeginFrame();
  // The touch goes down at (360, 300) and is then held at (360, 400): 100 up and 0 sideways, so x
  // should hardly change.
  in.TouchDown(1, {360, 300});
  game.Frame(1.0 / 60);
  // 60 frames of 1/60 s make one second of walking. At about 4.5 m the limit of 3 leaves room for
  // a slow start, while a player who stands still fails.
  for (int i = 0; i < 60; ++i) {
    in.BeginFrame();
    in.TouchMove(1, {360, 400});  // push up: walk north (+z)
    game.Frame(1.0 / 60);
  }
  Vec3 moved = player.transform().position() - start;
  EXPECT_GT(moved.z, 3.0f) << "about 4.5 m in a second";
  EXPECT_LT(std::abs(moved.x), 0.5f);
}

}  // namespace
}  // namespace isle
