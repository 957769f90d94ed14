// The main level played end to end by the autoplay bot through the real program: from a fresh
// data folder it opens every cloud and completes every building and says when, fights its way
// through the monster region and levels up; the same seed plays the same game to the same saved
// record; a restart finds it all, the character's level and experience included. From level 8 on
// the bot collects the cards monsters drop and upgrades them; the card state, kept in the
// preference store apart from the level record, is found again after a restart.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "buildings/BuildingBase.h"
#include "game_registration.h"
#include "platform/core/Game.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/data/JsonRecord.h"
#include "platform/store/PreferenceStore.h"
#include "program_run.h"
#include "save/level/GameLevelSave.h"

namespace isle {
namespace {

namespace fs = std::filesystem;

// Under the sanitizers the game runs many times slower: play the opening only.
constexpr bool kWholeRegion = !program_run::kUnderSanitizer;

struct PlayRun {
  std::vector<std::string> milestones;
  std::string summary;
  std::string record;
  /// Every stored card key of the run's preference store that holds a value.
  std::map<std::string, int> cards;
};

const char* const kCardTypes[] = {"dmg", "critdmg", "resincome", "rewards"};
const char* const kCardTiers[] = {"common", "rare", "legendary", "epic"};

// `fromLoader`: a first start, through the loader and the tutorial, as a player's first game.
PlayRun Play(const fs::path& dataDir, double seconds, int seed, bool autoplay = true, bool fromLoader = false) {
  std::ostringstream args;
  args << "--headless " << (fromLoader ? "" : "--scene Map_1 ") << "--seconds " << seconds << " --seed " << seed
       << (autoplay ? " --autoplay" : "");
  PlayRun run;
  std::istringstream lines(program_run::Run(args.str(), dataDir));
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("t=", 0) == 0) run.milestones.push_back(line);
    if (line.rfind("frames=", 0) == 0) run.summary = line;
  }
  run.record = program_run::StoredLevelText(dataDir);
  Log log;
  auto prefs = PreferenceStore::OpenFile((dataDir / "prefs.db").string(), log);
  if (prefs) {
    for (const char* type : kCardTypes)
      for (const char* tier : kCardTiers)
        for (const char* suffix : {"_card", "_card_stage", "_card_buff", "_card_plug"}) {
          const std::string key = std::string(type) + "_" + tier + suffix;
          if (prefs->HasKey(key)) run.cards[key] = prefs->GetInt(key, 0);
        }
    if (prefs->HasKey("firstCardLoot")) run.cards["firstCardLoot"] = prefs->GetInt("firstCardLoot", 0);
  }
  return run;
}

// The site lines of a run ("cloud opened: NAME", "building complete: NAME"), without their time
// stamps, in the order printed (tier, fight and level lines left out).
std::vector<std::string> SiteLines(const PlayRun& run) {
  std::vector<std::string> out;
  for (const std::string& line : run.milestones) {
    size_t space = line.find(' ');
    if (space == std::string::npos) continue;
    std::string text = line.substr(space + 1);
    if (text.rfind("cloud opened: ", 0) == 0 || text.rfind("building complete: ", 0) == 0) out.push_back(text);
  }
  return out;
}

int Count(const PlayRun& run, const std::string& prefix) {
  int n = 0;
  for (const std::string& line : run.milestones) n += line.find(prefix) != std::string::npos;
  return n;
}

std::optional<GameLevelSaveData> Record(const PlayRun& run) { return program_run::ReadLevelRecord(run.record); }

std::set<std::string> Reported(const PlayRun& run) {
  std::vector<std::string> lines = SiteLines(run);
  return {lines.begin(), lines.end()};
}

