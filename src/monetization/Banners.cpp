/*
 * Creates the banner at the start of play if a stored preference asks for it, then shows it from a
 * delayed sequence. Two flags, one for the interface's wish and one for the end of the delay,
 * decide together when the service is told to show it.
 */
#include "monetization/Banners.h"

#include "platform/core/Game.h"
#include "platform/services/AdsService.h"

namespace isle {

void Banners::Awake() { bannerAdUnitId = AdsSystem::Of(game()).settings().bannerAdUnitId; }

void Banners::Start() {
  if (game().prefs().GetInt("activateBanner", 0) == 1) InitializeBannerAds();
}

void Banners::InitializeBannerAds() {
  AdsService& service = AdsSystem::Of(game()).service();
  service.CreateBanner(bannerAdUnitId, BannerPosition::BottomCenter);
  service.SetBannerBackgroundColor(bannerAdUnitId, bannerColor);
  StartSequence(ShowAfterCreation());
}

Sequence Banners::ShowAfterCreation() {
  co_await WaitSeconds(1);
  AdsService& service = AdsSystem::Of(game()).service();
  started_ = true;
  // If the interface was hidden during the wait, the banner stays unshown until
  // SetInterfaceShown(true).
  if (interfaceShown_) service.ShowBanner(bannerAdUnitId);
  service.SetBannerBackgroundColor(bannerAdUnitId, Color{0, 0, 0, 1});
}

void Banners::SetInterfaceShown(bool shown) {
  interfaceShown_ = shown;
  // Before the delay ends the wish is just remembered; ShowAfterCreation reads it.
  if (!started_) return;
  AdsService& service = AdsSystem::Of(game()).service();
  shown ? service.ShowBanner(bannerAdUnitId) : service.HideBanner(bannerAdUnitId);
}

}  // namespace isle
