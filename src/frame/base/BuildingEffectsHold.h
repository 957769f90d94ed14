// Building completion effects are held back while the level is set up, so buildings restored
// from the save do not celebrate. The level holds them from its registration until its set-up
// ends; a level that is gone holds nothing. Buildings ask here instead of asking the level.
#pragma once

#include "platform/core/Game.h"
#include "platform/core/Handle.h"

namespace isle {

struct BuildingEffectsHold {
  /// The level holding the effects back; empty (or destroyed) when they may play.
  Handle<Object> holder;

  /// `level` holds the effects back from now on.
  static void Hold(Game& game, Object& level) { game.Statics<BuildingEffectsHold>().holder = Handle<Object>(&level); }
  /// `level` lets the effects play; a level that is not the holder changes nothing.
  static void Release(Game& game, const Object& level) {
    Handle<Object>& holder = game.Statics<BuildingEffectsHold>().holder;
    if (holder.get() == &level) holder.reset();
  }
  /// Whether construction-complete and upgrade-complete effects may play.
  static bool EffectsAllowed(Game& game) { return !game.Statics<BuildingEffectsHold>().holder; }
};

}  // namespace isle
