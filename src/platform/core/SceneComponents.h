// The components of one type in the current scene, kept in the order a scene walk finds them
// (`Game::FindObjectsOfType`), for code that looks at them every frame. The list is walked
// again only when the game's kind stamp of T moved (a T was added or destroyed, or an object
// holding one came, went or moved in the hierarchy), so while other objects come and go
// reading it costs nothing. It holds inactive objects too; `Active` tells which ones a walk without inactive
// objects would have found, so both kinds of scan come from the one list in the same order.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/core/Game.h"
#include "platform/core/GameObject.h"

namespace isle {

template <class T>
class SceneComponents {
 public:
  explicit SceneComponents(Game& game) : game_(game) {}

  /// Every living T in the scene, inactive ones included, in scene-walk order. The pointers
  /// stay valid until the next call (a destroy changes the hierarchy version first).
  const std::vector<T*>& All() {
    uint64_t version = game_.KindVersion<T>();
    if (version != version_) {
      items_ = game_.FindObjectsOfType<T>(true);
      version_ = version;
    }
    return items_;
  }

  /// The kind stamp the list was last walked at (changes when the list may have).
  uint64_t version() const { return version_; }

  /// True when a scan without inactive objects finds `item`: its object is active in the
  /// hierarchy (which covers every ancestor). Scene objects only: templates are never in it.
  static bool Active(const T* item) { return item->gameObject().activeInHierarchy(); }

 private:
  Game& game_;
  uint64_t version_ = std::numeric_limits<uint64_t>::max();
  std::vector<T*> items_;
};

}  // namespace isle
