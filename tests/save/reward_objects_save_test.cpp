// Used chests and boosters join the level record and stay gone after a restart; a record
// written before they were saved leaves them as the level has them and nothing pending.
#include <gtest/gtest.h>

#include "level_run.h"
#include "rewards/PickableBuff.h"
#include "rewards/ResourceGroundPack.h"
#include "rewards/RewardsManager.h"

namespace isle {
namespace {

// Two chests and two boosters, none activated, so nothing is gathered until a test hides it. Their
// order matters: the tests index the first chest and compare lists with A before B. The boosters
// differ in respawnAfterGather, which is set on B alone.
constexpr const char* kScene = R"({"objects": [
  {"template": "Managers"},
  {"template": "Player", "name": "Player", "position": {"x": 2, "y": 0, "z": 3}},
  {"name": "Level", "components": [{"type": "GameLevelSave"}], "children": [
    {"name": "Chest A", "tag": "ResourcePack", "components": [{"type": "InventoryModule"},
      {"type": "ResourceGroundPack", "fields": {"activated": false}}], "children": [{"name": "PackCore"}]},
    {"name": "Chest B", "tag": "ResourcePack", "components": [{"type": "InventoryModule"},
      {"type": "ResourceGroundPack", "fields": {"activated": false}}], "children": [{"name": "PackCore"}]},
    {"name": "Booster A", "tag": "PickableBuff", "components": [
      {"type": "PickableBuff", "fields": {"activated": false}}], "children": [{"name": "BuffCore"}]},
    {"name": "Booster B", "tag": "PickableBuff", "components": [
      {"type": "PickableBuff", "fields": {"activated": false, "respawnAfterGather": true}}],
     "children": [{"name": "BuffCore"}]}]}]})";

// Lists isActive in the order FindObjectsOfType returns the components, so the expected {false,
// true} reads as A gone, B there.
template <class T>
std::vector<bool> Shown(Game& game) {
  std::vector<bool> shown;
  for (T* t : game.FindObjectsOfType<T>()) shown.push_back(t->isActive);
  return shown;
}

TEST(RewardObjectsSave, UsedChestsAndBoostersStayGoneAfterARestart) {
  // Declared outside the block so that the text outlives the first run, which is destroyed before
  // the second one starts from it.
  std::string record;
  {
    level_run::LevelRun first("Test", "", kScene);
    ASSERT_TRUE(first.loaded) << first.FirstError();
    first.Play(3);
    // The second chest stays untouched as the control: a restore that hid all chests would fail.
    first.game.FindObjectsOfType<ResourceGroundPack>()[0]->Hide();
    // Both boosters are hidden alike, so their different state after the restart comes from the
    // respawn setting.
    for (PickableBuff* b : first.game.FindObjectsOfType<PickableBuff>()) b->Hide();
    first.LevelSave()->Save();
    record = first.StoredText();
  }
  level_run::LevelRun second("Test", record, kScene);
  ASSERT_TRUE(second.loaded) << second.FirstError();
  second.Play(3);
  EXPECT_EQ(Shown<ResourceGroundPack>(second.game), (std::vector<bool>{false, true}));
  // The second booster respawns after gathering, so it is back on load.
  EXPECT_EQ(Shown<PickableBuff>(second.game), (std::vector<bool>{false, true}));
}

TEST(RewardObjectsSave, AnOlderRecordWithoutThemLeavesThemThereAndNothingPending) {
  // Has the building and character lists but no entry for chests or boosters. A missing entry must
  // not be read as used, so all four objects stay active.
  const std::string old = R"({"saveVersion": 1, "buildingsSaveData": [], "npsSaveData": []})";
  level_run::LevelRun run("Test", old, kScene);
  ASSERT_TRUE(run.loaded) << run.FirstError();
  run.Play(3);
  EXPECT_EQ(Shown<ResourceGroundPack>(run.game), (std::vector<bool>{true, true}));
  EXPECT_EQ(Shown<PickableBuff>(run.game), (std::vector<bool>{true, true}));
  RewardsManager* rewards = RewardsManager::Instanse(run.game);
  // Must stop the test here when there is no manager, since the next line dereferences it.
  ASSERT_NE(rewards, nullptr);
  EXPECT_FALSE(rewards->HasReward());
}

}  // namespace
}  // namespace isle
