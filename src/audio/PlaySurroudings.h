// A zone whose ambience loop replaces the level's current one when the player walks in (the
// one that will be playing once the cross-fades under way have ended).
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/data/Record.h"

namespace isle {

class PlaySurroudings : public Component {
 public:
  std::string _nextSound;

  static void Describe(FieldList<PlaySurroudings>& f) { f.Add("_nextSound", &PlaySurroudings::_nextSound); }

  /// Puts the zone on `TagManager::LayerPlayerZone`, which touches only the player's layer.
  void Awake() override;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace isle
