// A reusable list of camera commands that level data attaches to events (buttons, trigger
// actions, quests).
#pragma once

#include <vector>

#include "camera/CameraCommand.h"

namespace isle {

class Game;

struct CameraTrigger {
  std::vector<CameraCommand> commandsQueue;
  bool returnToPlayerAfter = true;
  bool clearCameraQueue = false;

  /// Queues the commands on the level's camera controller; with `returnToPlayerAfter` the
  /// camera then glides back to the player over 1.5 s with the default offset and rotation.
  void Use(Game& game) const;

  static void Describe(FieldList<CameraTrigger>& f) {
    f.Add("commandsQueue", &CameraTrigger::commandsQueue)
        .Add("returnToPlayerAfter", &CameraTrigger::returnToPlayerAfter)
        .Add("clearCameraQueue", &CameraTrigger::clearCameraQueue);
  }
};

}  // namespace isle
