#include "monetization/MonetizationRegistration.h"

#include "monetization/AllAds.h"
#include "monetization/RateUs.h"
#include "monetization/AllAnalytics.h"
#include "platform/core/TypeRegistry.h"

namespace isle {

void RegisterMonetizationTypes(TypeRegistry& types) {
  types.Register<AllAnalytics>("AllAnalytics");
  types.Register<SendAnalytics>("SendAnalytics");
  types.Register<AllAds>("AllAds");
  types.Register<RateUs>("RateUs");
}

}  // namespace isle
