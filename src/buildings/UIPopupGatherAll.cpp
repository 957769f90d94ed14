/*
 * Mirrors the stocks of a list of factories into a fixed row of slots. SetStats takes the list and
 * resets what each slot is remembered to show; Update compares the stocks with that memory and
 * writes only the differences. SetStats has to run before the first Update, because it sizes the
 * two lists that Update indexes by slot.
 */
#include "buildings/UIPopupGatherAll.h"

#include <algorithm>

#include "buildings/BuildingProductionModule.h"
#include "platform/core/Game.h"

namespace isle {

void UIPopupGatherAll::Awake() {
  UIPopup::Awake();
  if (Button* b = buttonGatherAll.get()) b->onClick.Add([this] { OnGatherAllClick(); });
  if (Button* b = buttonClose.get()) b->onClick.Add([this] { Close(); });
}

void UIPopupGatherAll::SetStats(const std::vector<Handle<BuildingProductionModule>>& factories) {
  productionBuildings = factories;
  const bool any = std::any_of(productionBuildings.begin(), productionBuildings.end(),
                               [](const Handle<BuildingProductionModule>& f) { return static_cast<bool>(f); });
  if (Button* b = buttonGatherAll.get()) b->interactable = any;
  // The amount -1 means nothing written yet: a stock of 0 still differs from it, so the first
  // Update writes it.
  shown_.assign(resourceItems.size(), ResourceBase(ResourceType::Nothing, -1));
  // Slots start out counted as visible, so Update hides the surplus: with 5 slots and 3 factories,
  // slots 3 and 4 are hidden.
  slotShown_.assign(resourceItems.size(), true);
  Update();
}

void UIPopupGatherAll::Update() {
  // One slot per factory still standing, in list order; the slot list and the remembered
  // values were sized by SetStats, so a frame allocates nothing.
  size_t slot = 0;
  for (const Handle<BuildingProductionModule>& handle : productionBuildings) {
    if (slot >= resourceItems.size()) break;
    BuildingProductionModule* factory = handle.get();
    if (!factory) continue;
    const ResourceBase stock = factory->GetStoredResourceMain();
    if (UIResourceItem* item = resourceItems[slot].get()) {
      if (!slotShown_[slot]) {
        item->Show();
        slotShown_[slot] = true;
      }
      if (shown_[slot].name != stock.name || shown_[slot].amount != stock.amount) {
        item->SetValue(stock);
        shown_[slot] = stock;
      }
    }
    // Also advances past an unset slot item, while a factory that is gone uses no slot and those
    // after it move up.
    ++slot;
  }
  for (; slot < resourceItems.size(); ++slot) {
    if (!slotShown_[slot]) continue;
    if (UIResourceItem* item = resourceItems[slot].get()) item->Hide();
    slotShown_[slot] = false;
  }
}

void UIPopupGatherAll::OnGatherAllClick() {
  OnGatherAll.Invoke();
  game().Destroy(gameObject());
}

void UIPopupGatherAll::OnDestroy() {
  if (Button* b = buttonGatherAll.get()) b->onClick.Clear();
  if (Button* b = buttonClose.get()) b->onClick.Clear();
  OnGatherAll.Clear();
  UIPopup::OnDestroy();
}

}  // namespace isle
