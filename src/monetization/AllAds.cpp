/*
 * Gathers ad requests from game events and direct callers, notes their placement in a shared field
 * and reports the accepted ones through analytics.
 */
#include "monetization/AllAds.h"

#include "monetization/AllAnalytics.h"
#include "save/GameStatistics.h"

namespace isle {

void AllAds::Awake() {
  // A copy that fails to register leaves before subscribing, so one event makes one request.
  if (!game().RegisterInstance(*this)) return;
  game().DontDestroyOnLoad(gameObject());
  GameEvents& events = GameEvents::Of(game());
  events.Subscribe<&AllAds::OnBuildingCompleted>(GameEventRank::Ads, *this);
  events.Subscribe<&AllAds::OnCloudOpened>(GameEventRank::Ads, *this);
  events.Subscribe<&AllAds::OnPlayerRespawned>(GameEventRank::Ads, *this);
}

void AllAds::ShowInterstitialAd(const std::string& placementName, float /*showDelay*/) {
  const GameStatistics* statistics = GameStatistics::Instanse(game());
  const int cloudsOpened = statistics ? statistics->statistics.cloudsOpened : 0;
  // With the default threshold of 8, a count of 7 stops here and 8 passes; missing statistics
  // count as 0. A refused request leaves the placement untouched.
  if (interDelay || cloudsOpened < adsStartsFrom) return;
  placement = placementName;
  if (AllAnalytics* analytics = AllAnalytics::instance(game()))
    analytics->AdsAvailableReport("interstitial", placement, "not_available");
}

void AllAds::ShowRewardedAd(const std::string& placementName) {
  placement = placementName;
  if (AllAnalytics* analytics = AllAnalytics::instance(game()))
    analytics->AdsAvailableReport("rewarded", placement, "not_available");
}

}  // namespace isle
