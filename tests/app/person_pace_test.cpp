// The bot at the person pace, run as the real program from the loader: the same seed plays the
// same game and prints the same pace report; it plays slower than the fast pace; and the report
// agrees with the milestone lines printed before it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "parse_args.h"
#include "program_run.h"

namespace isle {
namespace {

namespace fs = std::filesystem;

// The lines that count as progress for the gaps: something new for the player.
const char* const kProgress[] = {" cloud opened: ", " building complete: ", " tier ", " quest done: ",
                                 " item upgraded: ", " master found: ", " chest opened"};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A fresh data folder per run: every run starts from the loader and the tutorial.
std::string PlayFromTheLoader(const std::string& mode, int seed, int seconds) {
  fs::path dir = fs::temp_directory_path() / ("isle_person_pace_" + std::to_string(::getpid()) + "_" + mode.substr(2));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::string out = program_run::Run("--headless " + mode + " --seconds " + std::to_string(seconds) + " --seed " +
                                         std::to_string(seed),
                                     dir);
  fs::remove_all(dir);
  return out;
}

// The output without the wall time (the one number that differs between two equal runs).
std::vector<std::string> Comparable(const std::string& out) {
  std::vector<std::string> lines = Lines(out);
  for (std::string& l : lines)
    if (size_t at = l.find(" wall_seconds="); at != std::string::npos) l.erase(at, l.find(' ', at + 1) - at);
  return lines;
}

// The stamp of a milestone line ("t=12.3s ..."), -1 for another line.
double Stamp(const std::string& line) { return line.rfind("t=", 0) == 0 ? std::atof(line.c_str() + 2) : -1; }

// The first milestone line containing `what`, its stamp; -1 when none.
double FirstStamp(const std::vector<std::string>& lines, const std::string& what) {
  for (const std::string& l : lines)
    if (Stamp(l) >= 0 && l.find(what) != std::string::npos) return Stamp(l);
  return -1;
}

// The number after `label` in `line` ("first cloud 7.9s" -> 7.9), -1 when the label is missing.
double After(const std::string& line, const std::string& label) {
  size_t at = line.find(label);
  return at == std::string::npos ? -1 : std::atof(line.c_str() + at + label.size());
}

TEST(PersonPace, TheFlagChoosesThePaceAndOnlyThePersonPaceIsNamed) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    bool autoplay;
    bool person;
  };
  const Case cases[] = {
      {{}, true, false, false},
      {{"--autoplay"}, true, true, false},
      {{"--autoplay=person"}, true, true, true},
      {{"--autoplay=walk"}, false, false, false},
      {{"--autoplay=Person"}, false, false, false},
  };
  for (const Case& c : cases) {
    CommandLine cl;
    std::string error;
    SCOPED_TRACE(c.args.empty() ? "(none)" : c.args.back());
    ASSERT_EQ(test::ParseArgs(c.args, cl, error), c.ok) << error;
    if (!c.ok) continue;
    EXPECT_EQ(cl.autoplay, c.autoplay);
    EXPECT_EQ(cl.autoplayPerson, c.person);
  }
  EXPECT_NE(CommandLineUsage().find("--autoplay=person"), std::string::npos);
}

TEST(PersonPace, TheSameSeedPlaysTheSameSlowerThanTheFastPaceAndReportsWhatItPrinted) {
  const int seconds = program_run::kUnderSanitizer ? 60 : 240;
  const std::string person = PlayFromTheLoader("--autoplay=person", 3, seconds);
  EXPECT_EQ(Comparable(PlayFromTheLoader("--autoplay=person", 3, seconds)), Comparable(person))
      << "a seeded person run plays the same twice";
  const std::vector<std::string> lines = Lines(person);
  const std::vector<std::string> fast = Lines(PlayFromTheLoader("--autoplay", 3, seconds));
  EXPECT_TRUE(std::none_of(fast.begin(), fast.end(), [](const std::string& l) { return l.rfind("person pace", 0) == 0; }))
      << "the fast pace prints no pace report";

  // The report follows the summary line.
  auto summary = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("frames=", 0) == 0; });
  ASSERT_NE(summary, lines.end()) << person;
  ASSERT_GE(lines.end() - summary, 3) << person;
  const std::string& report = summary[1];
  const std::string& aims = summary[2];
  ASSERT_EQ(report.rfind("person pace: first resource ", 0), 0u) << report;
  ASSERT_EQ(aims.rfind("person pace aims: ", 0), 0u) << aims;
  for (const char* aim : {"first resource within 5s ", "first cloud within 120s ", "no gap over 180s ",
                          "finish in 60 to 90 min "}) {
    size_t at = aims.find(aim);
    ASSERT_NE(at, std::string::npos) << aim;
    const std::string mark = aims.substr(at + std::string(aim).size(), 4);
    EXPECT_TRUE(mark == "met," || mark == "met" || mark.rfind("miss", 0) == 0) << aims;
  }

  // The first cloud the report gives is the first cloud line printed, and the person's first
  // cloud of the main island comes after the fast pace's.
  const double firstCloud = FirstStamp(lines, " cloud opened: ");
  ASSERT_GE(firstCloud, 0) << person;
  EXPECT_NEAR(After(report, "first cloud "), firstCloud, 0.051) << report;
  if (!program_run::kUnderSanitizer) {
    const double personNorth = FirstStamp(lines, " cloud opened: Cloud North");
    const double fastNorth = FirstStamp(fast, " cloud opened: Cloud North");
    ASSERT_GE(personNorth, 0) << person;
    ASSERT_GE(fastNorth, 0);
    EXPECT_GT(personNorth, fastNorth) << "the person pace reaches the main island's first cloud later";
  }

  // No two progress lines lie further apart than the longest gap reported. The stamps and the
  // gap are each rounded to a tenth, so two stamps' difference may exceed the gap's by 0.1.
  double last = -1, widest = 0;
  for (const std::string& l : lines) {
    if (Stamp(l) < 0) continue;
    const bool progress = std::any_of(std::begin(kProgress), std::end(kProgress),
                                      [&](const char* kind) { return l.find(kind) != std::string::npos; });
    if (!progress) continue;
    if (last >= 0) widest = std::max(widest, Stamp(l) - last);
    last = Stamp(l);
  }
  EXPECT_GE(After(report, "longest gap ") + 0.101, widest) << report;

  // One region per cloud opened, in order, each from its cloud's line to the next one's.
  std::vector<std::string> clouds;
  std::vector<double> opened;
  for (const std::string& l : lines)
    if (size_t at = l.find(" cloud opened: "); Stamp(l) >= 0 && at != std::string::npos) {
      clouds.push_back(l.substr(at + 15));
      opened.push_back(Stamp(l));
    }
  std::vector<std::string> regions(summary + 3, lines.end());
  ASSERT_EQ(regions.size(), clouds.size()) << person;
  for (size_t i = 0; i < regions.size(); ++i) {
    SCOPED_TRACE(regions[i]);
    EXPECT_EQ(regions[i].rfind("region " + clouds[i] + ": from ", 0), 0u);
    EXPECT_NEAR(After(regions[i], ": from "), opened[i], 0.051);
    if (i + 1 < regions.size()) {
      EXPECT_NEAR(After(regions[i], " to "), opened[i + 1], 0.051);
    }
  }
}

}  // namespace
}  // namespace isle
