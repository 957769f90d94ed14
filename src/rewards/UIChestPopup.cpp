/*
 * Turns button clicks into the OnGetFree and OnGetForAds events that the chest's owner listens to,
 * then destroys itself. Awake wires the buttons, SetStats picks which are shown, and OnDestroy
 * drops the listeners.
 */
#include "rewards/UIChestPopup.h"

#include "monetization/AllAds.h"
#include "platform/core/Game.h"
#include "platform/core/GameObject.h"

namespace isle {

namespace {

void ShowChestButton(const Handle<Button>& button, bool shown) {
  if (Button* b = button.get()) b->gameObject().SetActive(shown);
}

}  // namespace

void UIChestPopup::Awake() {
  UIPopup::Awake();
  Handle<UIChestPopup> self(this);
  if (Button* b = buttonGetFree.get())
    b->onClick.Add([self] {
      if (UIChestPopup* p = self.get()) p->OnGetFreeClick();
    });
  if (Button* b = buttonGetForAds.get())
    b->onClick.Add([self] {
      if (UIChestPopup* p = self.get()) p->OnGetForAdsClick();
    });
  if (Button* b = buttonClose.get())
    b->onClick.Add([self] {
      if (UIChestPopup* p = self.get()) p->Close();
    });
}

// Checked every frame because an ad can become ready, or stop being so, while the popup is open.
void UIChestPopup::Update() {
  UIPopup::Update();
  if (Button* ads = buttonGetForAds.get()) {
    const AllAds* front = AllAds::instance(game());
    ads->interactable = front && front->RewardedReady();
  }
}

void UIChestPopup::OnDestroy() {
  OnGetFree.Clear();
  OnGetForAds.Clear();
  for (const Handle<Button>* b : {&buttonGetFree, &buttonGetForAds, &buttonClose})
    if (Button* button = b->get()) button->onClick.Clear();
  UIPopup::OnDestroy();
}

// A free chest shows only the free button, with no close button; a paid one shows the ad and close
// buttons.
void UIChestPopup::SetStats(const std::vector<ResourceBase>& resources, bool isFree) {
  ShowChestButton(buttonGetForAds, !isFree);
  ShowChestButton(buttonGetFree, isFree);
  ShowChestButton(buttonClose, !isFree);
  if (UIResourcesTab* tab = resourcesTab.get()) tab->SetResources(resources);
}

void UIChestPopup::OnGetFreeClick() {
  OnGetFree.Invoke();
  game().Destroy(gameObject());
}

// The event goes first, since OnDestroy clears its listeners. The popup goes even when no ad was
// ready; the pack then stays active and can be opened again.
void UIChestPopup::OnGetForAdsClick() {
  OnGetForAds.Invoke();
  game().Destroy(gameObject());
}

}  // namespace isle
