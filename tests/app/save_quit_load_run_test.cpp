// A seeded run of the main level by the autoplay bot, interrupted at ten points: at each the
// program quits (and saves), a second program starts on the same data folder and quits at once
// (it loads the record two frames into play and saves it again on the way out), and the bot
// goes on from there. The record the restart writes is the one before it byte for byte, apart
// from what the load puts back on purpose; and the run, interrupted ten times, still opens
// every cloud and completes every building of the level.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "buildings/BuildingBase.h"
#include "buildings/BuildingState.h"
#include "platform/data/Json.h"
#include "program_run.h"
#include "rewards/PickableBuff.h"
#include "rewards/ResourceGroundPack.h"

namespace isle {
namespace {

namespace fs = std::filesystem;

/// Seconds the bot plays up to each quit, and after the tenth. Eight points 300 s apart while the
/// island is being built (sites half paid, a master on his way, items upgraded, a region behind
/// each cloud woken), two 400 s apart in the far regions, long enough for the walk back from the
/// start that every restart costs the bot; then 1600 s more to the last cloud, the forge and the
/// boss. An uninterrupted run finishes the island in about 3300 s of the 4800.
constexpr int kPoints = 10;
constexpr double kStretches[kPoints] = {300, 300, 300, 300, 300, 300, 300, 300, 400, 400};
constexpr double kLastStretch = 1600;
/// Three frames: the level save's start-up load runs on the third, then the quit saves.
constexpr const char* kQuitAtOnce = "--headless --scene Map_1 --seed 1 --seconds 0.05";

/// What the comparison needs to know of the main level's saved objects, in the order the level
/// save collects them (the order of their records): which ground packs and pickable buffs come
/// back after gathering, and which buildings are clouds.
struct RoundTripLevel {
  std::vector<bool> groundPacks;
  std::vector<bool> pickableBuffs;
  std::vector<bool> clouds;
};

RoundTripLevel ScanMap1() {
  Game game;
  game.log().SetQuiet(true);
  RegisterGameTypes(game.types());
  EXPECT_TRUE(game.scenes().LoadNow("Map_1"));
  game.Frame(1.0 / 60);
  RoundTripLevel out;
  GameLevelSave* save = game.FindObjectOfType<GameLevelSave>();
  EXPECT_NE(save, nullptr);
  if (!save) return out;
  for (const auto& part : save->resourceGroundPacks) {
    auto* pack = dynamic_cast<ResourceGroundPack*>(part.owner.get());
    out.groundPacks.push_back(pack && pack->respawnAfterGather);
  }
  for (const auto& part : save->pickableBuffs) {
    auto* buff = dynamic_cast<PickableBuff*>(part.owner.get());
    out.pickableBuffs.push_back(buff && buff->respawnAfterGather);
  }
  for (const auto& part : save->buildings) {
    auto* building = dynamic_cast<BuildingBase*>(part.owner.get());
    out.clouds.push_back(building && building->generalType == BuildingGeneralType::Cloud);
  }
  return out;
}

bool NothingOutstanding(const Json& building) {
  for (const Json& r : building.at("resourceRequirements"))
    if (r.at("amount") != 0) return false;
  return true;
}

/// What the restart's record would be had the load changed nothing on purpose, and which of
/// the members it put back differed:
/// - the player's position and rotation: a restore does not apply them, every level start puts
///   the player at the level's start place (its scale is not applied either, but nothing ever
///   changes it, so it is compared);
/// - a ground pack or pickable buff that respawns after gathering, saved gone: a restore shows
///   it (its countdown is no part of the record), so it is written there again;
/// - a building saved in construction with nothing outstanding (its last batch was in the air,
///   and the record counts what flies as delivered): the restore completes it, with its report,
///   so it is written complete and counted once more as a cloud opened or a building
///   constructed.
/// The text is the game's own writer's, which gives back the restart's text unchanged when
/// nothing is put back.
std::string WithoutLoadSettling(const Json& before, Json after, const RoundTripLevel& level,
                                std::vector<std::string>& putBack) {
  for (const char* member : {"position", "rotation"}) {
    const Json& was = before.at("playerSaveData").at(member);
    Json& is = after.at("playerSaveData").at(member);
    if (is != was) putBack.push_back(std::string("player ") + member);
    is = was;
  }
  auto respawned = [&](const char* list, const std::vector<bool>& respawns) {
    const Json& was = before.at(list);
    Json& is = after.at(list);
    for (size_t i = 0; i < respawns.size() && i < was.size() && i < is.size(); ++i) {
      if (!respawns[i] || was[i].at("isActive") != false || is[i].at("isActive") != true) continue;
      is[i]["isActive"] = false;
      putBack.push_back(std::string(list) + " " + std::to_string(i));
    }
  };
  respawned("groundPackSaveData", level.groundPacks);
  respawned("pickableBuffsSaveData", level.pickableBuffs);
  const Json& wasBuilt = before.at("buildingsSaveData");
  Json& isBuilt = after.at("buildingsSaveData");
  for (size_t i = 0; i < level.clouds.size() && i < wasBuilt.size() && i < isBuilt.size(); ++i) {
    const int construction = static_cast<int>(BuildingState::Construction);
    const int complete = static_cast<int>(BuildingState::Complete);
    if (wasBuilt[i].at("buildingState") != construction || !NothingOutstanding(wasBuilt[i]) ||
        isBuilt[i].at("buildingState") != complete)
      continue;
    isBuilt[i]["buildingState"] = construction;
    Json& counter = after.at("statisticsSaveData").at(level.clouds[i] ? "cloudsOpened" : "buildingsConstructed");
    counter = counter.get<int>() - 1;
    putBack.push_back("building " + std::to_string(i) + " completed");
  }
  return DumpJson(after, true);
}

/// The lines where two texts of the same layout differ, each after the line before it (which
/// names the member), at most twenty; for texts of different lengths the first difference.
std::string DifferingLines(const std::string& a, const std::string& b) {
  std::istringstream as(a), bs(b);
  std::string out, la, lb, previous;
  int shown = 0;
  for (int line = 1; shown < 20; ++line) {
    const bool moreA = static_cast<bool>(std::getline(as, la));
    const bool moreB = static_cast<bool>(std::getline(bs, lb));
    if (!moreA && !moreB) break;
    if (!moreA || !moreB || la != lb) {
      out += "line " + std::to_string(line) + " after [" + previous + "]\n  before: " + (moreA ? la : "(end)") +
             "\n  after:  " + (moreB ? lb : "(end)") + "\n";
      ++shown;
      if (!moreA || !moreB) break;
    }
    previous = la;
  }
  return out;
}

std::vector<std::string> RoundTripSiteLines(const std::string& output) {
  std::vector<std::string> out;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("t=", 0) != 0) continue;
    const size_t space = line.find(' ');
    if (space == std::string::npos) continue;
    std::string text = line.substr(space + 1);
    if (text.rfind("cloud opened: ", 0) == 0 || text.rfind("building complete: ", 0) == 0) out.push_back(text);
  }
  return out;
}

