// The autoplay bot meets advertisements on the Ads test ground: it waits for a rewarded ad's end,
// taps its close button and reports the reward once; an interstitial is closed without a line;
// with ads that never load, nothing blocks the run and nothing is reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/AutoplayBot.h"
#include "game_registration.h"
#include "platform/core/Game.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/services/LocalAds.h"
#include "platform/ui/UISystem.h"

namespace isle {
namespace {

struct AdRun {
  std::vector<std::string> milestones;
  double gameSeconds = 0;
  bool adUp = false;
};

AdRun Play(LocalAdsMode mode, double seconds) {
  Game game;
  game.log().SetQuiet(true);
  RegisterGameTypes(game.types());
  game.random().Reseed(1);
  UISystem::Of(game).SetScreen({720, 1280, 320});
  LocalAdsSettings settings;
  settings.mode = mode;
  auto provider = std::make_unique<LocalAds>(game, settings);
  LocalAds* ads = provider.get();
  AdsSystem::Of(game).SetService(std::move(provider));
  EXPECT_TRUE(game.scenes().LoadNow("Ads"));
  AutoplayBot bot(game, nullptr);
  for (int i = 0; i < seconds * 60; ++i) {
    Input::Of(game).BeginFrame();
    bot.BeforeFrame(1.0f / 60);
    game.Frame(1.0 / 60);
  }
  return {bot.milestones(), game.time().time, ads->FullScreenAdShowing()};
}

TEST(AutoplayBotAds, WatchesEachAdToItsEndAndReportsEachRewardOnce) {
  AdRun ok = Play(LocalAdsMode::Ok, 62);
  long rewards = std::count_if(ok.milestones.begin(), ok.milestones.end(),
                               [](const std::string& l) { return l.find("ad watched: test") != std::string::npos; });
  EXPECT_EQ(rewards, 1) << "one line per reward; the interstitial prints none";
  EXPECT_FALSE(ok.adUp) << "every ad was closed";
  // The game stood still under the rewarded ad (5 s) and the interstitial (3 s), a frame or so each.
  EXPECT_NEAR(ok.gameSeconds, 62 - 8, 0.2);

  AdRun fail = Play(LocalAdsMode::Fail, 20);
  EXPECT_TRUE(fail.milestones.empty());
  EXPECT_NEAR(fail.gameSeconds, 20, 0.1) << "nothing paused the game";
}

}  // namespace
}  // namespace isle
