/*
 * Rewrites a layer's collision setting against every layer, replacing pairs set earlier.
 */
#include "frame/base/LayerRules.h"

#include "platform/physics/PhysicsSystem.h"

namespace isle {

void KeepLayerTouchingOnly(Game& game, int layer, int onlyLayer) {
  for (int other = 0; other < PhysicsWorld::kLayerCount; ++other)
    Physics::SetLayerCollision(game, layer, other, other == onlyLayer);
}

}  // namespace isle
