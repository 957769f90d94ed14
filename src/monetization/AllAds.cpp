#include "monetization/AllAds.h"

#include "frame/base/GameManager.h"
#include "monetization/AllAnalytics.h"
#include "monetization/Banners.h"
#include "platform/core/GameObject.h"
#include "platform/services/AdsService.h"
#include "save/GameStatistics.h"

namespace isle {

namespace {
constexpr const char* kActivateBanner = "activateBanner";
}  // namespace

AdsService& AllAds::Service() const { return AdsSystem::Of(game()).service(); }

void AllAds::Awake() {
  if (!game().RegisterInstance(*this)) return;
  game().DontDestroyOnLoad(gameObject());
  GameEvents& events = GameEvents::Of(game());
  events.Subscribe<&AllAds::OnBuildingCompleted>(GameEventRank::Ads, *this);
  events.Subscribe<&AllAds::OnCloudOpened>(GameEventRank::Ads, *this);
  events.Subscribe<&AllAds::OnPlayerRespawned>(GameEventRank::Ads, *this);

  AdsSystem& ads = AdsSystem::Of(game());
  ads.service().SetSdkKey(ads.settings().sdkKey);
  ads.service().Initialize([] {});  // the game waits for nothing: loads start at the start of play
  BeginInterDelay(kStartDelay);
}

void AllAds::OnDestroy() {
  if (GameObject* hold = pauseHold_.get()) game().Destroy(*hold);
}

void AllAds::Update() {
  const bool covered = Service().FullScreenAdShowing();
  if (covered && !pauseHold_) {
    GameManager* manager = GameManager::Instanse(game());
    if (!manager) return;  // nobody pauses this game
    GameObject& hold = game().CreateObject("Advertisement pause", &transform());
    manager->AddPauseObject(hold);
    pauseHold_ = Handle<GameObject>(&hold);
  } else if (!covered && pauseHold_) {
    game().Destroy(*pauseHold_.get());
    pauseHold_ = {};
  }
}

void AllAds::BeginInterDelay(float seconds) {
  if (interDelaySequence_) StopSequence(interDelaySequence_);
  interDelaySequence_ = StartSequence(InterDelay(seconds > 0 ? seconds : interDelayTime));
}

Sequence AllAds::InterDelay(float seconds) {
  interDelay = true;
  co_await WaitSeconds(seconds);
  interDelay = false;
}

Sequence AllAds::ShowInterstitialAfter(float seconds) {
  co_await WaitSeconds(seconds);
  Service().ShowInterstitial(AdsSystem::Of(game()).settings().interstitialAdUnitId, placement);
}

void AllAds::ShowInterstitialAd(const std::string& placementName, float showDelay) {
  const GameStatistics* statistics = GameStatistics::Instanse(game());
  const int cloudsOpened = statistics ? statistics->statistics.cloudsOpened : 0;
  if (interDelay || cloudsOpened < adsStartsFrom) return;
  placement = placementName;
  AllAnalytics* analytics = AllAnalytics::instance(game());
  if (Service().IsInterstitialReady(AdsSystem::Of(game()).settings().interstitialAdUnitId)) {
    BeginInterDelay(interDelayTime);
    if (analytics) analytics->AdsAvailableReport("interstitial", placement, "success");
    StartSequence(ShowInterstitialAfter(showDelay));
  } else if (analytics) {
    analytics->AdsAvailableReport("interstitial", placement, "not_available");
  }
  if (game().prefs().GetInt(kActivateBanner, 0) == 0) {
    game().prefs().SetInt(kActivateBanner, 1);
    if (Banners* banners = game().FindObjectOfType<Banners>())
      banners->InitializeBannerAds();
    else
      game().log().Warning(name() + " : there is no Banners component to switch the banner on.");
  }
}

void AllAds::ShowRewardedAd(const std::string& placementName) {
  placement = placementName;
  AllAnalytics* analytics = AllAnalytics::instance(game());
  const std::string& unit = AdsSystem::Of(game()).settings().rewardedAdUnitId;
  if (!Service().IsRewardedAdReady(unit)) {
    if (analytics) analytics->AdsAvailableReport("rewarded", placement, "not_available");
    return;
  }
  if (analytics) analytics->AdsAvailableReport("rewarded", placement, "success");
  Service().ShowRewardedAd(unit, placement);
  BeginInterDelay(interDelayTime);
}

bool AllAds::RewardedReady() const {
  return Service().IsRewardedAdReady(AdsSystem::Of(game()).settings().rewardedAdUnitId);
}

void AllAds::ShowBanner() {
  bannerShown_ = true;
  if (Banners* banners = game().FindObjectOfType<Banners>()) banners->SetInterfaceShown(true);
}

void AllAds::HideBanner() {
  bannerShown_ = false;
  if (Banners* banners = game().FindObjectOfType<Banners>()) banners->SetInterfaceShown(false);
}

}  // namespace isle
