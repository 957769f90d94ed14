// A zone of the test scenes that asks for an advertisement when the player walks in: a rewarded
// ad (`adNumber` 2), an interstitial (1) or, for any other number, the banner of the ad unit
// "banner" for five seconds. It asks once a minute at most.
#pragma once

#include "platform/core/Component.h"
#include "platform/data/Record.h"

namespace isle {

class Collider;

class AdTest : public Component {
 public:
  int adNumber = 0;
  /// True for 60 s after the zone asked.
  bool adShown = false;

  static void Describe(FieldList<AdTest>& f) { f.Add("adNumber", &AdTest::adNumber); }

  void OnTriggerEnter(Collider& other) override;

 private:
  Sequence ShowBannerAWhile();
  Sequence HoldShown();
};

}  // namespace isle
