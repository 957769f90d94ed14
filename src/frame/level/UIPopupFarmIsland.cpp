/*
 * Connects the popup's buttons to its callbacks on creation and disconnects them on destruction;
 * taking the offer notifies listeners and removes the popup.
 */
#include "frame/level/UIPopupFarmIsland.h"

#include <string>

#include "platform/core/Game.h"

namespace isle {

void UIPopupFarmIsland::Awake() {
  UIPopup::Awake();
  if (Button* b = buttonGetForAds.get()) b->onClick.Add([this] { OnGetForAdsClick(); });
  if (Button* b = buttonClose.get()) b->onClick.Add([this] { Close(); });
}

void UIPopupFarmIsland::SetStats(int seconds) {
  if (Text* t = textSeconds.get()) t->SetText("FOR " + std::to_string(seconds) + " SECONDS");
}

void UIPopupFarmIsland::OnGetForAdsClick() {
  // Listeners are told before the destruction, because OnDestroy clears the list.
  OnGetForAds.Invoke();
  game().Destroy(gameObject());
}

void UIPopupFarmIsland::OnDestroy() {
  // The click handlers capture `this`, so they must not outlast the popup.
  if (Button* b = buttonGetForAds.get()) b->onClick.Clear();
  if (Button* b = buttonClose.get()) b->onClick.Clear();
  OnGetForAds.Clear();
  UIPopup::OnDestroy();
}

}  // namespace isle
