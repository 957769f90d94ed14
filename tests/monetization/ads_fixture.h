// A headless game with the ads front, its three ad components, statistics and analytics, over a
// scripted ads service the test drives (what is ready, which callbacks arrive), and a listener
// at the rewards rank that counts the rewards raised on the hub.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/base/GameEvents.h"
#include "frame/base/GameManager.h"
#include "monetization/AllAds.h"
#include "monetization/AllAnalytics.h"
#include "monetization/Banners.h"
#include "monetization/Interstitials.h"
#include "monetization/Rewarded.h"
#include "platform/core/Game.h"
#include "platform/input/Input.h"
#include "platform/services/AdsService.h"
#include "platform/services/Analytics.h"
#include "save/GameStatistics.h"

namespace isle::ads_test {

inline constexpr double kStep = 1.0 / 60.0;

/// Records every call; ready flags and callbacks are the test's to set and post.
class ScriptedAds : public AdsService {
 public:
  bool interstitialReady = false;
  bool rewardedReady = false;
  std::vector<std::string> calls;
  uint64_t shows = 0;

  void SetSdkKey(const std::string& key) override { calls.push_back("key " + key); }
  void Initialize(std::function<void()>) override { calls.push_back("initialize"); }
  void LoadInterstitial(const std::string&) override { calls.push_back("load interstitial"); }
  bool IsInterstitialReady(const std::string&) const override { return interstitialReady; }
  void ShowInterstitial(const std::string&, const std::string& placement) override {
    calls.push_back("show interstitial " + placement);
  }
  void LoadRewardedAd(const std::string&) override { calls.push_back("load rewarded"); }
  bool IsRewardedAdReady(const std::string&) const override { return rewardedReady; }
  void ShowRewardedAd(const std::string&, const std::string& placement) override {
    calls.push_back("show rewarded " + placement);
  }
  void CreateBanner(const std::string& unit, BannerPosition) override { calls.push_back("create banner " + unit); }
  void SetBannerBackgroundColor(const std::string&, Color c) override {
    calls.push_back("banner colour " + std::to_string(static_cast<int>(c.a)));
  }
  void ShowBanner(const std::string& unit) override { calls.push_back("show banner " + unit); }
  void HideBanner(const std::string& unit) override { calls.push_back("hide banner " + unit); }
  bool FullScreenAdShowing() const override { return false; }

  void Send(AdKind kind, AdCallback::Event event, uint64_t showId = 0) {
    Post({kind, event, {"unit", "", showId}, {}, {}});
  }
  int Count(const std::string& call) const {
    int n = 0;
    for (const std::string& c : calls) n += c == call;
    return n;
  }
};

/// Counts the rewards raised on the hub, as the rewards manager would pay them.
class RewardCounter : public Component {
 public:
  int paid = 0;
  std::string placement;
  void Awake() override { GameEvents::Of(game()).Subscribe<&RewardCounter::OnReward>(GameEventRank::Rewards, *this); }
  void OnReward(const AdRewardEarned& e) {
    ++paid;
    placement = std::string(e.placement);
  }
};

struct AdsWorld {
  Game game;
  MemoryAnalytics* sink = nullptr;
  AdsService* service = nullptr;
  GameStatistics* statistics = nullptr;
  AllAds* ads = nullptr;
  Interstitials* interstitials = nullptr;
  Rewarded* rewarded = nullptr;
  Banners* banners = nullptr;
  RewardCounter* rewards = nullptr;

  using Provider = std::function<std::unique_ptr<AdsService>(Game&)>;
  /// No `provider`: a scripted service (see `scripted()`).
  explicit AdsWorld(const Provider& provider = {}, int storedActivateBanner = 0) {
    game.log().SetCapture(true);
    game.log().SetQuiet(true);
    if (storedActivateBanner) game.prefs().SetInt("activateBanner", storedActivateBanner);
    auto memory = std::make_unique<MemoryAnalytics>();
    sink = memory.get();
    AnalyticsSystem::Of(game).SetService(std::move(memory));
    std::unique_ptr<AdsService> made = provider ? provider(game) : std::make_unique<ScriptedAds>();
    service = made.get();
    AdsSystem::Of(game).SetService(std::move(made));
    GameObject& managers = game.CreateObject("Managers");
    managers.AddComponent<GameManager>();
    statistics = &managers.AddComponent<GameStatistics>();
    managers.AddComponent<AllAnalytics>();
    rewards = &managers.AddComponent<RewardCounter>();
    GameObject& front = game.CreateObject("Ads");
    ads = &front.AddComponent<AllAds>();
    interstitials = &front.AddComponent<Interstitials>();
    rewarded = &front.AddComponent<Rewarded>();
    banners = &front.AddComponent<Banners>();
  }
  ScriptedAds& scripted() { return *static_cast<ScriptedAds*>(service); }

  void Frame() {
    Input::Of(game).BeginFrame();
    game.Frame(kStep);
  }
  void Seconds(double s) {
    for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) Frame();
  }
  /// The "result" of every ad event of `name` reported so far, in order.
  std::vector<std::string> Results(const std::string& name) const {
    std::vector<std::string> out;
    for (const AnalyticsEvent& e : sink->flushed)
      if (e.name == name) out.push_back(std::get<std::string>(e.params.at("result")));
    return out;
  }
};

}  // namespace isle::ads_test
