// Pause and the global time scale. A persistent single instance.
//
// Each frame the time scale becomes 0 while the explicit pause flag is set or any pausing
// object (a popup opened with pause) still exists, else 1; a scale set elsewhere therefore
// lasts at most until the manager's next frame.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Game.h"
#include "platform/data/Record.h"
#include "frame/base/PlayerAccount.h"

namespace isle {

class GameManager : public Component {
 public:
  PlayerAccount playerAccount;
  /// The explicit pause flag.
  bool isOnPause = false;
  /// Objects whose existence pauses the game.
  std::vector<Handle<GameObject>> pauseObjects;

  static GameManager* Instanse(const Game& game) { return game.Instance<GameManager>(); }

  void PauseGame(bool pause) { isOnPause = pause; }
  void AddPauseObject(GameObject& pauseObject) { pauseObjects.emplace_back(&pauseObject); }
  // Level flow hooks kept for level data; they do nothing.
  void StartLevel() {}
  void NextLevel() {}
  void RestartLevel() {}
  void LoadLevel(float a) {}

  void Awake() override;
  void Start() override;
  void Update() override;

  static void Describe(FieldList<GameManager>& f) { f.Add("isOnPause", &GameManager::isOnPause); }
};

}  // namespace isle
