/*
 * Binds each component class of this folder to a string in the type table. The string is separate
 * from the C++ name, so a class can be renamed as long as its string stays as the data files spell
 * it.
 */
#include "monetization/MonetizationRegistration.h"

#include "monetization/AdTest.h"
#include "monetization/AllAds.h"
#include "monetization/RateUs.h"
#include "monetization/AllAnalytics.h"
#include "monetization/Banners.h"
#include "monetization/Interstitials.h"
#include "monetization/Rewarded.h"
#include "platform/core/TypeRegistry.h"

namespace isle {

void RegisterMonetizationTypes(TypeRegistry& types) {
  types.Register<AllAnalytics>("AllAnalytics");
  types.Register<SendAnalytics>("SendAnalytics");
  types.Register<AllAds>("AllAds");
  types.Register<Interstitials>("Interstitials");
  types.Register<Rewarded>("Rewarded");
  types.Register<Banners>("Banners");
  types.Register<AdTest>("AdTest");
  types.Register<RateUs>("RateUs");
}

}  // namespace isle
