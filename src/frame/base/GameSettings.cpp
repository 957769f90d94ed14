#include "frame/base/GameSettings.h"

namespace isle {

void GameSettings::Awake() {
  game().RegisterInstance(*this);
  // Persistent also when it has just scheduled its own destruction as a duplicate.
  game().DontDestroyOnLoad(gameObject());
}

}  // namespace isle
