// What the autoplay bot reads off the screen and the counters, shared by its files: where a
// button is, and whether the counters cover a price.
#pragma once

#include <vector>

#include "platform/math/Vector.h"
#include "resources/ResourceBase.h"

namespace isle {

class BuildingBase;
class Button;
class InventoryModule;

/// The centre of a shown button on the screen, as the eye finds it; false when it is hidden,
/// disabled, has no area or lies under something else (a window, another popup) there.
bool ScreenCentre(Button* button, Vec2& centre);
/// Whether the inventory holds every amount of `cost`.
bool Affordable(InventoryModule& inventory, const std::vector<ResourceBase>& cost);
/// Whether `site` (none: false) still asks for more of any kind in `kinds` that has an amount
/// there than the inventory holds.
bool SiteLacksAny(BuildingBase* site, InventoryModule& inventory, const std::vector<ResourceBase>& kinds);

}  // namespace isle
