/*
 * Keeps a rewarded ad loaded and turns the service's reward confirmations into a game event.
 * Loading follows the callbacks: failed loads are retried after the delay the interstitials also
 * use, and a closed or undisplayable ad is replaced at once. Displaying an ad records its show id,
 * the scene load count and an unpaid mark; a later confirmation is checked against these three, so
 * that one show pays at most once and only in the scene where it appeared.
 */
#include "monetization/Rewarded.h"

#include "frame/base/GameEvents.h"
#include "monetization/AllAds.h"
#include "monetization/AllAnalytics.h"
#include "monetization/Interstitials.h"
#include "platform/core/Game.h"
#include "platform/core/SceneManager.h"
#include "platform/services/AdsService.h"

namespace isle {

void Rewarded::Awake() { adUnitId = AdsSystem::Of(game()).settings().rewardedAdUnitId; }

// The handlers are connected before the first load is requested, so its result cannot be missed.
void Rewarded::Start() {
  AdCallbacks& c = AdsSystem::Of(game()).rewarded;
  ids_[0] = c.loaded.Add([this](const AdInfo& i) { OnRewardedAdLoaded(i); });
  ids_[1] = c.loadFailed.Add([this](const AdInfo& i, const AdError& e) { OnRewardedAdLoadFailed(i, e); });
  ids_[2] = c.displayed.Add([this](const AdInfo& i) { OnRewardedAdDisplayed(i); });
  ids_[3] = c.displayFailed.Add([this](const AdInfo& i, const AdError& e) { OnRewardedAdDisplayFailed(i, e); });
  ids_[4] = c.clicked.Add([this](const AdInfo& i) { OnRewardedAdClicked(i); });
  ids_[5] = c.hidden.Add([this](const AdInfo& i) { OnRewardedAdHidden(i); });
  ids_[6] = c.rewardReceived.Add([this](const AdInfo& i, const AdReward& r) { OnRewardedAdReceivedReward(i, r); });
  ids_[7] = c.revenuePaid.Add([this](const AdInfo& i) { OnRewardedAdRevenuePaid(i); });
  LoadRewardedAd();
}

// Each callback holds a raw pointer to this object and must be removed with the id that its own
// list returned; the indices follow the order in Start.
void Rewarded::OnDestroy() {
  AdCallbacks& c = AdsSystem::Of(game()).rewarded;
  c.loaded.Remove(ids_[0]);
  c.loadFailed.Remove(ids_[1]);
  c.displayed.Remove(ids_[2]);
  c.displayFailed.Remove(ids_[3]);
  c.clicked.Remove(ids_[4]);
  c.hidden.Remove(ids_[5]);
  c.rewardReceived.Remove(ids_[6]);
  c.revenuePaid.Remove(ids_[7]);
}

void Rewarded::LoadRewardedAd() { AdsSystem::Of(game()).service().LoadRewardedAd(adUnitId); }

Sequence Rewarded::LoadAfter(float seconds) {
  co_await WaitSeconds(seconds);
  LoadRewardedAd();
}

// Returns a reference to the ads front's own string, read at the time of the call, so a newer
// request changes what later reports carry. The static empty string keeps the reference valid when
// there is no front.
const std::string& Rewarded::Placement() const {
  static const std::string kNoPlacement;
  const AllAds* ads = AllAds::instance(game());
  return ads ? ads->placement : kNoPlacement;
}

void Rewarded::Report(bool started, const char* result) {
  AllAnalytics* analytics = AllAnalytics::instance(game());
  if (!analytics) return;
  started ? analytics->AdsStartedReport("rewarded", Placement(), result)
          : analytics->AdsWatchReport("rewarded", Placement(), result);
}

void Rewarded::OnRewardedAdLoaded(const AdInfo&) { retryAttempt = 0; }

void Rewarded::OnRewardedAdLoadFailed(const AdInfo&, const AdError&) {
  ++retryAttempt;
  // The counter is raised first, so the first failure waits 2 seconds and the second 4.
  StartSequence(LoadAfter(AdRetryDelay(retryAttempt)));
}

void Rewarded::OnRewardedAdDisplayed(const AdInfo& info) {
  // These three values describe the latest display alone; a new display overwrites them, and a
  // late confirmation for the earlier show is then refused.
  displayedShow_ = info.showId;
  displayedScene_ = game().scenes().loadCount();
  displayedPaid_ = false;
  Report(true, "rew_start");
}

void Rewarded::OnRewardedAdDisplayFailed(const AdInfo&, const AdError&) {
  Report(true, "rew_load_failed");
  LoadRewardedAd();
}

void Rewarded::OnRewardedAdClicked(const AdInfo&) { Report(false, "rew_clicked"); }

void Rewarded::OnRewardedAdHidden(const AdInfo&) {
  Report(false, "rew_closed");
  // The record of the display is kept when the ad closes, so a confirmation that arrives after
  // closing can still be paid.
  LoadRewardedAd();
}

void Rewarded::OnRewardedAdReceivedReward(const AdInfo& info, const AdReward&) {
  const char* refused = nullptr;
  // Suppose show 7 was displayed at load count 3. Its first confirmation passes, a second is
  // refused as already paid, and one that comes at load count 4 is refused because the scene
  // changed. An id of 0 is refused even if it equals the stored one.
  if (info.showId == 0 || info.showId != displayedShow_)
    refused = "no ad it displayed";
  else if (displayedPaid_)
    refused = "an ad whose reward was already paid";
  else if (displayedScene_ != game().scenes().loadCount())
    refused = "an ad displayed before the scene was replaced";
  if (refused) {
    game().log().Warning(name() + " : a reward confirmation for " + refused + " (show " +
                         std::to_string(info.showId) + ") is ignored.");
    return;
  }
  // Marked as paid before the event is raised, so a repeated confirmation set off by a listener
  // would already be refused.
  displayedPaid_ = true;
  Report(false, "rew_watched");
  ++rewardsEarned_;
  lastRewardPlacement_ = Placement();
  // The event carries this component's name and the placement; the reward data from the service is
  // not passed on.
  GameEvents::Raise(game(), AdRewardEarned{.raiser = name(), .placement = lastRewardPlacement_});
}

void Rewarded::OnRewardedAdRevenuePaid(const AdInfo&) {}

}  // namespace isle
