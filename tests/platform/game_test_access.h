// The runtime's own tests reach the game's internal calls the way the runtime's classes do:
// `Game` names this class a friend. Only tests of src/platform include it.
#pragma once

#include <string>

#include "platform/core/Game.h"

namespace isle {

class GameTestAccess {
 public:
  /// A new object that is not yet part of the scene, as a scene load builds it.
  static GameObject& CreateStaged(Game& game, std::string name, Transform* parent = nullptr) {
    return game.CreateStaged(std::move(name), parent);
  }
  /// Brings a staged subtree into the scene and runs its creation steps.
  static void ActivateStaged(Game& game, GameObject& root) { game.ActivateStaged(root); }
};

}  // namespace isle
