/*
 * Picks the first active, enabled light or settings component in the order the game's search
 * returns them, and derives a light's direction from its transform.
 */
#include "platform/graphics/Lighting.h"

#include "platform/core/Game.h"

namespace isle {

Vec3 Light::direction() const { return transform().forward().Normalized(); }

Light* Light::Sun(const Game& game) {
  for (Light* l : game.FindObjectsOfType<Light>())
    if (l->isActiveAndEnabled()) return l;
  return nullptr;
}

RenderSettings* RenderSettings::Current(const Game& game) {
  for (RenderSettings* s : game.FindObjectsOfType<RenderSettings>())
    if (s->isActiveAndEnabled()) return s;
  return nullptr;
}

}  // namespace isle
