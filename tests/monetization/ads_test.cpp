/*
 * Drives the ad components over a scripted service in simulated time and checks two outputs: the
 * calls that reach the service and the results reported to analytics. Requests enter through
 * AllAds, while service callbacks are posted with Send and checked after at least one more frame
 * has run. The world built for each test or table case has its own game, so cool-downs and retry
 * counts start afresh. Waits are whole frames at 60 a second, which lets the tests look just
 * before and just after a time limit.
 */
#include <functional>

#include "ads_fixture.h"
#include "platform/core/SceneManager.h"

namespace isle::ads_test {
namespace {

using Event = AdCallback::Event;

// Counts interstitial shows whatever their placement. rfind with start position 0 can match
// nowhere but at the beginning, so it works as a prefix test, and each match adds 1.
int Shown(AdsWorld& w) {
  int n = 0;
  for (const std::string& c : w.scripted().calls) n += c.rfind("show interstitial", 0) == 0;
  return n;
}

// The key and the initialize call are checked before a frame has run, so both must come from
// creating the components, the key first. The unit ids are then compared with the same
// default-built settings in all three components.
TEST(AllAds, StartsTheServiceWithTheBuildsKeyAndEveryComponentNamesTheSameUnits) {
  const AdsBuildSettings settings;
  EXPECT_EQ(settings.sdkKey.size(), 86u);
  for (const std::string& unit : {settings.interstitialAdUnitId, settings.rewardedAdUnitId, settings.bannerAdUnitId}) {
    EXPECT_EQ(unit.size(), 16u);
    // npos means that no character outside the hex digits was found.
    EXPECT_EQ(unit.find_first_not_of("0123456789abcdefABCDEF"), std::string::npos) << unit;
  }
  AdsWorld w;
  ASSERT_GE(w.scripted().calls.size(), 2u);
  EXPECT_EQ(w.scripted().calls[0], "key " + settings.sdkKey);
  EXPECT_EQ(w.scripted().calls[1], "initialize");
  EXPECT_TRUE(w.ads->interDelay) << "the start cool-down runs from creation";
  EXPECT_EQ(w.interstitials->adUnitId, settings.interstitialAdUnitId);
  EXPECT_EQ(w.rewarded->adUnitId, settings.rewardedAdUnitId);
  EXPECT_EQ(w.banners->bannerAdUnitId, settings.bannerAdUnitId);
  w.Frame();
  EXPECT_EQ(w.scripted().Count("load interstitial"), 1) << "loaded at the start of play";
  EXPECT_EQ(w.scripted().Count("load rewarded"), 1);
}

// Each case gets a new world, 11 seconds of play, its own requests and one more second for a
// delayed show to happen. Shows and availability reports are compared separately, because a
// request can be reported and still show nothing.
TEST(AllAds, EveryGateOfAnInterstitialRequest) {
  struct Case {
    const char* name;
    int clouds;
    std::function<void(AdsWorld&)> play;  // starts 11 s in, past the start cool-down
    int shows;
    // Expected availability results in order. A request stopped at a gate reports nothing, so its
    // list stays empty.
    std::vector<std::string> available;
  };
  auto request = [](AdsWorld& w) { w.ads->ShowInterstitialAd("building_complete", 0.6f); };
  const Case cases[] = {
      {"seven clouds are too few", 7, request, 0, {}},
      {"eight clouds are enough", 8, request, 1, {"success"}},
      {"a second request 10 s later falls in the cool-down", 8,
       [&](AdsWorld& w) { request(w), w.Seconds(10), request(w); }, 1, {"success"}},
      {"a second request 46 s later is past it", 8, [&](AdsWorld& w) { request(w), w.Seconds(46), request(w); }, 2,
       {"success", "success"}},
      {"a rewarded ad 5 s before restarts the cool-down", 8,
       [&](AdsWorld& w) {
         w.scripted().rewardedReady = true;
         // The one success expected in this case is the rewarded ad's own report; the interstitial
         // request that follows is stopped before it reports.
         w.ads->ShowRewardedAd("chest");
         w.Seconds(5);
         request(w);
       },
       0, {"success"}},
      {"an ad not loaded starts no cool-down: the next request is tried", 8,
       [&](AdsWorld& w) {
         // Overrides the ready flag that the loop below sets for each case.
         w.scripted().interstitialReady = false;
         request(w);
         w.Seconds(1);
         w.scripted().interstitialReady = true;
         request(w);
       },
       1, {"not_available", "success"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdsWorld w;
    w.scripted().interstitialReady = true;
    w.statistics->statistics.cloudsOpened = c.clouds;
    w.Seconds(11);
    c.play(w);
    // Longer than the 0.6 s show delay, so an accepted request has reached the service before the
    // count.
    w.Seconds(1);
    EXPECT_EQ(Shown(w), c.shows);
    EXPECT_EQ(w.Results("video_ads_available"), c.available);
  }
}

// Brackets both limits. The requests come at 9.9 s and 10.1 s, either side of the ten-second
// cool-down. The show is then looked for after 30 frames (0.5 s) and after 39 frames (0.65 s),
// either side of the 0.6 s delay.
TEST(AllAds, NoInterstitialInTheFirstTenSecondsAndTheShowWaitsItsDelay) {
  AdsWorld w;
  w.scripted().interstitialReady = true;
  w.statistics->statistics.cloudsOpened = 8;
  w.Seconds(9.9);
  w.ads->ShowInterstitialAd("open_cloud", 0.6f);
  EXPECT_TRUE(w.Results("video_ads_available").empty()) << "the start cool-down";
  w.Seconds(0.2);
  w.ads->ShowInterstitialAd("open_cloud", 0.6f);
  // The accepted request raises the cool-down flag at once, before the ad is shown.
  EXPECT_TRUE(w.ads->interDelay);
  w.Seconds(0.5);
  EXPECT_EQ(Shown(w), 0);
  w.Seconds(0.15);
  EXPECT_EQ(w.scripted().Count("show interstitial open_cloud"), 1);
}

// The first world shows when the stored switch is written; the second starts with it already set,
// as a later run would, and follows the banner from creation to hiding.
TEST(AllAds, TheFirstRequestPastTheGatesSwitchesBannersOnForGood) {
  {
    AdsWorld w;
    w.statistics->statistics.cloudsOpened = 7;
    w.Seconds(11);
    w.ads->ShowInterstitialAd("close_chest", 0.5f);
    EXPECT_EQ(w.game.prefs().GetInt("activateBanner", 0), 0) << "a request stopped at the gates switches nothing";
    w.statistics->statistics.cloudsOpened = 8;
    w.ads->ShowInterstitialAd("close_chest", 0.5f);  // not ready: still switches banners on
    EXPECT_EQ(w.game.prefs().GetInt("activateBanner", 0), 1);
    EXPECT_EQ(w.scripted().Count("create banner " ISLE_ADS_BANNER_UNIT), 1);
    // The unready request started no cool-down, so the next one passes the gates again and proves
    // that a repeat creates no second banner.
    w.Seconds(11);
    w.ads->ShowInterstitialAd("close_chest", 0.5f);
    EXPECT_EQ(w.scripted().Count("create banner " ISLE_ADS_BANNER_UNIT), 1) << "once";
  }
  AdsWorld next(nullptr, 1);
  next.Frame();
  EXPECT_EQ(next.scripted().Count("create banner " ISLE_ADS_BANNER_UNIT), 1) << "created at the start";
  EXPECT_EQ(next.scripted().Count("show banner " ISLE_ADS_BANNER_UNIT), 0);
  // The banner is created in the first frame but shown about a second later, hence the check on
  // each side of that wait.
  next.Seconds(1.05);
  // A reference, not a copy: the hide call made further down has to be visible through it.
  const std::vector<std::string>& calls = next.scripted().calls;
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[calls.size() - 2], "show banner " ISLE_ADS_BANNER_UNIT);
  EXPECT_EQ(calls.back(), "banner colour 1") << "opaque black once shown";
  next.ads->HideBanner();
  EXPECT_EQ(calls.back(), "hide banner " ISLE_ADS_BANNER_UNIT) << "the interface hides it";
}

// The delay is 2 to the power of the attempt, capped at 64: attempt 3 waits 8 s, and attempt 7
// waits 64 s where doubling would give 128. The second half checks that the interstitial component
// really waits that long.
TEST(AdRetry, TheBackOffDoublesUpToSixtyFourSeconds) {
  const float expected[] = {2, 4, 8, 16, 32, 64, 64, 64};
  for (int attempt = 1; attempt <= 8; ++attempt) EXPECT_EQ(AdRetryDelay(attempt), expected[attempt - 1]) << attempt;

  AdsWorld w;
  w.Frame();
  for (int failure = 1; failure <= 3; ++failure) {
    const int loads = w.scripted().Count("load interstitial");
    w.scripted().Send(AdKind::Interstitial, Event::LoadFailed);
    // Stops 0.1 s short of the delay, then goes 0.1 s past it. For the third failure that is 7.9 s
    // with no new load and 8.1 s with exactly one.
    w.Seconds(AdRetryDelay(failure) - 0.1);
    EXPECT_EQ(w.scripted().Count("load interstitial"), loads) << "failure " << failure;
    w.Seconds(0.2);
    EXPECT_EQ(w.scripted().Count("load interstitial"), loads + 1) << "failure " << failure;
  }
  EXPECT_EQ(w.interstitials->retryAttempt, 3);
  w.scripted().Send(AdKind::Interstitial, Event::Loaded);
  w.Frame();
  EXPECT_EQ(w.interstitials->retryAttempt, 0) << "a load resets the back-off";
}

TEST(Interstitials, EachCallbackReportsUnderTheFrontsPlacementAndFailuresOrClosesLoadAgain) {
  AdsWorld w;
  w.Frame();
  // Set directly, without a request, to show that the callbacks take their placement from the
  // front when they report.
  w.ads->placement = "open_cloud";
  ScriptedAds& s = w.scripted();
  for (Event e : {Event::Displayed, Event::Clicked, Event::Hidden, Event::DisplayFailed})
    s.Send(AdKind::Interstitial, e, 1);
  w.Frame();
  // Displayed produces two reports, int_start here and int_watched in the list below, while
  // DisplayFailed is reported as int_load_failed.
  EXPECT_EQ(w.Results("video_ads_started"), (std::vector<std::string>{"int_start", "int_load_failed"}));
  EXPECT_EQ(w.Results("video_ads_watch"), (std::vector<std::string>{"int_watched", "int_clicked", "int_closed"}));
  for (const AnalyticsEvent& e : w.sink->flushed) {
    EXPECT_EQ(e.params.at("placement"), AnalyticsValue(std::string("open_cloud")));
    EXPECT_EQ(e.params.at("ad_type"), AnalyticsValue(std::string("interstitial")));
  }
  EXPECT_EQ(s.Count("load interstitial"), 3) << "at the start, after the close and after the failure";
  EXPECT_EQ(w.rewards->paid, 0);
}

// Show ids tie a reward to its ad. Show 1 is closed early, show 2 fails to display and show 3 is
// watched, so of the three rewards posted later just the first one for show 3 may pay.
TEST(Rewarded, PaysOnlyOnTheRewardOfTheAdItSawDisplayedAndOnlyOnce) {
  AdsWorld w;
  w.scripted().rewardedReady = true;
  w.Frame();
  w.ads->ShowRewardedAd("chest");
  EXPECT_EQ(w.scripted().Count("show rewarded chest"), 1);
  ScriptedAds& s = w.scripted();
  // Closed early, or failing to display: no reward.
  s.Send(AdKind::Rewarded, Event::Displayed, 1);
  s.Send(AdKind::Rewarded, Event::Hidden, 1);
  s.Send(AdKind::Rewarded, Event::DisplayFailed, 2);
  w.Frame();
  EXPECT_EQ(w.rewards->paid, 0);
  EXPECT_EQ(w.Results("video_ads_started"), (std::vector<std::string>{"rew_start", "rew_load_failed"}));
  // Watched to the end: paid once, whatever the service repeats.
  s.Send(AdKind::Rewarded, Event::Displayed, 3);
  s.Send(AdKind::Rewarded, Event::RewardReceived, 3);
  s.Send(AdKind::Rewarded, Event::RewardReceived, 3);
  // Show 2 was never displayed, so this reward is turned down for another reason than the repeat
  // above, and the two log lines tell them apart.
  s.Send(AdKind::Rewarded, Event::RewardReceived, 2);
  w.Frame();
  EXPECT_EQ(w.rewards->paid, 1);
  EXPECT_EQ(w.rewards->placement, "chest");
  EXPECT_EQ(w.Results("video_ads_watch"), (std::vector<std::string>{"rew_closed", "rew_watched"}));
  EXPECT_TRUE(w.game.log().Contains("an ad whose reward was already paid (show 3) is ignored"));
  EXPECT_TRUE(w.game.log().Contains("no ad it displayed (show 2) is ignored"));
}

// The ads object outlives the scene change and still receives the callback, so the reward has to
// be refused by comparing when the ad was displayed with when the scene was replaced.
TEST(Rewarded, ARewardArrivingAfterTheSceneWasReplacedIsIgnored) {
  AdsWorld w;
  w.Frame();
  w.scripted().Send(AdKind::Rewarded, Event::Displayed, 1);
  // Lets the display be handled under the old scene, before the load.
  w.Frame();
  ASSERT_TRUE(w.game.scenes().LoadFromText("Other", R"({"objects": []})", "test"));
  w.scripted().Send(AdKind::Rewarded, Event::RewardReceived, 1);
  w.Frame();
  ASSERT_TRUE(w.rewarded->IsAlive()) << "the ads object is kept across loads";
  EXPECT_EQ(w.rewarded->RewardsEarned(), 0);
  EXPECT_TRUE(w.game.log().Contains("displayed before the scene was replaced"));
}

}  // namespace
}  // namespace isle::ads_test
