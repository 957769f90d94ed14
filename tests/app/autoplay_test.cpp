// The autoplay bot on the small building ground: it only steers and taps, yet the site and the
// cloud get paid and it reports each as it sees it finish; the same seed plays the same game.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/AutoplayBot.h"
#include "game_registration.h"
#include "platform/core/Game.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/services/Random.h"

namespace isle {
namespace {

std::vector<std::string> Play(uint64_t seed, double seconds) {
  Game game;
  game.log().SetQuiet(true);
  RegisterGameTypes(game.types());
  game.random().Reseed(seed);
  EXPECT_TRUE(game.scenes().LoadNow("Buildings"));
  AutoplayBot bot(game, nullptr);
  for (int i = 0; i < seconds * 60; ++i) {
    Input::Of(game).BeginFrame();
    bot.BeforeFrame(1.0f / 60);
    game.Frame(1.0 / 60);
  }
  return bot.milestones();
}

bool Has(const std::vector<std::string>& lines, const std::string& tail) {
  for (const std::string& l : lines)
    if (l.size() >= tail.size() && l.compare(l.size() - tail.size(), tail.size(), tail) == 0 && l.rfind("t=", 0) == 0)
      return true;
  return false;
}

TEST(AutoplayBot, PaysTheSiteAndTheCloudByWalkingAndReportsEachOnceAndTheSameSeedPlaysTheSame) {
  std::vector<std::string> first = Play(7, 60);
  EXPECT_TRUE(Has(first, "building complete: Sawmill"));
  EXPECT_TRUE(Has(first, "cloud opened: Cloud_Small"));
  auto count = [&](const char* what) {
    return std::count_if(first.begin(), first.end(), [what](const std::string& l) { return l.find(what) != std::string::npos; });
  };
  const auto sites = count(" building complete: ") + count(" cloud opened: ");
  EXPECT_EQ(sites, 2) << "one line per finished site";
  EXPECT_EQ(count(" banner: "), sites + count(" tier ")) << "one banner per finished site and per tier reached";
  EXPECT_TRUE(Has(first, "banner: Sawmill built!"));
  EXPECT_TRUE(Has(first, "banner: Cloud opened!"));
  EXPECT_EQ(Play(7, 60), first);
}

}  // namespace
}  // namespace isle
