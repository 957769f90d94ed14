/*
 * Stateless checks the bot makes before it taps or walks: one hit-tests a button through the UI
 * system, the others compare price lists with the inventory entry by entry, changing nothing.
 */
#include "app/AutoplayBotSight.h"

#include "buildings/BuildingBase.h"
#include "buildings/BuildingZone.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "resources/InventoryModule.h"

namespace isle {

bool ScreenCentre(Button* button, Vec2& centre) {
  if (!button || !button->isActiveAndEnabled()) return false;
  RectTransform* rt = button->GetComponent<RectTransform>();
  if (!rt) return false;
  Rect r = rt->worldRect();
  if (r.width <= 0 || r.height <= 0) return false;
  // Written before the hit test, so centre can change even when the result is false; use it only
  // after true.
  centre = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  // A button under a window or another popup is not there for the eye, nor for a finger.
  return UISystem::Of(button->game()).ButtonAt(centre) == button;
}

bool Affordable(InventoryModule& inventory, const std::vector<ResourceBase>& cost) {
  // An empty cost passes, as no entry can fail.
  for (const ResourceBase& r : cost)
    if (inventory.GetAmount(r.name) < r.amount) return false;
  return true;
}

bool SiteLacksAny(BuildingBase* site, InventoryModule& inventory, const std::vector<ResourceBase>& kinds) {
  BuildingZone* zone = site ? site->buildingZone.get() : nullptr;
  if (!zone) return false;
  // With 10 asked and 7 held, a kind with amount 3 counts and one with amount 0 does not.
  for (const ResourceBase& asked : zone->ResourceRequirements())
    for (const ResourceBase& kind : kinds)
      if (kind.name == asked.name && kind.amount > 0 && inventory.GetAmount(asked.name) < asked.amount) return true;
  return false;
}

}  // namespace isle
