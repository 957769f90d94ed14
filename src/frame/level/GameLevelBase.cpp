/*
 * Brings the level into play by one of two routes. Awake takes the hold on building effects; Start
 * then either shows the level at once or starts Rebuild, which scans the navigation graph step by
 * step across frames. Both routes end in EnableBuildingEffects, which releases the hold.
 */
#include "frame/level/GameLevelBase.h"

#include <cmath>

#include "frame/base/BuildingEffectsHold.h"
#include "frame/base/DynamicCollider.h"
#include "monetization/AllAnalytics.h"
#include "player/Player.h"
#include "ui/UIController.h"

namespace isle {

void GameLevelBase::Awake() {
  // The hold is taken only if this object is accepted as the registered instance.
  if (game().RegisterInstance(*this)) BuildingEffectsHold::Hold(game(), *this);
  pathfinder = Handle<NavigationGraph>(GetComponent<NavigationGraph>());
}

void GameLevelBase::Start() {
  if (rebuildOnStart && !blockRebuildOnStart(game())) {
    RebuildNavigationMesh();
    // Rebuild shows the game screen and enables the effects itself once its scan is over, so the
    // direct route must not run too.
    return;
  }
  ShowLevel();
  StartSequence(EnableEffectsAfter(0.5));
}

void GameLevelBase::ShowLevel() {
  if (UIController* ui = UIController::Instanse(game())) ui->ShowScreen(UIScreenType::Game);
  if (Player* player = Player::Instanse(game())) player->ReturnToStartPosition();
  if (DynamicColliderQueue* queue = DynamicColliderQueue::Instanse(game())) queue->Activate();
}

Sequence GameLevelBase::EnableEffectsAfter(double seconds) {
  co_await WaitSeconds(seconds);
  EnableBuildingEffects();
}

void GameLevelBase::EnableBuildingEffects() {
  showCompleteEffect = true;
  BuildingEffectsHold::Release(game(), *this);
}

void GameLevelBase::RebuildNavigationMesh() {
  if (rebuildNextFrame) return;
  rebuildNextFrame = true;
  StartSequence(Rebuild());
  if (UIController* ui = UIController::Instanse(game())) {
    ui->ShowScreen(UIScreenType::LoadScene);
    ui->ShowScreenOnTop(false);
    ui->SetLoadSceneProgress(1);
  }
}

Sequence GameLevelBase::Rebuild() {
  // Gives the loading screen a frame to appear before the first scan step.
  co_await WaitFrames(1);
  rebuildNextFrame = false;
  if (AllAnalytics* a = AllAnalytics::instance(game())) a->SendScanStarted();
  if (NavigationGraph* graph = pathfinder.get()) {
    graph->BeginScan();
    for (;;) {
      NavScanStep step = graph->ScanStep();
      if (UIController* ui = UIController::Instanse(game())) ui->SetLoadSceneProgress(step.fraction);
      // The fraction is rounded to a whole percentage, so 0.456 is logged as 46%.
      game().log().Info("Scanning... " + step.description + " - " +
                        std::to_string(std::lround(step.fraction * 100)) + "%");
      co_await WaitFrames(1);
      // Tested after the wait, so the final progress stays up for one frame before the game screen
      // replaces it.
      if (step.done) break;
    }
  } else {
    game().log().Warning(name() + " : has no navigation graph to scan.");
  }
  if (AllAnalytics* a = AllAnalytics::instance(game())) a->SendScanCompleted();
  if (DynamicColliderQueue* queue = DynamicColliderQueue::Instanse(game())) queue->Activate();
  if (UIController* ui = UIController::Instanse(game())) {
    ui->ShowScreen(UIScreenType::Game);
    ui->ShowScreenOnTop(true);
  }
  if (Player* player = Player::Instanse(game())) player->ReturnToStartPosition();
  EnableBuildingEffects();
}

}  // namespace isle
