// The game-facing front of advertisements: when an interstitial may be shown (enough opened
// clouds, no cool-down running), how a rewarded ad is started, and the cool-down between ads.
// It also carries the banner's visibility for the game screen, which shows and hides the banner
// with the interface. One for the whole run (class-wide `instance`; later copies destroy
// themselves).
//
// The cool-down runs on game time: a paused game holds it. The front pauses the game while the
// ads service covers it with a full-screen ad, as a phone does while an ad covers the app.
#pragma once

#include <string>

#include "frame/base/GameEvents.h"
#include "platform/core/Component.h"
#include "platform/core/Game.h"
#include "platform/data/Record.h"

namespace isle {

class AdsService;

class AllAds : public Component {
 public:
  /// Length of the interstitial cool-down, seconds.
  float interDelayTime = 45;
  /// No interstitial while fewer clouds than this have been opened.
  int adsStartsFrom = 8;
  /// True while an interstitial cool-down runs.
  bool interDelay = false;
  /// Placement name of the most recent interstitial or rewarded request; every ad callback
  /// reports it.
  std::string placement;

  /// Seconds of the cool-down started with the front, so no interstitial opens play.
  static constexpr float kStartDelay = 10;

  static AllAds* instance(const Game& game) { return game.Instance<AllAds>(); }

  /// One front for the whole run: a later copy destroys itself. The one kept hears the hub,
  /// initialises the ads service and starts the start cool-down.
  void Awake() override;
  /// Holds the game paused while a full-screen ad covers it.
  void Update() override;
  void OnDestroy() override;

  /// The interface shows or hides the banner (it appears only once banners are switched on).
  void ShowBanner();
  void HideBanner();
  /// Whether the interface wants the banner shown.
  bool BannerShown() const { return bannerShown_; }

  /// Requests an interstitial to be shown `showDelay` seconds (game time) later. Nothing
  /// happens during a cool-down or while the statistics count fewer than `adsStartsFrom`
  /// opened clouds. An interstitial that is not loaded is reported and dropped (no cool-down).
  /// The first request past those gates switches banners on for good ("activateBanner").
  void ShowInterstitialAd(const std::string& placementName, float showDelay);
  /// Starts a rewarded ad for `placementName` (the caller stored its reward first); the reward
  /// is earned when the service confirms it. Not loaded: reported, nothing else happens.
  void ShowRewardedAd(const std::string& placementName);
  /// Whether a rewarded ad is loaded.
  bool RewardedReady() const;
  /// Starts a cool-down of `seconds` (0: `interDelayTime`), replacing any running one.
  void BeginInterDelay(float seconds);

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
  AdsService& Service() const;
  Sequence InterDelay(float seconds);
  Sequence ShowInterstitialAfter(float seconds);

  bool bannerShown_ = true;
  SequenceId interDelaySequence_ = 0;
  bool interDelayRunning_ = false;
  // The object that keeps the game paused while a full-screen ad covers it.
  Handle<GameObject> pauseHold_;
};

}  // namespace isle
