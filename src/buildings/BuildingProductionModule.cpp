/*
 * Fills a store with batches on a timer and empties it either as dropped pickables, in Use(), or
 * as a returned list, in GatherResourcesWithoutAnimation(). Update() compares the stock with a
 * limit that BuffedCapacity() works out from `capacity` and a saved multiplier. Both ways of
 * emptying also reset the progress bar.
 */
#include "buildings/BuildingProductionModule.h"

#include <algorithm>
#include <cmath>

#include "buildings/PickableDrop.h"
#include "platform/core/Game.h"
#include "resources/PickableItemBase.h"
#include "resources/ResourceObjectBase.h"
#include "resources/ResourceObjectModules.h"
#include "resources/ResourcesManager.h"
#include "ui/UIResourcesTab.h"
#include "units/GameHealthbar.h"

namespace isle {

namespace {
/// The stored stock-limit multiplier; 1 (no bonus) until the card system writes one.
constexpr const char* kCapacityBuffKey = "capacityBuff";
constexpr float kCapacityBuffUnset = 1.0f;
/// The valid multipliers: a bonus never shrinks the limit (below 1, down to 0, production would
/// slow or stop for good), and beyond the maximum the limit of a large store would overflow.
constexpr float kCapacityBuffMin = 1.0f;
constexpr float kCapacityBuffMax = 100.0f;
}  // namespace

// Relies on the default floating-point rounding mode: 2.5 gives 2 and 3.5 gives 4. The rounded
// value must fit an int.
int RoundHalfToEven(double value) { return static_cast<int>(std::nearbyint(value)); }

void BuildingProductionModule::Awake() {
  if (!statusBarModule) statusBarModule = Handle<ResourceObjectStatusBarModule>(GetComponent<ResourceObjectStatusBarModule>());
}

int BuildingProductionModule::BuffedCapacity() {
  float buff = game().prefs().GetFloat(kCapacityBuffKey, kCapacityBuffUnset);
  // A stored factor outside its range (or not a number): the nearest valid one, reported once.
  if (!(buff >= kCapacityBuffMin && buff <= kCapacityBuffMax)) {
    // NaN fails both comparisons and so lands here, but clamp cannot order it, hence its own case.
    // A stored 0.5 becomes 1 and 250 becomes 100.
    const float valid = std::isnan(buff) ? kCapacityBuffUnset : std::clamp(buff, kCapacityBuffMin, kCapacityBuffMax);
    if (!capacityBuffReported_)
      game().log().Warning(name() + " : the stored \"" + kCapacityBuffKey + "\" " + std::to_string(buff) +
                           " is outside " + std::to_string(kCapacityBuffMin) + ".." + std::to_string(kCapacityBuffMax) + "; using " + std::to_string(valid));
    capacityBuffReported_ = true;
    buff = valid;
  }
  // For example, 1.5 × 15 = 22.5 gives a limit of 22, while 1.5 × 25 = 37.5 gives 38.
  return RoundHalfToEven(static_cast<double>(buff) * capacity);
}

void BuildingProductionModule::Update() {
  // An inactive module keeps its cooldown where it stood and resumes from there.
  if (!IsActive()) return;
  cooldownCurrent -= game().time().deltaTime;
  if (cooldownCurrent > 0) return;
  // Restarted in full, without carrying over the overshoot, and also when the store is full; after
  // emptying, the next batch waits for the running cooldown.
  cooldownCurrent = cooldownDefault;
  const int stock = resourcesStored.TotalAmount();
  const int limit = BuffedCapacity();
  // Tested before a whole batch is added, so the stock may end above the limit: at 49 of 50, a
  // batch of 5 gives 54, and production then pauses.
  if (stock >= limit) return;
  for (const ResourceBase& batch : resourcesProduction.Resources()) resourcesStored.AddAmount(batch);
  UpdateProgressBar(limit > 0 ? static_cast<float>(stock) / static_cast<float>(limit) : 0.0f);
  if (UIResourcesTab* tab = resourceTab.get()) tab->SetResources(resourcesStored.Resources());
}

void BuildingProductionModule::Use() {
  if (!IsActive()) return;
  for (ResourceBase& entry : resourcesStored.Resources()) {
    // DropItem() takes a mutable reference, so it works on a copy and the stored list stays
    // unchanged during the loop.
    ResourceBase dropped = entry;
    if (ResourceObjectStatusBarModule* texts = statusBarModule.get()) texts->ShowText(dropped, transform().position());
    // A stock of 45 gives 45 / 20 + 1 = 3 per stack; adding 1 keeps the size above zero for
    // amounts under 20.
    DropItem(dropped, dropped.amount / 20 + 1);
  }
  UpdateProgressBar(0);
  resourcesStored.Clear();
}

void BuildingProductionModule::DropItem(ResourceBase& resource, int maxAmountPerStack) {
  DropPickables(game(), name(), resource, maxAmountPerStack, transform().position(), 1);
}

std::vector<ResourceBase> BuildingProductionModule::GatherResourcesWithoutAnimation() {
  // Copied before Clear(), which would otherwise leave nothing to return.
  std::vector<ResourceBase> gathered = resourcesStored.Resources();
  UpdateProgressBar(0);
  resourcesStored.Clear();
  return gathered;
}

ResourceBase BuildingProductionModule::GetStoredResourceMain() {
  std::vector<ResourceBase>& production = resourcesProduction.Resources();
  std::vector<ResourceBase>& stored = resourcesStored.Resources();
  // The kind comes from the production list, so an empty store still names its product, with
  // amount 0. Without any production the kind is Nothing.
  ResourceType kind = production.empty() ? ResourceType::Nothing : production.front().name;
  return ResourceBase(kind, stored.empty() ? 0 : stored.front().amount);
}

void BuildingProductionModule::SetStats(const std::vector<ResourceBase>& production, int newCapacity) {
  // `production` must not refer to this module's own list, which is emptied before it is read. The
  // stored stock and the running cooldown are left as they are.
  resourcesProduction.Clear();
  for (const ResourceBase& r : production) resourcesProduction.AddAmount(r);
  capacity = newCapacity;
}

void BuildingProductionModule::UpdateProgressBar(float value) {
  if (GameHealthbar* bar = progressBar.get()) bar->SetHealth(value);
}

}  // namespace isle
