/*
 * Feeds a stored command list to the camera controller, which plays it over the following frames.
 */
#include "camera/CameraTrigger.h"

#include "camera/CameraController.h"
#include "frame/base/TagManager.h"

namespace isle {

void CameraTrigger::Use(Game& game) const {
  CameraController* controller = CameraController::Instanse(game);
  if (!controller) {
    game.log().Warning("CameraTrigger : there is no camera controller in the level.");
    return;
  }
  // Clearing has to come first, or it would discard the commands added below.
  if (clearCameraQueue) controller->ClearCommandQueue();
  controller->AddCommand(commandsQueue);
  if (returnToPlayerAfter) {
    // The player is the object carrying the player tag.
    std::vector<GameObject*> players = game.FindGameObjectsWithTag(TagManager::TagPlayer);
    // With no tagged object the return command is still queued, carrying a null target.
    GameObject* player = players.empty() ? nullptr : players.front();
    controller->AddCommand(CameraCommand::CommandSetFollow(player, CameraController::DefaultOffset(game),
                                                           CameraController::DefaultRotation(game), 1.5f));
  }
}

}  // namespace isle
