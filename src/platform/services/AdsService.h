// The advertisement mediation service the game talks to: an SDK key and initialisation, one
// interstitial and one rewarded ad unit that are loaded, asked whether ready and shown, and
// banners created at a screen position, coloured, shown and hidden.
//
// Callbacks. A service never calls the game back from inside one of its operations or from
// another thread: it posts what happened (`AdsSystem::Post`) and the system delivers every
// posted callback on the main loop, after the frame's per-frame calls, in the order posted, to
// the listeners of that ad kind (`AdsSystem::interstitial`, `rewarded`). Listeners are
// callback lists; a component that subscribes removes its entries when it is destroyed.
//
// `AdsSystem::Of(game)` holds the game's service: a service that never has an ad ready until
// the app (or a test) plugs in another (the desktop build's local provider, LocalAds.h).
//
// The SDK key and the ad-unit identifiers are settings of the build (`AdsBuildSettings`, filled
// from the ISLE_ADS_* definitions of the build, placeholders by default); every component that
// names an ad unit reads them from there, so the front and the ad components agree.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/CallbackList.h"
#include "platform/core/Game.h"
#include "platform/math/Vector.h"

#ifndef ISLE_ADS_SDK_KEY
#define ISLE_ADS_SDK_KEY \
  "PLACEHOLDER-SDK-KEY-000000000000000000000000000000000000000000000000000000000000000000"
#endif
#ifndef ISLE_ADS_INTERSTITIAL_UNIT
#define ISLE_ADS_INTERSTITIAL_UNIT "00000000000000a1"
#endif
#ifndef ISLE_ADS_REWARDED_UNIT
#define ISLE_ADS_REWARDED_UNIT "00000000000000b2"
#endif
#ifndef ISLE_ADS_BANNER_UNIT
#define ISLE_ADS_BANNER_UNIT "00000000000000c3"
#endif

namespace isle {

/// The mediation service's key and the three ad units of this build.
struct AdsBuildSettings {
  /// 86 characters.
  std::string sdkKey = ISLE_ADS_SDK_KEY;
  /// 16 hexadecimal digits each.
  std::string interstitialAdUnitId = ISLE_ADS_INTERSTITIAL_UNIT;
  std::string rewardedAdUnitId = ISLE_ADS_REWARDED_UNIT;
  std::string bannerAdUnitId = ISLE_ADS_BANNER_UNIT;
};

enum class AdKind { Interstitial = 0, Rewarded = 1, Banner = 2 };
enum class BannerPosition { BottomCenter = 0, TopCenter = 1 };

/// What a callback tells about the ad it concerns.
struct AdInfo {
  std::string adUnitId;
  /// The placement the ad was shown for (empty for loads).
  std::string placement;
  /// Numbers each show of the service, from 1; 0 for callbacks that belong to no show (loads).
  uint64_t showId = 0;
};

struct AdError {
  int code = 0;
  std::string message;
};

struct AdReward {
  std::string label;
  int amount = 0;
};

/// The callbacks of one ad kind; each gets the ad unit and what the service tells about it.
struct AdCallbacks {
  CallbackList<const AdInfo&> loaded;
  CallbackList<const AdInfo&, const AdError&> loadFailed;
  CallbackList<const AdInfo&> displayed;
  CallbackList<const AdInfo&, const AdError&> displayFailed;
  CallbackList<const AdInfo&> clicked;
  CallbackList<const AdInfo&> hidden;
  /// Rewarded ads: the ad was watched to the end and its reward is due.
  CallbackList<const AdInfo&, const AdReward&> rewardReceived;
  CallbackList<const AdInfo&> revenuePaid;
};

/// One callback as posted by a service.
struct AdCallback {
  enum class Event { Loaded, LoadFailed, Displayed, DisplayFailed, Clicked, Hidden, RewardReceived, RevenuePaid };
  AdKind kind = AdKind::Interstitial;
  Event event = Event::Loaded;
  AdInfo info;
  AdError error;
  AdReward reward;
};

class AdsSystem;

class AdsService {
 public:
  virtual ~AdsService() = default;

  virtual void SetSdkKey(const std::string& key) = 0;
  /// Starts the service; `initialized` is called (on the main loop) once it is up.
  virtual void Initialize(std::function<void()> initialized) = 0;

  virtual void LoadInterstitial(const std::string& adUnitId) = 0;
  virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
  virtual void ShowInterstitial(const std::string& adUnitId, const std::string& placement) = 0;

  virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
  virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
  virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) = 0;

  virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
  virtual void SetBannerBackgroundColor(const std::string& adUnitId, Color color) = 0;
  virtual void ShowBanner(const std::string& adUnitId) = 0;
  virtual void HideBanner(const std::string& adUnitId) = 0;

  /// Whether a full-screen ad covers the game now (the game pauses under it).
  virtual bool FullScreenAdShowing() const = 0;

  /// Once per frame on the main loop, before the posted callbacks are delivered: a service
  /// that simulates ads advances here.
  virtual void Tick(Game& game) {}

 protected:
  friend class AdsSystem;
  /// Where posted callbacks go; set when the service is plugged into a game.
  AdsSystem* system_ = nullptr;
  void Post(AdCallback callback);
};

/// A service with no ads: nothing is ever ready, loads never answer, shows fail.
class NoAdsService final : public AdsService {
 public:
  void SetSdkKey(const std::string&) override {}
  void Initialize(std::function<void()> initialized) override;
  void LoadInterstitial(const std::string&) override {}
  bool IsInterstitialReady(const std::string&) const override { return false; }
  void ShowInterstitial(const std::string& adUnitId, const std::string& placement) override;
  void LoadRewardedAd(const std::string&) override {}
  bool IsRewardedAdReady(const std::string&) const override { return false; }
  void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) override;
  void CreateBanner(const std::string&, BannerPosition) override {}
  void SetBannerBackgroundColor(const std::string&, Color) override {}
  void ShowBanner(const std::string&) override {}
  void HideBanner(const std::string&) override {}
  bool FullScreenAdShowing() const override { return false; }
};

/// The game's ads service and the delivery of its callbacks on the main loop.
class AdsSystem : public GameSystem {
 public:
  /// The system of `game`, added (with the service without ads) on first use.
  static AdsSystem& Of(Game& game);

  AdsSystem();
  ~AdsSystem() override;

  AdsService& service() { return *service_; }
  /// Plugs in `service` (null keeps the current one); callbacks not yet delivered are dropped.
  void SetService(std::unique_ptr<AdsService> service);

  const AdsBuildSettings& settings() const { return settings_; }
  void SetSettings(AdsBuildSettings settings) { settings_ = std::move(settings); }

  AdCallbacks interstitial;
  AdCallbacks rewarded;
  /// Called once by `Initialize`'s callback when a service asks for it (see AdsService).
  void PostInitialized(std::function<void()> initialized);

  /// Queues a callback for delivery (services call this through `AdsService::Post`).
  void Post(AdCallback callback) { queue_.push_back(std::move(callback)); }
  /// Ticks the service and delivers what was posted (the frame loop calls this after the
  /// per-frame calls; tests may call it).
  void Deliver(Game& game);

  void AfterUpdate(Game& game) override { Deliver(game); }

 private:
  void Dispatch(const AdCallback& c);

  std::unique_ptr<AdsService> service_;
  AdsBuildSettings settings_;
  std::vector<AdCallback> queue_;
  std::vector<AdCallback> delivering_;  // kept storage: a steady frame allocates nothing
  std::vector<std::function<void()>> initialized_;
};

}  // namespace isle
