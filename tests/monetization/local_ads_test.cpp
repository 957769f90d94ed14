/*
 * Runs the ad components over LocalAds, which draws its ads with the game's own interface and
 * imitates loading according to its mode. Loads, countdowns and retries advance with the frames
 * the tests run. Touches are fed in through Input, and results are read from the provider, the
 * reward counter and the reported events.
 */
#include "ads_fixture.h"
#include "platform/services/LocalAds.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

namespace isle::ads_test {
namespace {

/// A world over the local provider in `mode`.
struct Local {
  // Must stay declared before the provider pointer: members are initialised in this order, and the
  // pointer is read from the finished world, which keeps ownership through its game.
  AdsWorld w;
  LocalAds* ads;
  explicit Local(LocalAdsMode mode)
      : w([mode](Game& game) {
          // The banner test relies on this width of 720.
          UISystem::Of(game).SetScreen({720, 1280, 320});
          LocalAdsSettings settings;
          settings.mode = mode;
          return std::make_unique<LocalAds>(game, settings);
        }),
        ads(static_cast<LocalAds*>(w.service)) {}
};

TEST(LocalAds, OkLoadsSoonAndARewardedAdPaysOnlyWhenWatchedToTheEnd) {
  Local l(LocalAdsMode::Ok);
  l.w.Frame();  // start of play: the units load
  // Asks again while the first load is still running. That must neither make the ad ready at once
  // nor keep it from being ready 1.1 s later.
  l.w.rewarded->LoadRewardedAd();
  EXPECT_FALSE(l.w.ads->RewardedReady());
  l.w.Seconds(1.1);
  ASSERT_TRUE(l.w.ads->RewardedReady());
  l.w.rewarded->LoadRewardedAd();
  EXPECT_TRUE(l.w.ads->RewardedReady()) << "loading a loaded ad keeps it";

  // Closed early: nothing is paid, the game was paused under the ad and input did not reach it.
  GameObject& hud = l.w.game.CreateObject("Hud");
  hud.AddComponent<RectTransform>();
  hud.AddComponent<Canvas>();
  GameObject& buttonObject = l.w.game.CreateObject("Button", &hud.transform());
  buttonObject.AddComponent<RectTransform>().SetFixed({0, 0}, {200, 200}, {100, 100});  // clear of the ad's card
  buttonObject.AddComponent<Image>();
  Button& hudButton = buttonObject.AddComponent<Button>();
  int hudClicks = 0;
  hudButton.onClick.Add([&] { ++hudClicks; });
  l.w.ads->ShowRewardedAd("booster");
  ASSERT_TRUE(l.ads->FullScreenAdShowing());
  EXPECT_EQ(l.ads->TitleText()->text, "Advertisement");
  l.w.Frame();
  l.w.Frame();
  EXPECT_EQ(l.w.game.time().timeScale, 0) << "the game pauses under the ad";
  Input& in = Input::Of(l.w.game);
  // Done by hand because the world's Frame begins a new input frame itself, which would come
  // between these touches and the game frame meant to read them.
  in.BeginFrame();
  in.TouchDown(3, {200, 200});
  in.TouchUp(3, {200, 200});
  l.w.game.Frame(kStep);
  l.w.Frame();
  EXPECT_EQ(hudClicks, 0) << "the ad catches the touch";
  EXPECT_EQ(l.ads->CloseButton(), nullptr) << "no close button before the countdown allows it";
  // The countdown goes on although the time scale is 0, so it cannot depend on scaled game time.
  l.w.Seconds(2);
  ASSERT_NE(l.ads->CloseButton(), nullptr);
  Rect r = l.ads->CloseButton()->GetComponent<RectTransform>()->worldRect();
  Vec2 at{r.x + r.width / 2, r.y + r.height / 2};
  in.BeginFrame();
  in.TouchDown(3, at);
  in.TouchUp(3, at);
  l.w.game.Frame(kStep);
  l.w.Seconds(0.05);  // the click lands, the pause is lifted
  EXPECT_FALSE(l.ads->FullScreenAdShowing());
  EXPECT_EQ(l.w.rewards->paid, 0) << "closed early";
  EXPECT_EQ(l.w.game.time().timeScale, 1);

  // Loaded again after the close, watched to the end: paid once.
  l.w.Seconds(1.1);
  ASSERT_TRUE(l.w.ads->RewardedReady());
  l.w.ads->ShowRewardedAd("booster");
  l.w.Seconds(5.1);
  EXPECT_TRUE(l.ads->Rewarded());
  // Paid while the ad is still on screen; the check after closing shows that the close does not
  // pay again.
  EXPECT_EQ(l.w.rewards->paid, 1);
  l.ads->Close();
  l.w.Seconds(1);
  EXPECT_EQ(l.w.rewards->paid, 1);
  // Two shows give three entries: the first was closed early, the second watched and then closed.
  EXPECT_EQ(l.w.Results("video_ads_watch"),
            (std::vector<std::string>{"rew_closed", "rew_watched", "rew_closed"}));
}

TEST(LocalAds, FailNeverPaysAndKeepsRetryingSlowBecomesReadyLater) {
  Local fail(LocalAdsMode::Fail);
  fail.w.Frame();
  // 9.5 s in all: loads fail at about 1, 4 and 9 s, with waits of 2 and 4 s between them. The
  // third failure has then been counted and its 8 s wait has just begun.
  fail.w.Seconds(1 + 2 + 1 + 4 + 1 + 0.5);  // three loads of a second each, failed, and two waits
  EXPECT_EQ(fail.w.rewarded->retryAttempt, 3);
  EXPECT_EQ(fail.w.interstitials->retryAttempt, 3);
  EXPECT_FALSE(fail.w.ads->RewardedReady());
  fail.w.ads->ShowRewardedAd("chest");
  fail.w.Frame();
  EXPECT_FALSE(fail.ads->FullScreenAdShowing());
  EXPECT_EQ(fail.w.rewards->paid, 0);
  EXPECT_EQ(fail.w.Results("video_ads_available").back(), "not_available");

  Local slow(LocalAdsMode::Slow);
  slow.w.Frame();
  slow.w.Seconds(6);
  EXPECT_FALSE(slow.w.ads->RewardedReady());
  slow.w.Seconds(7);
  EXPECT_TRUE(slow.w.ads->RewardedReady());
  // A slow load is not a failure, so it leaves the retry count alone.
  EXPECT_EQ(slow.w.rewarded->retryAttempt, 0);
}

TEST(LocalAds, TheBannerStripStandsAtTheBottomWhileShown) {
  Local l(LocalAdsMode::Ok);
  // Set after the world is built but before its first frame, which is early enough because the
  // switch is read at the start of play.
  l.w.game.prefs().SetInt("activateBanner", 1);
  l.w.Frame();
  EXPECT_FALSE(l.ads->BannerVisible());
  l.w.Seconds(1.1);
  ASSERT_TRUE(l.ads->BannerVisible());
  Rect strip = l.ads->BannerStrip()->GetComponent<RectTransform>()->worldRect();
  // The bottom edge of the screen is y = 0 in world rectangles.
  EXPECT_NEAR(strip.y, 0, 0.5f);
  EXPECT_NEAR(strip.width, 720, 0.5f);
  EXPECT_EQ(l.ads->BannerStrip()->color.a, 1);
  l.w.ads->HideBanner();
  // Hiding and showing take effect at once, with no frame in between.
  EXPECT_FALSE(l.ads->BannerVisible());
  l.w.ads->ShowBanner();
  EXPECT_TRUE(l.ads->BannerVisible());
}

}  // namespace
}  // namespace isle::ads_test
