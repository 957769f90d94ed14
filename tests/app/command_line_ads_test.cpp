/*
 * Runs argument lists through ParseArgs and compares the mode LocalAdsSettingsFor derives from the
 * accepted ones, an absent flag giving Ok.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "parse_args.h"
#include "platform/services/LocalAds.h"

namespace isle {
namespace {

TEST(CommandLineAds, TheAdsFlagPicksTheLocalProvidersModeAndRefusesOthers) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    // Compared only when ok is true; in refused rows it merely fills the field.
    LocalAdsMode mode;
  };
  const Case cases[] = {
      {{}, true, LocalAdsMode::Ok},
      {{"--ads", "ok"}, true, LocalAdsMode::Ok},
      {{"--ads", "slow"}, true, LocalAdsMode::Slow},
      {{"--ads", "fail"}, true, LocalAdsMode::Fail},
      {{"--ads", "never"}, false, LocalAdsMode::Ok},
      {{"--ads"}, false, LocalAdsMode::Ok},
  };
  // Each row gets a fresh CommandLine, so no mode carries over from the row before.
  for (const Case& c : cases) {
    CommandLine cl;
    std::string error;
    SCOPED_TRACE(c.args.empty() ? "(none)" : c.args.back());
    ASSERT_EQ(test::ParseArgs(c.args, cl, error), c.ok) << error;
    if (c.ok) EXPECT_EQ(LocalAdsSettingsFor(cl).mode, c.mode);
  }
  EXPECT_NE(CommandLineUsage().find("--ads ok|slow|fail"), std::string::npos);
}

}  // namespace
}  // namespace isle
