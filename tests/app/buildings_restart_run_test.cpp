// The real program on the construction scene: the player pays the sawmill off, the run ends
// through the quit path and saves the level, and a second run on the same data folder starts
// with the sawmill complete, the same inventory and the same counters, checked from outside:
// the summary line and the stored record read back through the preference store.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "buildings/BuildingState.h"
#include "platform/core/Log.h"
#include "platform/data/JsonRecord.h"
#include "platform/store/PreferenceStore.h"
#include "program_run.h"
#include "save/level/GameLevelSave.h"

namespace isle {
namespace {

namespace fs = std::filesystem;

std::string RunBuildings(const fs::path& dataDir, double seconds) {
  return program_run::Run("--headless --scene Buildings --seconds " + std::to_string(seconds), dataDir);
}

std::optional<GameLevelSaveData> Stored(const fs::path& dataDir) {
  return program_run::ReadLevelRecord(program_run::StoredLevelText(dataDir));
}

nlohmann::json ReadJson(const fs::path& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in, nullptr, false);
}

std::string Text(const nlohmann::json& object, const char* member) {
  auto it = object.find(member);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

using Amounts = std::map<int, int>;

Amounts ToAmounts(const nlohmann::json& list) {
  Amounts out;
  for (const auto& e : list) out[e.at("name").get<int>()] += e.at("amount").get<int>();
  return out;
}

Amounts ToAmounts(const std::vector<ResourceBase>& list) {
  Amounts out;
  for (const ResourceBase& r : list)
    if (r.amount != 0) out[static_cast<int>(r.name)] += r.amount;
  return out;
}

/// What the player should carry once the sawmill is paid: the scene's carried amounts less the
/// sawmill template's requirements, read from the shipped data.
Amounts ExpectedAfterPaying() {
  const fs::path data = fs::path(ISLE_TEST_FIXTURES) / ".." / ".." / "data";
  Amounts carried, required;
  const nlohmann::json scene = ReadJson(data / "scenes" / "Buildings.json");
  const nlohmann::json sawmill = ReadJson(data / "templates" / "Building_Sawmill.json");
  if (scene.is_discarded() || sawmill.is_discarded()) return {};
  for (const auto& o : scene.at("objects"))
    if (Text(o, "name") == "Player")
      for (const auto& c : o.at("components"))
        if (Text(c, "type") == "PlayerInventoryModule") carried = ToAmounts(c.at("fields").at("resourceStore").at("resourcesList"));
  for (const auto& c : sawmill.at("object").at("components"))
    if (Text(c, "type") == "BuildingBase") required = ToAmounts(c.at("fields").at("resourceStore").at("resourcesList"));
  Amounts left = carried;
  for (auto [kind, amount] : required) left[kind] -= amount;
  std::erase_if(left, [](const auto& e) { return e.second == 0; });
  return left;
}

TEST(BuildingsRestartRun, APaidBuildingStaysCompleteAndTheInventoryAndCountersSurviveARestart) {
  const fs::path dir = fs::temp_directory_path() / ("isle-buildings-run-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  const Amounts expected = ExpectedAfterPaying();
  ASSERT_FALSE(expected.empty()) << "the scene's player carries more than the sawmill needs";

  const std::string first = RunBuildings(dir, 6);
  EXPECT_NE(first.find("scene=Buildings cloudsOpened=0 buildingsConstructed=1 "), std::string::npos) << first;
  std::optional<GameLevelSaveData> saved = Stored(dir);
  ASSERT_TRUE(saved) << "no readable level record after the first run\n" << first;
  ASSERT_EQ(saved->buildingsSaveData.size(), 2u) << "the sawmill and the cloud";
  const BuildingSaveData sawmill = saved->buildingsSaveData[0];
  // Finished, and a second later in service (the shipped building moves itself on).
  auto finished = [](BuildingState s) { return s == BuildingState::Complete || s == BuildingState::PostComplete; };
  EXPECT_TRUE(finished(sawmill.buildingState)) << static_cast<int>(sawmill.buildingState);
  EXPECT_TRUE(ToAmounts(sawmill.resourceRequirements).empty());
  EXPECT_EQ(ToAmounts(saved->playerSaveData.resourcesStored), expected);
  EXPECT_EQ(saved->statisticsSaveData.buildingsConstructed, 1);

  const std::string second = RunBuildings(dir, 1);
  EXPECT_NE(second.find("Load complete!"), std::string::npos) << second;
  EXPECT_NE(second.find("scene=Buildings cloudsOpened=0 buildingsConstructed=1 "), std::string::npos) << second;
  EXPECT_EQ(second.find("error"), std::string::npos) << second;
  std::optional<GameLevelSaveData> again = Stored(dir);
  ASSERT_TRUE(again);
  ASSERT_EQ(again->buildingsSaveData.size(), 2u);
  EXPECT_EQ(again->buildingsSaveData[0].buildingState, sawmill.buildingState);
  EXPECT_EQ(again->buildingsSaveData[1].buildingState, saved->buildingsSaveData[1].buildingState);
  EXPECT_EQ(ToAmounts(again->buildingsSaveData[1].resourceRequirements),
            ToAmounts(saved->buildingsSaveData[1].resourceRequirements));
  EXPECT_EQ(ToAmounts(again->playerSaveData.resourcesStored), expected);
  EXPECT_EQ(again->statisticsSaveData, saved->statisticsSaveData);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace isle
