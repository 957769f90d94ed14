// The local ads provider of the desktop build (and of headless runs): it behaves like a
// mediation network without one. Ad units load after a delay and can fail, so the game's retry
// and back-off paths run; a shown interstitial or rewarded ad is a full-screen placeholder the
// game draws with its own UI toolkit ("Advertisement", a countdown, a close button once the
// countdown allows it); a banner is a strip at the bottom of the screen while it is shown.
//
// Modes: `Ok` loads in `loadSeconds`, `Slow` in `slowLoadSeconds`, `Fail` reports a load
// failure after `loadSeconds`, every time. A rewarded ad reports its reward only once it has
// been watched to the end (`rewardedSeconds`); closing it earlier pays nothing. Closing posts
// "hidden"; the ad unit then has to be loaded again, as with a real network.
//
// Clocks: every delay runs on the frame's unscaled time (the game is paused under a full-screen
// ad, the ad's countdown is not), which is the fixed step in headless runs: seeded runs stay
// deterministic. The placeholder's objects are kept across scene loads; a steady frame (no ad
// loading, nothing shown, or a banner standing) allocates nothing.
#pragma once

#include <string>

#include "platform/core/Handle.h"
#include "platform/services/AdsService.h"

namespace isle {

class Button;
class GameObject;
class Image;
class Text;

enum class LocalAdsMode { Ok = 0, Slow = 1, Fail = 2 };

struct LocalAdsSettings {
  LocalAdsMode mode = LocalAdsMode::Ok;
  /// Seconds a load takes (or takes to fail, in `Fail`).
  float loadSeconds = 1;
  /// Seconds a load takes in `Slow`.
  float slowLoadSeconds = 12;
  /// Seconds before an interstitial's close button appears.
  float interstitialSeconds = 3;
  /// Seconds a rewarded ad runs to its end (and its reward).
  float rewardedSeconds = 5;
  /// Seconds before a rewarded ad can be closed early (without its reward).
  float rewardedSkipSeconds = 2;
};

class LocalAds final : public AdsService {
 public:
  LocalAds(Game& game, LocalAdsSettings settings = {});
  ~LocalAds() override;

  const LocalAdsSettings& settings() const { return settings_; }

  void SetSdkKey(const std::string& key) override { sdkKey_ = key; }
  void Initialize(std::function<void()> initialized) override;

  void LoadInterstitial(const std::string& adUnitId) override { Load(interstitial_, adUnitId); }
  bool IsInterstitialReady(const std::string& adUnitId) const override { return Ready(interstitial_, adUnitId); }
  void ShowInterstitial(const std::string& adUnitId, const std::string& placement) override {
    Show(interstitial_, adUnitId, placement);
  }
  void LoadRewardedAd(const std::string& adUnitId) override { Load(rewarded_, adUnitId); }
  bool IsRewardedAdReady(const std::string& adUnitId) const override { return Ready(rewarded_, adUnitId); }
  void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) override {
    Show(rewarded_, adUnitId, placement);
  }

  void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
  void SetBannerBackgroundColor(const std::string& adUnitId, Color color) override;
  void ShowBanner(const std::string& adUnitId) override;
  void HideBanner(const std::string& adUnitId) override;

  bool FullScreenAdShowing() const override { return showing_ != nullptr; }
  void Tick(Game& game) override;

  // ---- what is on the screen (the bot's eyes, tests) ---------------------------------------
  /// The kind of the full-screen ad shown; meaningful while `FullScreenAdShowing()`.
  AdKind ShowingKind() const;
  /// The close button while it is shown (null before the countdown allows closing, or with no
  /// ad up).
  Button* CloseButton() const;
  /// The ad's own button (a tap is a click on the advertisement).
  Button* AdButton() const;
  /// Seconds the countdown still shows (0 once it ran out).
  float SecondsLeft() const;
  /// Whether the shown rewarded ad has run to its end (its reward was reported).
  bool Rewarded() const;
  bool BannerVisible() const;
  /// The placeholder's title text, the countdown's and the banner strip's (null when not built).
  Text* TitleText() const;
  Text* CountdownText() const;
  Image* BannerStrip() const;

  /// Closes the ad as its close button does (tests; the bot taps the button).
  void Close();

 private:
  struct Unit {
    AdKind kind;
    std::string id;
    enum class State { Idle, Loading, Ready, Showing } state = State::Idle;
    double loadLeft = 0;
  };
  void Load(Unit& unit, const std::string& adUnitId);
  bool Ready(const Unit& unit, const std::string& adUnitId) const;
  void Show(Unit& unit, const std::string& adUnitId, const std::string& placement);
  void TickLoad(Unit& unit, double dt);
  void BuildOverlay(AdKind kind);
  void BuildBanner();
  void UpdateOverlay();
  void Click();
  float CloseAfter() const;
  float RunSeconds() const;

  Game& game_;
  LocalAdsSettings settings_;
  std::string sdkKey_;
  Unit interstitial_{AdKind::Interstitial, {}};
  Unit rewarded_{AdKind::Rewarded, {}};
  uint64_t lastShowId_ = 0;

  // The ad on screen.
  Unit* showing_ = nullptr;
  AdInfo showingInfo_;
  double elapsed_ = 0;
  bool rewardSent_ = false;
  int countdownShown_ = -1;
  Handle<GameObject> overlay_;
  Handle<Text> title_;
  Handle<Text> countdown_;
  Handle<Button> close_;
  Handle<Text> closeLabel_;
  Handle<Button> adButton_;

  // The banner.
  std::string bannerId_;
  bool bannerCreated_ = false;
  bool bannerShown_ = false;
  Color bannerColor_{0, 0, 0, 0};
  Handle<GameObject> banner_;
  Handle<Image> bannerStrip_;
};

}  // namespace isle
