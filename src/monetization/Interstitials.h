// The interstitial ad unit: loads it at the start of play, retries failed loads with a growing
// back-off (2, 4, 8, 16, 32, 64, 64 ... seconds of game time), loads again after every show,
// and reports the ad's life to analytics under the placement the ads front holds.
#pragma once

#include <string>

#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"
#include "platform/data/Record.h"

namespace isle {

struct AdError;
struct AdInfo;

/// Seconds before the next load after `retryAttempt` consecutive failed loads: 2^min(6, n).
float AdRetryDelay(int retryAttempt);

class Interstitials : public Component {
 public:
  /// The interstitial ad unit (a setting of the build, the same the ads front asks about).
  std::string adUnitId;
  /// Consecutive failed loads.
  int retryAttempt = 0;

  static void Describe(FieldList<Interstitials>&) {}

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void LoadInterstitial();

  void OnInterstitialLoaded(const AdInfo& info);
  void OnInterstitialLoadFailed(const AdInfo& info, const AdError& error);
  void OnInterstitialDisplayed(const AdInfo& info);
  void OnInterstitialDisplayFailed(const AdInfo& info, const AdError& error);
  void OnInterstitialClicked(const AdInfo& info);
  void OnInterstitialHidden(const AdInfo& info);

 private:
  Sequence LoadAfter(float seconds);
  void Report(bool started, const char* result);
  CallbackList<>::Id ids_[6] = {};
};

}  // namespace isle
