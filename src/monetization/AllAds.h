// The game-facing front of advertisements. It carries the banner's visibility (the game screen
// shows and hides the banner with the interface, and the app's ads provider draws the banner
// strip while it is shown) and takes interstitial requests at natural breaks of play.
//
// So far no ads service is plugged in, so an interstitial that passes the gates is never ready:
// the request is stored and reported as not available, and no cool-down starts.
#pragma once

#include <string>

#include "frame/base/GameEvents.h"
#include "platform/core/Component.h"
#include "platform/core/Game.h"
#include "platform/data/Record.h"

namespace isle {

class AllAds : public Component {
 public:
  /// Length of the interstitial cool-down, seconds.
  float interDelayTime = 45;
  /// No interstitial while fewer clouds than this have been opened.
  int adsStartsFrom = 8;
  /// True while an interstitial cool-down runs.
  bool interDelay = false;
  /// Placement name of the most recent request that passed the gates.
  std::string placement;

  static AllAds* instance(const Game& game) { return game.Instance<AllAds>(); }

  /// One front for the whole run: a later copy destroys itself; the one kept hears the hub.
  void Awake() override;

  void ShowBanner() { bannerShown_ = true; }
  void HideBanner() { bannerShown_ = false; }
  /// Whether the banner is to be shown now.
  bool BannerShown() const { return bannerShown_; }

  /// Requests an interstitial to be shown `showDelay` seconds later. Nothing happens during a
  /// cool-down or while the statistics count fewer than `adsStartsFrom` opened clouds.
  void ShowInterstitialAd(const std::string& placementName, float showDelay);

  /// Starts a rewarded ad for `placementName`; the caller stored the reward it promises in the
  /// rewards manager first. No ads service is plugged in yet: the request is reported as not
  /// available and the prepared reward stays pending.
  void ShowRewardedAd(const std::string& placementName);
  /// Whether a rewarded ad is loaded (never, while no ads service is plugged in).
  bool RewardedReady() const { return false; }

  // Interstitials at the breaks the game-event hub reports (ads rank).
  void OnBuildingCompleted(const BuildingCompleted&) { ShowInterstitialAd("building_complete", 0.6f); }
  void OnCloudOpened(const CloudOpened& e) {
    if (!e.blockCheckCloudQuest) ShowInterstitialAd("open_cloud", 0.6f);
  }
  void OnPlayerRespawned(const PlayerRespawned&) { ShowInterstitialAd("int_player_death", 1); }

  static void Describe(FieldList<AllAds>& f) {
    f.Add("interDelayTime", &AllAds::interDelayTime).Add("adsStartsFrom", &AllAds::adsStartsFrom);
  }

 private:
  bool bannerShown_ = false;
};

}  // namespace isle
