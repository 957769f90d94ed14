// The banner at the bottom of the screen: once banners are switched on (the stored
// "activateBanner", set by the first interstitial request past its gates) it is created at every
// start of play, coloured, and shown a second later. The interface may hide it with the rest of
// the game screen (through the ads front) and show it again.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/data/Record.h"
#include "platform/math/Vector.h"

namespace isle {

class Banners : public Component {
 public:
  /// The banner's ad unit (a setting of the build).
  std::string bannerAdUnitId;
  /// The banner's background colour while it is created (until it is shown, opaque black).
  Color bannerColor{0, 0, 0, 0};

  static void Describe(FieldList<Banners>& f) { f.Add("bannerColor", &Banners::bannerColor); }

  void Awake() override;
  void Start() override;

  /// Creates the banner at the bottom centre, colours it, and shows it a second (game time)
  /// later with an opaque black background.
  void InitializeBannerAds();
  /// The interface shows or hides the banner with the game screen.
  void SetInterfaceShown(bool shown);
  /// Whether the banner was shown and stands (until the interface hides it).
  bool BannerStarted() const { return started_; }

 private:
  Sequence ShowAfterCreation();

  bool interfaceShown_ = true;
  bool started_ = false;
};

}  // namespace isle
