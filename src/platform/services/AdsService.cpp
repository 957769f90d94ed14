/*
 * Carries ad callbacks from a service to their listeners in two steps: Post appends to a queue on
 * AdsSystem, and Deliver later empties it through Dispatch. Initialisation callbacks travel in a
 * separate list that Deliver runs first. A service reaches both through a back pointer set by
 * AdsSystem, and while that is null its posts are dropped.
 */
#include "platform/services/AdsService.h"

namespace isle {

void AdsService::Post(AdCallback callback) {
  if (system_) system_->Post(std::move(callback));
}

void NoAdsService::Initialize(std::function<void()> initialized) {
  if (system_) system_->PostInitialized(std::move(initialized));
}

void NoAdsService::ShowInterstitial(const std::string& adUnitId, const std::string& placement) {
  Post({AdKind::Interstitial, AdCallback::Event::DisplayFailed, {adUnitId, placement, 0}, {-1, "no ads service"}, {}});
}

void NoAdsService::ShowRewardedAd(const std::string& adUnitId, const std::string& placement) {
  Post({AdKind::Rewarded, AdCallback::Event::DisplayFailed, {adUnitId, placement, 0}, {-1, "no ads service"}, {}});
}

AdsSystem& AdsSystem::Of(Game& game) {
  if (AdsSystem* s = game.GetSystem<AdsSystem>()) return *s;
  return game.AddSystem(std::make_unique<AdsSystem>());
}

AdsSystem::AdsSystem() : service_(std::make_unique<NoAdsService>()) { service_->system_ = this; }
AdsSystem::~AdsSystem() = default;

void AdsSystem::SetService(std::unique_ptr<AdsService> service) {
  if (!service) return;
  // Unlinked before the assignment below destroys the old service, so a post made during its
  // destruction goes nowhere.
  service_->system_ = nullptr;
  service_ = std::move(service);
  service_->system_ = this;
  queue_.clear();
  initialized_.clear();
}

void AdsSystem::PostInitialized(std::function<void()> initialized) {
  if (initialized) initialized_.push_back(std::move(initialized));
}

void AdsSystem::Deliver(Game& game) {
  service_->Tick(game);
  if (!initialized_.empty()) {
    std::vector<std::function<void()>> calls;
    // The calls run from a local list, so one that posts another initialisation callback cannot
    // disturb this loop; the new one waits for the next Deliver.
    calls.swap(initialized_);
    for (auto& call : calls) call();
  }
  // Tested after the initialisation calls, so a show that one of them requests from NoAdsService
  // has its DisplayFailed delivered in this same pass.
  if (queue_.empty()) return;
  // Callbacks posted while these are delivered wait for the next frame.
  delivering_.swap(queue_);
  for (const AdCallback& c : delivering_) Dispatch(c);
  // The next swap hands this vector to queue_, so leftovers here would be delivered twice.
  delivering_.clear();
}

void AdsSystem::Dispatch(const AdCallback& c) {
  AdCallbacks& to = c.kind == AdKind::Rewarded ? rewarded : interstitial;
  if (c.kind == AdKind::Banner) return;  // banners have no listeners in this game
  using E = AdCallback::Event;
  switch (c.event) {
    case E::Loaded: to.loaded.Invoke(c.info); break;
    case E::LoadFailed: to.loadFailed.Invoke(c.info, c.error); break;
    case E::Displayed: to.displayed.Invoke(c.info); break;
    case E::DisplayFailed: to.displayFailed.Invoke(c.info, c.error); break;
    case E::Clicked: to.clicked.Invoke(c.info); break;
    case E::Hidden: to.hidden.Invoke(c.info); break;
    case E::RewardReceived: to.rewardReceived.Invoke(c.info, c.reward); break;
    case E::RevenuePaid: to.revenuePaid.Invoke(c.info); break;
  }
}

}  // namespace isle
