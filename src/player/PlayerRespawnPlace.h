// A marked place in the level where the player could respawn. Level data only: nothing in the
// game reads it or sets `activated`; the player always returns to its start position.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/References.h"
#include "platform/core/Transform.h"
#include "platform/data/Record.h"

namespace isle {

class PlayerRespawnPlace : public Component {
 public:
  Handle<GameObject> respawnPosition;
  bool activated = false;

  /// World position of `respawnPosition`; this object's own when it is empty.
  Vec3 RespawnPosition() const {
    const GameObject* target = respawnPosition.get();
    return target ? target->transform().position() : transform().position();
  }

  static void Describe(FieldList<PlayerRespawnPlace>& f) {
    f.Add("respawnPosition", &PlayerRespawnPlace::respawnPosition).Add("activated", &PlayerRespawnPlace::activated);
  }
};

}  // namespace isle
