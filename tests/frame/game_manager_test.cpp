/*
 * Checks that pausing is worked out afresh at the manager's update from two sources, a list of
 * live objects and an explicit flag, and that manager components survive a scene change as single
 * instances. Time scale assertions therefore follow a frame, since a request alone does not change
 * the scale.
 */
#include <gtest/gtest.h>

#include "frame/base/GameManager.h"
#include "frame/base/GameSettings.h"
#include "game_registration.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"

namespace isle {
namespace {

constexpr double kStep = 1.0 / 60.0;

TEST(GameManager, PausingObjectsHoldTheTimeScaleAtZeroUntilTheLastIsGone) {
  Game game;
  GameManager& gm = game.CreateObject("GameManager").AddComponent<GameManager>();
  game.Frame(kStep);
  EXPECT_EQ(game.time().timeScale, 1);
  GameObject& popupA = game.CreateObject("PopupA");
  GameObject& popupB = game.CreateObject("PopupB");
  gm.AddPauseObject(popupA);
  gm.AddPauseObject(popupB);
  game.Frame(kStep);
  EXPECT_EQ(game.time().timeScale, 0) << "set at the manager's next update";
  game.Destroy(popupA);
  game.Frame(kStep);
  EXPECT_EQ(game.time().timeScale, 0) << "another pausing popup is alive";
  game.Destroy(popupB);
  // Raised before the frame that drops the last popup, so the pause passes from the list to the
  // flag without a running frame between.
  gm.PauseGame(true);
  game.Frame(kStep);
  EXPECT_EQ(game.time().timeScale, 0) << "the explicit flag still pauses";
  EXPECT_TRUE(gm.pauseObjects.empty()) << "destroyed entries are dropped";
  gm.PauseGame(false);
  game.SetTimeScale(0.5f);
  game.Frame(kStep);
  EXPECT_EQ(game.time().timeScale, 1) << "a scale set elsewhere lasts until the next update";
}

TEST(GameManager, PersistentManagersKeepTheirFirstInstanceAcrossScenes) {
  Game game;
  game.log().SetQuiet(true);
  RegisterGameTypes(game.types());
  // The same text is loaded twice under different scene names, so the second load brings in a
  // duplicate of each manager.
  const char* scene = R"({"objects": [{"name": "Managers", "components": [
      {"type": "GameManager"}, {"type": "GameSettings", "fields": {"AIDistanceThreshold": 0.3}}]}]})";
  ASSERT_TRUE(game.scenes().LoadFromText("A", scene, "A.json"));
  GameManager* first = GameManager::Instanse(game);
  GameSettings* settings = GameSettings::Instanse(game);
  // Fatal, because settings is dereferenced on the next line.
  ASSERT_TRUE(first && settings);
  EXPECT_FLOAT_EQ(settings->AIDistanceThreshold, 0.3f);
  game.Frame(kStep);
  ASSERT_TRUE(game.scenes().LoadFromText("B", scene, "B.json"));
  // Lets the duplicates' destruction finish before the objects are counted.
  game.Frame(kStep);
  EXPECT_EQ(GameManager::Instanse(game), first);
  EXPECT_EQ(GameSettings::Instanse(game), settings);
  EXPECT_EQ(game.FindObjectsOfType<GameManager>().size(), 1u) << "the second copy destroyed itself";
}

}  // namespace
}  // namespace isle
