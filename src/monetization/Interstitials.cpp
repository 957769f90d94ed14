/*
 * Keeps an interstitial loaded by reacting to the ad service's callbacks. Start connects the
 * handlers before the first load, so that its outcome is heard. From then on the handlers drive
 * the cycle: a failed load schedules another after a growing delay, while a failed display or a
 * closed ad loads the next one at once. Reports go to analytics with the placement last stored in
 * the ads front.
 */
#include "monetization/Interstitials.h"

#include <algorithm>
#include <cmath>

#include "monetization/AllAds.h"
#include "monetization/AllAnalytics.h"
#include "platform/core/Game.h"
#include "platform/services/AdsService.h"

namespace isle {

// The attempt count is clamped to 0 through 6 before the power is taken: 3 gives 8 seconds, 6 and
// 9 both give 64, and 0 or less gives 1.
float AdRetryDelay(int retryAttempt) {
  return std::pow(2.0f, static_cast<float>(std::min(6, std::max(0, retryAttempt))));
}

void Interstitials::Awake() { adUnitId = AdsSystem::Of(game()).settings().interstitialAdUnitId; }

void Interstitials::Start() {
  AdCallbacks& c = AdsSystem::Of(game()).interstitial;
  ids_[0] = c.loaded.Add([this](const AdInfo& i) { OnInterstitialLoaded(i); });
  ids_[1] = c.loadFailed.Add([this](const AdInfo& i, const AdError& e) { OnInterstitialLoadFailed(i, e); });
  ids_[2] = c.displayed.Add([this](const AdInfo& i) { OnInterstitialDisplayed(i); });
  ids_[3] = c.displayFailed.Add([this](const AdInfo& i, const AdError& e) { OnInterstitialDisplayFailed(i, e); });
  ids_[4] = c.clicked.Add([this](const AdInfo& i) { OnInterstitialClicked(i); });
  ids_[5] = c.hidden.Add([this](const AdInfo& i) { OnInterstitialHidden(i); });
  LoadInterstitial();
}

// The callbacks capture this object, so they have to leave the lists before it goes. Each index in
// ids_ must match the list it was filled from in Start.
void Interstitials::OnDestroy() {
  AdCallbacks& c = AdsSystem::Of(game()).interstitial;
  c.loaded.Remove(ids_[0]);
  c.loadFailed.Remove(ids_[1]);
  c.displayed.Remove(ids_[2]);
  c.displayFailed.Remove(ids_[3]);
  c.clicked.Remove(ids_[4]);
  c.hidden.Remove(ids_[5]);
}

void Interstitials::LoadInterstitial() { AdsSystem::Of(game()).service().LoadInterstitial(adUnitId); }

Sequence Interstitials::LoadAfter(float seconds) {
  co_await WaitSeconds(seconds);
  LoadInterstitial();
}

void Interstitials::Report(bool started, const char* result) {
  AllAnalytics* analytics = AllAnalytics::instance(game());
  if (!analytics) return;
  const AllAds* ads = AllAds::instance(game());
  // Static, so that the reference below has a lasting empty string to bind to when there is no ads
  // front.
  static const std::string kNoPlacement;
  const std::string& placement = ads ? ads->placement : kNoPlacement;
  started ? analytics->AdsStartedReport("interstitial", placement, result)
          : analytics->AdsWatchReport("interstitial", placement, result);
}

// A successful load ends the run of failures, so the next failure waits 2 seconds again.
void Interstitials::OnInterstitialLoaded(const AdInfo&) { retryAttempt = 0; }

void Interstitials::OnInterstitialLoadFailed(const AdInfo&, const AdError&) {
  ++retryAttempt;
  StartSequence(LoadAfter(AdRetryDelay(retryAttempt)));
}

void Interstitials::OnInterstitialDisplayed(const AdInfo&) {
  // One display sends two events: a started report, then a watch report.
  Report(true, "int_start");
  Report(false, "int_watched");
}

void Interstitials::OnInterstitialDisplayFailed(const AdInfo&, const AdError&) {
  Report(true, "int_load_failed");
  // Reloads without delay and leaves retryAttempt alone, since that counts failed loads and not
  // failed displays.
  LoadInterstitial();
}

void Interstitials::OnInterstitialClicked(const AdInfo&) { Report(false, "int_clicked"); }

void Interstitials::OnInterstitialHidden(const AdInfo&) {
  Report(false, "int_closed");
  LoadInterstitial();
}

}  // namespace isle