fs::path Fresh(const char* name) {
  fs::path dir = fs::temp_directory_path() / (std::string("isle-autoplay-") + name + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  return dir;
}

TEST(Map1Autoplay, TheBotOpensTheRegionTheSameSeedPlaysTheSameAndARestartFindsItSaved) {
  const std::set<std::string> sites = program_run::OpenSitesOfMap1();
  ASSERT_GE(sites.size(), 2u) << "the level offers sites to build";
  const std::set<std::string> tutorial = program_run::OpenSitesOf("Tutorial");
  // The whole island: every region, the last cloud and the boss beyond it.
  const double seconds = kWholeRegion ? 4000 : 240;

  // From the loader: the tutorial's sites come first, then the island's.
  fs::path a = Fresh("a");
  PlayRun first = Play(a, seconds, 1, true, kWholeRegion);
  ASSERT_FALSE(first.summary.empty()) << "the run ended with its summary line";
  std::set<std::string> done = Reported(first);
  for (const std::string& line : tutorial) done.erase(line);
  if (kWholeRegion) {
    for (const std::string& site : sites) EXPECT_TRUE(done.count(site)) << "never reported: " << site;
  } else {
    EXPECT_GE(done.size(), 1u) << "the opening pays for at least one site";
  }
  for (const std::string& line : done) EXPECT_TRUE(sites.count(line)) << "reported more than the level has: " << line;
  EXPECT_EQ(SiteLines(first).size(), done.size() + (kWholeRegion ? tutorial.size() : 0)) << "each site is reported once";
  if (kWholeRegion) {
    // The summary's counters are the tutorial's and the island's sites, each counted once.
    int clouds = 0;
    for (const std::set<std::string>* level : {&sites, &tutorial})
      for (const std::string& line : *level) clouds += line.rfind("cloud opened: ", 0) == 0 ? 1 : 0;
    const int buildings = static_cast<int>(sites.size() + tutorial.size()) - clouds;
    EXPECT_EQ(program_run::SummaryNumber(first.summary, "cloudsOpened"), clouds) << first.summary;
    EXPECT_EQ(program_run::SummaryNumber(first.summary, "buildingsConstructed"), buildings) << first.summary;
  }
  // The character choice opens at the first start: the bot takes the first card before anything else.
  ASSERT_FALSE(first.milestones.empty());
  {
    // (From the loader the tutorial's lines come first; the choice opens as the island loads.)
    size_t chosen = first.milestones.size(), firstSite = first.milestones.size();
    for (size_t i = 0; i < first.milestones.size(); ++i) {
      const std::string& line = first.milestones[i];
      if (chosen == first.milestones.size() && line.find(" character chosen: Lambert") != std::string::npos) chosen = i;
      const size_t space = line.find(' ');
      if (firstSite == first.milestones.size() && space != std::string::npos && sites.count(line.substr(space + 1)))
        firstSite = i;
    }
    EXPECT_LT(chosen, firstSite) << "the choice comes before anything is built on the island";
  }
  EXPECT_EQ(Count(first, " character chosen: "), 1);
  // The pause panel, once, right after the character choice: opened with the HUD button, left
  // with Resume.
  // The bot looks twice (half a second of play) between the two lines; the game's clock, held
  // while the panel is open, moves through only one of those looks.
  EXPECT_EQ(Count(first, " pause: opened"), 1);
  EXPECT_EQ(Count(first, " pause: resumed"), 1);
  {
    auto at = [&](const std::string& what) {
      for (size_t i = 0; i < first.milestones.size(); ++i)
        if (first.milestones[i].find(what) != std::string::npos) return static_cast<int>(i);
      return -1;
    };
    auto stamp = [&](int i) { return std::stod(first.milestones[static_cast<size_t>(i)].substr(2)); };
    const int chosen = at(" character chosen: "), opened = at(" pause: opened"), resumed = at(" pause: resumed");
    ASSERT_GE(chosen, 0);
    ASSERT_GT(opened, chosen) << "the window held the screen before";
    ASSERT_GT(resumed, opened);
    EXPECT_LT(stamp(resumed) - stamp(opened), 0.45) << first.milestones[static_cast<size_t>(opened)] << " / "
                                                    << first.milestones[static_cast<size_t>(resumed)];
  }
  ASSERT_FALSE(first.record.empty()) << "the level was saved on the way out";
  std::optional<GameLevelSaveData> record = Record(first);
  ASSERT_TRUE(record);
  if (kWholeRegion) {
    // The monster region behind the last cloud was fought through: kills, level-ups, the boss.
    EXPECT_GT(program_run::SummaryNumber(first.summary, "enemiesKilled"), 0) << first.summary;
    EXPECT_GT(Count(first, " enemy killed: "), 0);
    EXPECT_GE(Count(first, " level up: "), 2);
    EXPECT_GE(Count(first, " enemy killed: Troll"), 1) << "the boss at the region's far end";
    EXPECT_GE(record->playerSaveData.playerLevel, 2);
    // The sawmill produced boards and the character collected them from its stock.
    int boards = 0;
    for (const ResourceBase& r : record->playerSaveData.resourcesStored)
      if (r.name == ResourceType::Board) boards += r.amount;
    EXPECT_GT(boards, 0) << "boards from the sawmill in the saved inventory";
    // Cards: past level 8 the fights drop some; each one the bot reports collected is unlocked
    // in the store, and each upgrade it reports stands there.
    EXPECT_GE(Count(first, " card collected: "), 3);
    EXPECT_EQ(first.cards["firstCardLoot"], 1);
    for (const std::string& line : first.milestones) {
      for (const char* what : {" card collected: ", " card upgraded: "}) {
        const size_t at = line.find(what);
        if (at == std::string::npos) continue;
        std::istringstream words(line.substr(at + std::string(what).size()));
        std::string type, tier;
        int stage = 0;
        words >> type >> tier >> stage;
        const std::string key = type + "_" + tier;
        EXPECT_EQ(first.cards[key + "_card_plug"], 1) << line;
        EXPECT_GT(first.cards[key + "_card_buff"], 0) << line;
        if (std::string(what) == " card upgraded: ") EXPECT_GE(first.cards[key + "_card_stage"], stage) << line;
      }
    }
    EXPECT_GE(Count(first, " card upgraded: "), 1) << "the badge led the bot to an upgrade";
  }

  // A restart with the same folder, without the bot: everything stands as it was.
  PlayRun again = Play(a, 0.1, 1, false);
  auto counters = [](const std::string& summary) { return summary.substr(summary.find("cloudsOpened=")); };
  ASSERT_NE(again.summary.find("cloudsOpened="), std::string::npos) << again.summary;
  EXPECT_EQ(counters(again.summary), counters(first.summary));
  std::optional<GameLevelSaveData> restarted = Record(again);
  ASSERT_TRUE(restarted);
  EXPECT_EQ(restarted->playerSaveData.playerLevel, record->playerSaveData.playerLevel);
  EXPECT_EQ(restarted->playerSaveData.playerExperience, record->playerSaveData.playerExperience);
  EXPECT_EQ(again.cards, first.cards) << "the cards are all still there";
  PlayRun later = Play(a, 60, 1);
  // The bot goes on building what the first run left open (the short sanitizer run leaves
  // some); nothing the first run finished is reported again.
  for (const std::string& line : Reported(later)) EXPECT_FALSE(done.count(line)) << "finished twice: " << line;
  EXPECT_EQ(Count(later, " character chosen: "), 0) << "the choice opens by itself only once";
  fs::remove_all(a);

  if (!kWholeRegion) return;
  fs::path b = Fresh("b");
  PlayRun twin = Play(b, seconds, 1, true, true);
  EXPECT_EQ(twin.milestones, first.milestones) << "the same seed prints the same milestones";
  EXPECT_EQ(twin.record, first.record) << "and saves the same level";
  fs::remove_all(b);

  fs::path c = Fresh("c");
  PlayRun other = Play(c, seconds, 2);  // straight into the island
  std::set<std::string> otherDone = Reported(other);
  for (const std::string& site : sites) EXPECT_TRUE(otherDone.count(site)) << "seed 2 never reported: " << site;
  fs::remove_all(c);
}

}  // namespace
}  // namespace isle
