/*
 * Runs a popup that offers a buff either free or for a rewarded ad. SetStats picks the visible
 * buttons and makes the first ad check; CheckIfAdIsReady, run from Update, then looks again about
 * once per second. Both paths report a loaded ad through SetAdReady, whose adIsReady flag ends the
 * polling. Clicks arrive through handlers added in Awake and removed in OnDestroy.
 */
#include "rewards/UIPopupBooster.h"

#include <cmath>
#include <string>

#include "monetization/AllAds.h"
#include "platform/core/Game.h"
#include "platform/core/GameObject.h"

namespace isle {

namespace {

void ShowBoosterButton(const Handle<Button>& button, bool shown) {
  if (Button* b = button.get()) b->gameObject().SetActive(shown);
}

void SetBoosterText(const Handle<Text>& text, std::string value) {
  if (Text* t = text.get()) t->SetText(std::move(value));
}

// A missing AllAds instance counts as no ad, so the popup keeps waiting instead of failing.
bool AdLoaded(Game& game) {
  const AllAds* ads = AllAds::instance(game);
  return ads && ads->RewardedReady();
}

}  // namespace

void UIPopupBooster::Awake() {
  UIPopup::Awake();
  // The handlers capture a handle, not a raw pointer, and test it on each click, so a click after
  // the popup is gone does nothing.
  Handle<UIPopupBooster> self(this);
  if (Button* b = buttonGetForAds.get())
    b->onClick.Add([self] {
      if (UIPopupBooster* p = self.get()) p->OnGetForAdsClick();
    });
  if (Button* b = buttonGetFree.get())
    b->onClick.Add([self] {
      if (UIPopupBooster* p = self.get()) p->OnGetFreeClick();
    });
  if (Button* b = buttonClose.get())
    b->onClick.Add([self] {
      if (UIPopupBooster* p = self.get()) p->Close();
    });
}

void UIPopupBooster::OnDestroy() {
  OnGetFree.Clear();
  OnGetForAds.Clear();
  for (const Handle<Button>* b : {&buttonGetFree, &buttonGetForAds, &buttonClose})
    if (Button* button = b->get()) button->onClick.Clear();
  UIPopup::OnDestroy();
}

void UIPopupBooster::SetStats(bool isFree, float seconds) {
  StartCheckIfAdIsReady();
  // lround takes halves away from zero: 12.5 is shown as 13, where the cast alone would give 12.
  SetBoosterText(textSeconds, "FOR " + std::to_string(static_cast<int>(std::lround(seconds))) + " SECONDS");
  ShowBoosterButton(buttonGetForAds, !isFree);
  ShowBoosterButton(buttonGetFree, isFree);
  ShowBoosterButton(buttonClose, !isFree);
}

void UIPopupBooster::SetAdReady() {
  if (Button* b = buttonGetForAds.get()) b->interactable = true;
  SetBoosterText(btnForAdsText, "GET");
  adIsReady = true;
  SetBoosterText(btnCloseText, "No, thanks");
}

void UIPopupBooster::StartCheckIfAdIsReady() {
  if (AdLoaded(game())) {
    SetAdReady();
    return;
  }
  if (Button* b = buttonGetForAds.get()) b->interactable = false;
  SetBoosterText(btnForAdsText, "Loading ad: " + std::to_string(maxWaitSeconds));
  SetBoosterText(btnCloseText, "Try later");
}

void UIPopupBooster::CheckIfAdIsReady() {
  if (adIsReady) return;
  timer += game().time().unscaledDeltaTime;
  // A hair under a second counts: sixty frames of 1/60 s add up to just below 1 in floats.
  if (timer < 1 - 1e-4f) return;
  // Resetting to zero drops the excess, so one long frame is one step: after 2.5 s the countdown
  // falls by 1, not 2.
  timer = 0;
  waitSeconds += 1;
  if (AdLoaded(game())) {
    SetAdReady();
    return;
  }
  if (Button* b = buttonGetForAds.get()) b->interactable = false;
  // With maxWaitSeconds at 10, the first step shows 9, the tenth 0, and the eleventh gives -1 and
  // the retry text. Polling continues past that point, so a late ad still enables the button.
  const int left = maxWaitSeconds - waitSeconds;
  SetBoosterText(btnForAdsText, left >= 0 ? "Loading ad: " + std::to_string(left) : std::string("Please try later"));
  SetBoosterText(btnCloseText, "Try later");
}

void UIPopupBooster::OnGetForAdsClick() {
  // Subscribers run before the destroy request, while the popup and its callback lists are still
  // intact.
  OnGetForAds.Invoke();
  game().Destroy(gameObject());
}

void UIPopupBooster::OnGetFreeClick() {
  OnGetFree.Invoke();
  game().Destroy(gameObject());
}

}  // namespace isle
