/*
 * Shows a well's offer and follows its timer until the player takes the reward or closes the
 * popup. SetStats chooses the visible parts and stores the timer, which Update then polls for the
 * countdown and readiness. A take button raises its callback and destroys the popup, and OnDestroy
 * drops the listeners.
 */
#include "frame/level/UIWishingWellPopup.h"

#include "frame/level/TimeManager.h"
#include "platform/core/Game.h"

namespace isle {

namespace {

// Accepts null, so parts left unassigned in the popup are skipped.
void SetShownIf(Component* part, bool shown) {
  if (part) part->gameObject().SetActive(shown);
}

}  // namespace

void UIWishingWellPopup::Awake() {
  UIPopup::Awake();
  if (Button* b = buttonGetFree.get()) b->onClick.Add([this] { OnGetFreeClick(); });
  if (Button* b = buttonGetForAds.get()) b->onClick.Add([this] { OnGetForAdsClick(); });
  if (Button* b = buttonClose.get()) b->onClick.Add([this] { Close(); });
}

void UIWishingWellPopup::SetTakeClickable(bool clickable) {
  if (Button* b = buttonGetFree.get()) b->interactable = clickable;
  if (Button* b = buttonGetForAds.get()) b->interactable = clickable;
}

void UIWishingWellPopup::SetStats(const std::vector<ResourceBase>& resources, bool isFree, bool isSecret, bool isReady,
                                  const TimeWatcher* timer) {
  SetShownIf(buttonGetForAds.get(), !isFree);
  SetShownIf(buttonGetFree.get(), isFree);
  SetShownIf(buttonClose.get(), !(isFree && isReady));
  if (!isSecret)
    if (UIResourcesTab* tab = resourcesTab.get()) tab->SetResources(resources);
  SetShownIf(resourcesTab.get(), !isSecret);
  SetShownIf(imageQuestion.get(), isSecret);
  SetTakeClickable(isReady);
  // Kept as a plain pointer and read on every Update, so the timer must outlive the popup or be
  // replaced by another SetStats call.
  timer_ = timer;
  // No countdown value is below 0, so -1 forces the direct Update call to write the text at once,
  // even for a new timer at the same second.
  shownSeconds_ = -1;
  Update();
}

void UIWishingWellPopup::Update() {
  if (!timer_) return;
  const long seconds = timer_->secondsLeft > 0 ? static_cast<long>(timer_->secondsLeft) : 0;
  if (seconds != shownSeconds_) {
    shownSeconds_ = seconds;
    if (Text* t = textTimer.get()) t->SetText(timer_->TimeLeftString());
  }
  // Only ever enables the buttons; an offer that was ready from the start stays clickable whatever
  // the timer says.
  if (timer_->IsReady()) SetTakeClickable(true);
}

void UIWishingWellPopup::OnGetFreeClick() {
  OnGetFree.Invoke();
  game().Destroy(gameObject());
}

void UIWishingWellPopup::OnGetForAdsClick() {
  // Raised before Destroy, while the listeners are still registered.
  OnGetForAds.Invoke();
  game().Destroy(gameObject());
}

void UIWishingWellPopup::OnDestroy() {
  for (const Handle<Button>* button : {&buttonGetFree, &buttonGetForAds, &buttonClose})
    if (Button* b = button->get()) b->onClick.Clear();
  OnGetFree.Clear();
  OnGetForAds.Clear();
  UIPopup::OnDestroy();
}

}  // namespace isle
