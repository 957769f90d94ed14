// The service buildings played end to end on Map_1 from a fresh data folder: the bot trades at
// an exchange stall, takes a wishing well's reward and visits the farm island once; played again
// "an hour later" by the device clock, the well is ready at once and gives a second reward,
// while a restart at once finds it still waiting.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace isle {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> PlayMap1(const fs::path& dataDir, double seconds, double clockOffset = 0) {
  std::ostringstream cmd;
  cmd << ISLE_BINARY_DIR << "/cloudisle --headless --autoplay --scene Map_1 --seconds " << seconds
      << " --seed 1 --clock-offset " << clockOffset << " --data-dir '" << dataDir.string() << "' 2>&1";
  std::vector<std::string> milestones;
  if (FILE* p = popen(cmd.str().c_str(), "r")) {
    char buf[1024];
    while (fgets(buf, sizeof buf, p)) {
      std::string line(buf);
      if (!line.empty() && line.back() == '\n') line.pop_back();
      if (line.rfind("t=", 0) == 0) milestones.push_back(line);
    }
    pclose(p);
  }
  return milestones;
}

std::vector<std::string> With(const std::vector<std::string>& lines, const std::string& text) {
  std::vector<std::string> out;
  for (const std::string& line : lines)
    if (line.find(text) != std::string::npos) out.push_back(line.substr(line.find(' ') + 1));
  return out;
}

double Time(const std::string& line) { return std::stod(line.substr(2)); }

TEST(ServicesAutoplay, TheBotTradesWishesAndFarmsAndAnHourLaterTheWellIsReadyAgain) {
  const fs::path dir = fs::temp_directory_path() / ("isle-services-" + std::to_string(::getpid()));
  const fs::path soon = dir.string() + "-soon";
  fs::remove_all(dir);
  fs::remove_all(soon);
  const std::vector<std::string> first = PlayMap1(dir, 1150);

  const std::vector<std::string> trades = With(first, " exchange: ");
  ASSERT_FALSE(trades.empty()) << "the bot never traded at a stall";
  for (const std::string& trade : trades)
    EXPECT_TRUE(trade == "exchange: Pine\u2192Stone" || trade == "exchange: Stone\u2192Oak") << trade;
  const std::vector<std::string> wishes = With(first, " well reward: ");
  ASSERT_FALSE(wishes.empty()) << "the bot never took a reward from the well";
  for (const std::string& wish : wishes)
    EXPECT_TRUE(wish == "well reward: Oak" || wish == "well reward: Stone" || wish == "well reward: Pine") << wish;
  EXPECT_EQ(With(first, " ad watched: wishing_well").size(), wishes.size()) << "each wish paid for by an ad";

  // The farm island: once, for its 45 s.
  std::vector<std::string> entered, left;
  for (const std::string& line : first) {
    if (line.find(" farm island: entered") != std::string::npos) entered.push_back(line);
    if (line.find(" farm island: left") != std::string::npos) left.push_back(line);
  }
  ASSERT_EQ(entered.size(), 1u);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_NEAR(Time(left[0]) - Time(entered[0]), 45, 0.1);

  // The well's wait (four minutes, restarted by the last wish) runs on while the game is closed.
  fs::copy(dir, soon, fs::copy_options::recursive);
  const std::vector<std::string> atOnce = PlayMap1(soon, 120);
  EXPECT_TRUE(With(atOnce, " well reward: ").empty()) << "restarted at once, the well still waits";
  const std::vector<std::string> later = PlayMap1(dir, 120, 3600);
  EXPECT_EQ(With(later, " well reward: ").size(), 1u) << "an hour later the well is ready at once";
  fs::remove_all(dir);
  fs::remove_all(soon);
}

}  // namespace
}  // namespace isle
