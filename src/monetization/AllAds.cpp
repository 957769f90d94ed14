#include "monetization/AllAds.h"

#include "save/GameStatistics.h"

namespace isle {

void AllAds::Awake() {
  if (!game().RegisterInstance(*this)) return;
  game().DontDestroyOnLoad(gameObject());
}

bool AllAds::ShowInterstitialAd(const std::string& requestPlacement, float showDelay) {
  (void)showDelay;
  const GameStatistics* statistics = GameStatistics::Instanse(game());
  const int cloudsOpened = statistics ? statistics->statistics.cloudsOpened : 0;
  if (interDelay || cloudsOpened < adsStartsFrom) return false;
  placement = requestPlacement;
  return true;
}

}  // namespace isle
