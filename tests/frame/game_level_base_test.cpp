/*
 * Loads a whole level from JSON text and steps it frame by frame to check how play begins, with
 * and without a navigation rebuild. The fixture does its loading before any frame runs, so a test
 * can still change state that the level reads at its start of play. The active screen, the
 * captured log lines and the recorded analytics events then tell whether a scan took place and
 * what the player saw meanwhile.
 */
#include <gtest/gtest.h>

#include "frame/base/DynamicCollider.h"
#include "frame/level/GameLevelBase.h"
#include "game_registration.h"
#include "monetization/AllAnalytics.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "player/Player.h"
#include "ui/UIController.h"
#include "ui/UIScreenBase.h"
#include "ui/hud/UIScreenGame.h"

namespace isle {
namespace {

constexpr double kStep = 1.0 / 60.0;

// A level: the interface, a player that wandered off its start, the obstacle queue, and the
// bootstrap with its navigation graph over a small terrain.
struct Level {
  Game game;
  // Not owned: the analytics system holds the service, and this pointer only lets the tests read
  // the recorded events.
  MemoryAnalytics* events;
  GameLevelBase* level = nullptr;
  Player* player = nullptr;
  DynamicColliderQueue* queue = nullptr;

  explicit Level(bool rebuildOnStart) {
    game.log().SetCapture(true);
    game.log().SetQuiet(true);
    // The scene names its components by type, so the types have to be registered before it is
    // loaded.
    RegisterGameTypes(game.types());
    auto memory = std::make_unique<MemoryAnalytics>();
    // Taken before the move below, which leaves the unique_ptr empty.
    events = memory.get();
    AnalyticsSystem::Of(game).SetService(std::move(memory));
    std::string scene = std::string(R"({"objects": [
      {"name": "Analytics", "components": [{"type": "AllAnalytics"}]},
      {"template": "UI_Root"},
      {"name": "Player", "tag": "Player", "position": {"x": 3, "y": 0, "z": 4}, "components": [{"type": "Player"}]},
      {"name": "ground", "layer": 8, "components": [{"type": "MeshCollider", "fields": {
         "origin": {"x": 0, "y": 0, "z": 0}, "spacing": 1, "columns": 21, "rows": 21, "heights": [)");
    // Writes 441 zero heights, one per grid point. The comma goes before every entry but the first
    // because JSON allows no trailing comma.
    for (int i = 0; i < 21 * 21; ++i) scene += i ? ",0" : "0";
    scene += R"(]}}]},
      {"name": "Level", "components": [
         {"type": "NavigationGraph", "fields": {"tileSize": 16}},
         {"type": "DynamicColliderQueue"},
         {"type": "GameLevelBase", "fields": {"rebuildOnStart": )";
    scene += rebuildOnStart ? "true" : "false";
    scene += "}}]}]}";
    // A fatal ASSERT cannot be used in a constructor, so a failed load is reported here and the
    // constructor goes on.
    EXPECT_TRUE(game.scenes().LoadFromText("Map_1", scene, "Map_1.json"))
        << (game.scenes().errors().empty() ? "" : game.scenes().errors().front());
    level = GameLevelBase::Instanse(game);
    player = Player::Instanse(game);
    queue = DynamicColliderQueue::Instanse(game);
    queue->Deactivate();  // the bootstrap switches it on
    // Away from the (3, 0, 4) given in the scene, so that a return to the start can be told from
    // never having moved.
    player->transform().SetPosition({9, 0, 9});
  }
  // Start is the fallback: it is returned when neither of the other two screens is active, without
  // checking the start screen itself.
  UIScreenType Shown() {
    UIController* ui = UIController::Instanse(game);
    if (ui->screenGame->gameObject().activeSelf()) return UIScreenType::Game;
    if (ui->screenLoadScene->gameObject().activeSelf()) return UIScreenType::LoadScene;
    return UIScreenType::Start;
  }
  int ScanLines() {
    int n = 0;
    // rfind with position 0 can match only at the beginning of the line, which makes this a prefix
    // test; each match adds 1.
    for (const auto& l : game.log().Lines()) n += l.text.rfind("Scanning... ", 0) == 0;
    return n;
  }
};

TEST(GameLevelBase, AStartWithoutRebuildShowsTheGameAndHoldsEffectsForHalfASecond) {
  Level l(false);
  l.game.Frame(kStep);
  EXPECT_EQ(l.Shown(), UIScreenType::Game);
  EXPECT_EQ(l.player->transform().position(), Vec3(3, 0, 4)) << "back at the start";
  EXPECT_TRUE(l.queue->enabled());
  EXPECT_FALSE(l.level->ShowBuildingEffect());
  // With the first frame this makes 29 frames, about 0.483 s and just short of the half second.
  // The three frames further down bring it to 32, about 0.533 s, so rounding in the step cannot
  // decide the result.
  for (int i = 0; i < 28; ++i) l.game.Frame(kStep);
  EXPECT_FALSE(l.level->ShowBuildingEffect()) << "a building restored now does not celebrate";
  for (int i = 0; i < 3; ++i) l.game.Frame(kStep);
  EXPECT_TRUE(l.level->ShowBuildingEffect());
  EXPECT_EQ(l.ScanLines(), 0);
}

TEST(GameLevelBase, ARebuildScansBehindTheLoadingScreenThenShowsTheGame) {
  Level l(true);
  l.game.Frame(kStep);
  EXPECT_EQ(l.Shown(), UIScreenType::LoadScene);
  EXPECT_FALSE(UIController::Instanse(l.game)->screenOnTop->gameObject().activeSelf());
  l.level->RebuildNavigationMesh();  // a second request while one is pending is ignored
  int frames = 0;
  // The limit of 600 frames, ten seconds of game time, ends the test if the loading screen never
  // goes away.
  while (l.Shown() == UIScreenType::LoadScene && frames < 600) {
    l.game.Frame(kStep);
    ++frames;
  }
  EXPECT_GT(l.ScanLines(), 2) << "the scan took several frames, one line each";
  // One frame of the loop adds no scan line. Lines from a second scan would upset this equality.
  EXPECT_EQ(l.ScanLines(), frames - 1) << "a single scan ran";
  EXPECT_TRUE(l.game.log().Contains(" - 100%"));
  EXPECT_EQ(l.Shown(), UIScreenType::Game);
  EXPECT_TRUE(UIController::Instanse(l.game)->screenOnTop->gameObject().activeSelf());
  EXPECT_TRUE(l.level->ShowBuildingEffect());
  EXPECT_EQ(l.player->transform().position(), Vec3(3, 0, 4));
  EXPECT_TRUE(l.queue->enabled());
  EXPECT_TRUE(l.level->pathfinder->IsReady());
  // Looking at both ends of the list also shows that no other event was queued before the scan
  // began or after it completed.
  EXPECT_EQ(l.events->pending.front().name, "scan_started");
  EXPECT_EQ(l.events->pending.back().name, "scan_completed");
}

TEST(GameLevelBase, EnteringFromTheTutorialNeverRebuilds) {
  // The level asks for a rebuild, so only the blocking flag can account for the absence of a scan.
  Level l(true);
  // Set before the level's start of play, as leaving the tutorial does.
  GameLevelBase::blockRebuildOnStart(l.game) = true;
  l.game.Frame(kStep);
  EXPECT_EQ(l.Shown(), UIScreenType::Game);
  // Extra frames give a delayed scan time to show up in the log.
  for (int i = 0; i < 10; ++i) l.game.Frame(kStep);
  EXPECT_EQ(l.ScanLines(), 0);
}

}  // namespace
}  // namespace isle
