/*
 * Turns the player's entry into a trigger zone into one ad request, then keeps the zone quiet
 * through a flag that a timed sequence raises and lowers.
 */
#include "monetization/AdTest.h"

#include "frame/base/TagManager.h"
#include "monetization/AllAds.h"
#include "platform/core/Game.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/services/AdsService.h"

namespace isle {

void AdTest::OnTriggerEnter(Collider& other) {
  Rigidbody* body = other.attachedRigidbody();
  // The tag is read from the object that owns the rigidbody; a collider without one is ignored.
  if (!body || !body->gameObject().CompareTag(TagManager::TagPlayer) || adShown) return;
  AllAds* ads = AllAds::instance(game());
  if (adNumber == 2) {
    if (ads) ads->ShowRewardedAd("test");
  } else if (adNumber == 1) {
    if (ads) ads->ShowInterstitialAd("test", 0.5f);
  } else {
    StartSequence(ShowBannerAWhile());
  }
  // The hold begins even when no ads front was found.
  StartSequence(HoldShown());
}

Sequence AdTest::ShowBannerAWhile() {
  AdsService& service = AdsSystem::Of(game()).service();
  service.ShowBanner("banner");
  co_await WaitSeconds(5);
  AdsSystem::Of(game()).service().HideBanner("banner");
  game().log().Info("Banner");
}

Sequence AdTest::HoldShown() {
  adShown = true;
  co_await WaitSeconds(60);
  adShown = false;
}

}  // namespace isle
