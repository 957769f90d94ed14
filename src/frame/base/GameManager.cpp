/*
 * Derives the global time scale each frame from the pause flag and the list of pausing objects.
 */
#include "frame/base/GameManager.h"

#include <algorithm>

namespace isle {

void GameManager::Awake() {
  game().RegisterInstance(*this);
  game().DontDestroyOnLoad(gameObject());
}

void GameManager::Start() { playerAccount = PlayerAccount::NewAccount(); }

void GameManager::Update() {
  // Handles of destroyed objects test false; left in, they would keep the list non-empty and time
  // stopped.
  pauseObjects.erase(std::remove_if(pauseObjects.begin(), pauseObjects.end(),
                                    [](const Handle<GameObject>& h) { return !h; }),
                     pauseObjects.end());
  game().SetTimeScale(isOnPause || !pauseObjects.empty() ? 0.0f : 1.0f);
}

}  // namespace isle