TEST(SaveQuitLoadRun, ARestartThatQuitsAtOnceWritesTheRecordBackAndTheInterruptedRunFinishesTheLevel) {
  const fs::path dir = fs::temp_directory_path() / ("isle-round-trip-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  const RoundTripLevel level = ScanMap1();
  const std::set<std::string> sites = program_run::OpenSitesOfMap1();
  ASSERT_GE(sites.size(), 2u) << "the level offers sites to build";
  double played = 0;

  std::vector<std::string> reported;
  int placementsPutBack = 0;
  bool levelledUp = false;
  for (int point = 1; point <= kPoints; ++point) {
    // Under the sanitizers the ten points fall into the opening only.
    const double stretch = program_run::kUnderSanitizer ? 10 : kStretches[point - 1];
    played += stretch;
    SCOPED_TRACE("point " + std::to_string(point) + ", after " + std::to_string(played) + " s");
    const std::string output =
        program_run::Run("--headless --autoplay --scene Map_1 --seed 1 --seconds " + std::to_string(stretch), dir);
    ASSERT_NE(output.find("Save complete!"), std::string::npos) << output;
    for (std::string& line : RoundTripSiteLines(output)) reported.push_back(std::move(line));
    const std::string before = program_run::StoredLevelText(dir);
    const std::optional<GameLevelSaveData> record = program_run::ReadLevelRecord(before);
    ASSERT_TRUE(record) << "a readable record at the quit";
    levelledUp = levelledUp || (record->playerSaveData.playerLevel > 0 && !record->playerSaveData.playerSkills.empty());

    const std::string restarted = program_run::Run(kQuitAtOnce, dir);
    const size_t loaded = restarted.find("Load complete!");
    ASSERT_NE(loaded, std::string::npos) << restarted;
    ASSERT_NE(restarted.find("Save complete!", loaded), std::string::npos) << "saved after the load\n" << restarted;
    EXPECT_EQ(restarted.find("error"), std::string::npos) << restarted;
    const std::string after = program_run::StoredLevelText(dir);

    JsonReadContext ctx(ReadMode::Lenient, "record");
    std::optional<Json> beforeJson = ParseJson(before, ctx);
    std::optional<Json> afterJson = ParseJson(after, ctx);
    ASSERT_TRUE(beforeJson && afterJson);
    ASSERT_EQ(DumpJson(*afterJson, true), after) << "the writer gives back the text it wrote";
    ASSERT_EQ(level.groundPacks.size(), afterJson->at("groundPackSaveData").size());
    ASSERT_EQ(level.pickableBuffs.size(), afterJson->at("pickableBuffsSaveData").size());
    ASSERT_EQ(level.clouds.size(), afterJson->at("buildingsSaveData").size());
    std::vector<std::string> putBack;
    const std::string expected = WithoutLoadSettling(*beforeJson, *afterJson, level, putBack);
    EXPECT_TRUE(expected == before) << "the restart wrote another record:\n" << DifferingLines(before, expected);
    for (const std::string& p : putBack) placementsPutBack += p.rfind("player ", 0) == 0;
  }
  EXPECT_GT(placementsPutBack, 0) << "the bot had moved the player away from the start at some point";
  if (!program_run::kUnderSanitizer)
    EXPECT_TRUE(levelledUp) << "a point after the fights, with a level and skills in the record";

  const std::string last = program_run::Run(
      "--headless --autoplay --scene Map_1 --seed 1 --seconds " + std::to_string(kLastStretch), dir);
  for (std::string& line : RoundTripSiteLines(last)) reported.push_back(std::move(line));
  const std::string summary = program_run::SummaryLine(last);
  ASSERT_FALSE(summary.empty()) << last;
  const std::string finalRecord = program_run::StoredLevelText(dir);
  fs::remove_all(dir);
  if (program_run::kUnderSanitizer) return;

  // No site finished twice across the programs: the record carried each finished one over. (A
  // site whose completion the load settled is finished by the restart, which has no bot to
  // report it; the counters below count it.)
  const std::set<std::string> done(reported.begin(), reported.end());
  EXPECT_EQ(reported.size(), done.size()) << "a site reported twice";
  for (const std::string& line : done) EXPECT_TRUE(sites.count(line)) << "reported more than the level has: " << line;
  std::optional<GameLevelSaveData> finished = program_run::ReadLevelRecord(finalRecord);
  ASSERT_TRUE(finished);
  for (const BuildingSaveData& b : finished->buildingsSaveData)
    EXPECT_TRUE(b.buildingState == BuildingState::Complete || b.buildingState == BuildingState::PostComplete)
        << "a site at " << b.position.x << ", " << b.position.z << " is not finished";
  int clouds = 0;
  for (const std::string& site : sites) clouds += site.rfind("cloud opened: ", 0) == 0;
  EXPECT_EQ(program_run::SummaryNumber(summary, "cloudsOpened"), clouds) << summary;
  EXPECT_EQ(program_run::SummaryNumber(summary, "buildingsConstructed"), static_cast<int>(sites.size()) - clouds)
      << summary;
}

}  // namespace
}  // namespace isle
