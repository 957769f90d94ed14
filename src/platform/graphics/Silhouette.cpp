/*
 * Enabling lists the silhouette in the game's shared set, once even if repeated; disabling erases
 * it by address.
 */
#include "platform/graphics/Silhouette.h"

#include <algorithm>

#include "platform/core/Game.h"

namespace isle {

void Silhouette::OnEnable() {
  auto& list = game().Statics<SilhouetteSet>().items;
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Silhouette::OnDisable() { std::erase(game().Statics<SilhouetteSet>().items, this); }

}  // namespace isle
