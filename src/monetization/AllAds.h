// The game-facing front of advertisements. So far it carries the banner's visibility (the
// game screen shows and hides the banner with the interface, and the app's ads provider draws
// the banner strip while it is shown) and the gates of interstitial requests: a request passes
// only outside a cool-down and once enough clouds have been opened, and then its placement is
// remembered. Showing the ad unit, the cool-downs themselves and rewarded ads join with the
// ads service.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Game.h"
#include "platform/data/Record.h"

#include <string>

namespace isle {

class AllAds : public Component {
 public:
  static AllAds* instance(const Game& game) { return game.Instance<AllAds>(); }

  /// One front for the whole run: a later copy destroys itself.
  void Awake() override;

  /// Seconds of the interstitial cool-down.
  float interDelayTime = 45;
  /// Interstitials are never shown while fewer clouds than this have been opened.
  int adsStartsFrom = 8;
  /// True while an interstitial cool-down runs.
  bool interDelay = false;
  /// The placement of the most recent request that passed the gates.
  std::string placement;

  static void Describe(FieldList<AllAds>& f) {
    f.Add("interDelayTime", &AllAds::interDelayTime).Add("adsStartsFrom", &AllAds::adsStartsFrom);
  }

  /// Requests an interstitial for `placement`, to be shown `showDelay` seconds later; returns
  /// whether the request passed the gates.
  bool ShowInterstitialAd(const std::string& placement, float showDelay);

  void ShowBanner() { bannerShown_ = true; }
  void HideBanner() { bannerShown_ = false; }
  /// Whether the banner is to be shown now.
  bool BannerShown() const { return bannerShown_; }

 private:
  bool bannerShown_ = false;
};

}  // namespace isle
