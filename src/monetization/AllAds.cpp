#include "monetization/AllAds.h"

namespace isle {

void AllAds::Awake() {
  if (!game().RegisterInstance(*this)) return;
  game().DontDestroyOnLoad(gameObject());
}

}  // namespace isle
