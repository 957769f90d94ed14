/*
 * Runs the rating prompt from its single showing to the store page: a stored key guards the
 * showing, the two buttons lead to the closing paths, and each step is reported to analytics.
 */
#include "monetization/RateUs.h"

#include "monetization/AllAnalytics.h"
#include "platform/core/GameObject.h"
#include "platform/services/UrlOpener.h"
#include "platform/store/PreferenceStore.h"

namespace isle {

namespace {

void ReportRateUs(Game& game, const std::string& result) {
  if (AllAnalytics* analytics = AllAnalytics::instance(game)) analytics->SendRateUs(result);
}

}  // namespace

void RateUs::Awake() {
  if (!game().RegisterInstance(*this)) return;
  // The click handlers hold a handle instead of a raw pointer and check it on each click.
  Handle<RateUs> self(this);
  if (Button* b = buttonClose.get())
    b->onClick.Add([self] {
      if (RateUs* r = self.get()) r->CloseRateUs();
    });
  if (Button* b = buttonRate.get())
    b->onClick.Add([self] {
      if (RateUs* r = self.get()) r->GoToRateUs();
    });
}

void RateUs::OnDestroy() {
  // Clear empties the button's whole click list, including handlers added elsewhere.
  if (Button* b = buttonClose.get()) b->onClick.Clear();
  if (Button* b = buttonRate.get()) b->onClick.Clear();
}

void RateUs::ShowRateUs() {
  if (game().prefs().GetInt(kKey, 0) != 0) return;
  // The key is stored before the popup is looked up, so a missing popup still uses up the one
  // showing.
  game().prefs().SetInt(kKey, 1);
  if (GameObject* popup = rateUsPopup.get()) popup->SetActive(true);
  game().SetTimeScale(0);
  ReportRateUs(game(), "shown");
}

void RateUs::CloseRateUs() {
  ReportRateUs(game(), "closed");
  if (GameObject* popup = rateUsPopup.get()) popup->SetActive(false);
  game().SetTimeScale(1);
}

void RateUs::GoToRateUs() {
  ReportRateUs(game(), "went_to_rate");
  // Closing also sends its own report, so this path yields "went_to_rate" followed by "closed",
  // and time runs again before the store page opens.
  CloseRateUs();
  if (!UrlService::Of(game()).Open(storeUrl)) game().log().Warning(name() + " : the store page could not be opened.");
}

}  // namespace isle
