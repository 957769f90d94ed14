/*
 * Waits out the given seconds in a sequence, then destroys the component's own object.
 */
#include "frame/level/SelfRemovingObjects.h"

#include "platform/core/Game.h"
#include "platform/core/GameObject.h"

namespace isle {

Sequence DestroyAfterStart::DestroyAfter(double seconds) {
  co_await WaitSeconds(seconds);
  game().Destroy(gameObject());
}

}  // namespace isle
