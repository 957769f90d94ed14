// The game-facing front of advertisements. So far it carries the banner's visibility: the
// game screen shows and hides the banner with the interface, and the app's ads provider draws
// the banner strip while it is shown.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Game.h"

namespace isle {

class AllAds : public Component {
 public:
  static AllAds* instance(const Game& game) { return game.Instance<AllAds>(); }

  /// One front for the whole run: a later copy destroys itself.
  void Awake() override;

  void ShowBanner() { bannerShown_ = true; }
  void HideBanner() { bannerShown_ = false; }
  /// Whether the banner is to be shown now.
  bool BannerShown() const { return bannerShown_; }

 private:
  bool bannerShown_ = false;
};

}  // namespace isle
