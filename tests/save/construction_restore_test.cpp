// A building saved halfway through its construction goes on from where it was after a restart:
// the requirement its construction began with comes back with the record, so its progress and
// stage are the saved ones and the next save writes the same start again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "buildings/BuildingBase.h"
#include "buildings/BuildingState.h"
#include "level_run.h"

namespace isle {
namespace {

using level_run::LevelRun;

BuildingBase* RestoredSawmill(Game& game) {
  for (BuildingBase* b : game.FindObjectsOfType<BuildingBase>(true))
    if (b->buildingName == "Sawmill") return b;
  return nullptr;
}

/// Plays the construction scene (the player stands in the sawmill's zone and pays) until the
/// level save has run its start-up load.
bool PlayUntilLoaded(LevelRun& run) {
  return run.PlayUntil([&] { return run.LevelSave() && run.LevelSave()->inited; }, 30);
}

TEST(ConstructionRestore, AHalfPaidBuildingKeepsTheStartOfItsConstructionThroughARestart) {
  std::string record;
  int start = 0;
  std::vector<ResourceBase> left;
  {
    LevelRun first("Buildings");
    ASSERT_TRUE(first.loaded) << first.FirstError();
    BuildingBase* sawmill = RestoredSawmill(first.game);
    ASSERT_NE(sawmill, nullptr);
    // Half paid as the record counts it (what is in the air counts as delivered).
    auto halfPaid = [&] {
      if (!first.LevelSave()->inited) return false;
      const BuildingSaveData b = first.LevelSave()->CollectSaveData().buildingsSaveData.at(0);
      int total = 0;
      for (const ResourceBase& r : b.resourceRequirements) total += r.amount;
      return b.buildingState == BuildingState::Construction && total > 0 && total * 2 <= b.startRequiredAmount;
    };
    ASSERT_TRUE(first.PlayUntil(halfPaid, 1200)) << "the player pays half of the sawmill";
    ASSERT_TRUE(first.LevelSave()->Save());
    record = first.StoredText();
    std::optional<GameLevelSaveData> saved = first.StoredRecord();
    ASSERT_TRUE(saved);
    start = saved->buildingsSaveData[0].startRequiredAmount;
    left = saved->buildingsSaveData[0].resourceRequirements;
  }
  LevelRun second("Buildings", record);
  ASSERT_TRUE(second.loaded) << second.FirstError();
  ASSERT_TRUE(PlayUntilLoaded(second));
  BuildingBase* sawmill = RestoredSawmill(second.game);
  ASSERT_NE(sawmill, nullptr);
  EXPECT_EQ(sawmill->State(), BuildingState::Construction);
  EXPECT_EQ(sawmill->startRequiredAmount, start) << "the start the construction began with";
  EXPECT_GT(sawmill->Progress(), 0.45f) << "the progress stands where it was saved";
  ASSERT_TRUE(second.LevelSave()->Save());
  std::optional<GameLevelSaveData> again = second.StoredRecord();
  ASSERT_TRUE(again);
  EXPECT_EQ(again->buildingsSaveData[0].startRequiredAmount, start);
  EXPECT_EQ(again->buildingsSaveData[0].resourceRequirements, left);
}

// What a restore makes of the saved start against what is still missing: kept when it can be a
// start, otherwise the construction counts from what is missing (a record from before the
// construction began has 0 there).
TEST(ConstructionRestore, ASavedStartIsKeptOnlyWhenItIsAtLeastWhatIsStillMissing) {
  struct Case {
    int savedStart;
    int start;
    float progress;
  };
  std::string fresh;
  {
    LevelRun first("Buildings");
    ASSERT_TRUE(first.loaded) << first.FirstError();
    ASSERT_TRUE(PlayUntilLoaded(first));
    ASSERT_TRUE(first.LevelSave()->Save());
    fresh = first.StoredText();
  }
  JsonReadContext ctx(ReadMode::Lenient, "test");
  const std::optional<GameLevelSaveData> base = FromJson<GameLevelSaveData>(fresh, ctx);
  ASSERT_TRUE(base);
  // Four of the first kind and nothing else still missing.
  const ResourceType kind = base->buildingsSaveData[0].resourceRequirements.at(0).name;
  for (const Case& c : {Case{16, 16, 0.75f}, Case{4, 4, 0}, Case{3, 4, 0}, Case{0, 4, 0}}) {
    GameLevelSaveData data = *base;
    BuildingSaveData& saved = data.buildingsSaveData[0];
    saved.startRequiredAmount = c.savedStart;
    saved.resourceRequirements = {ResourceBase(kind, 4)};
    saved.buildingState = BuildingState::Construction;
    LevelRun run("Buildings", ToJson(data, true));
    ASSERT_TRUE(run.loaded) << run.FirstError();
    ASSERT_TRUE(PlayUntilLoaded(run));
    BuildingBase* sawmill = RestoredSawmill(run.game);
    ASSERT_NE(sawmill, nullptr);
    EXPECT_EQ(sawmill->startRequiredAmount, c.start) << "saved start " << c.savedStart;
    EXPECT_FLOAT_EQ(sawmill->Progress(), c.progress) << "saved start " << c.savedStart;
  }
}

}  // namespace
}  // namespace isle
