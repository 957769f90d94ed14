// The rewarded ad unit: loads it at the start of play, retries failed loads with the same
// back-off as interstitials, loads again after every show, reports the ad's life to analytics
// under the placement the ads front holds, and — when the service confirms that an ad it put on
// the screen was watched to the end — reports it and raises `AdRewardEarned` on the hub, where
// the rewards manager pays what is pending.
//
// A reward is paid at most once per show, and only for an ad displayed in the scene that is
// still loaded: a confirmation that repeats, that belongs to no ad this component saw
// displayed, or that arrives after the scene was replaced is ignored with a diagnostic line.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"
#include "platform/data/Record.h"

namespace isle {

struct AdError;
struct AdInfo;
struct AdReward;

class Rewarded : public Component {
 public:
  /// The rewarded ad unit (a setting of the build, the same the ads front asks about).
  std::string adUnitId;
  /// Consecutive failed loads.
  int retryAttempt = 0;

  static void Describe(FieldList<Rewarded>&) {}

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void LoadRewardedAd();

  void OnRewardedAdLoaded(const AdInfo& info);
  void OnRewardedAdLoadFailed(const AdInfo& info, const AdError& error);
  void OnRewardedAdDisplayed(const AdInfo& info);
  void OnRewardedAdDisplayFailed(const AdInfo& info, const AdError& error);
  void OnRewardedAdClicked(const AdInfo& info);
  void OnRewardedAdHidden(const AdInfo& info);
  void OnRewardedAdReceivedReward(const AdInfo& info, const AdReward& reward);
  void OnRewardedAdRevenuePaid(const AdInfo& info);

  /// Rewards earned (raised on the hub) so far, and the placement of the last one.
  int RewardsEarned() const { return rewardsEarned_; }
  const std::string& LastRewardPlacement() const { return lastRewardPlacement_; }

 private:
  Sequence LoadAfter(float seconds);
  void Report(bool started, const char* result);
  const std::string& Placement() const;

  CallbackList<>::Id ids_[8] = {};
  // The ad on the screen: its show, the scene it was displayed in, whether it paid.
  uint64_t displayedShow_ = 0;
  uint64_t displayedScene_ = 0;
  bool displayedPaid_ = false;
  int rewardsEarned_ = 0;
  std::string lastRewardPlacement_;
};

}  // namespace isle
