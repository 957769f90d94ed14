// The player's automatic attack against monsters that carry the unit reward modules: the kill
// pays its experience into the player's level and its drops into the player's inventory.
#include <gtest/gtest.h>

#include "frame/base/GameSettings.h"
#include "platform/core/SceneManager.h"
#include "player_fixture.h"
#include "resources/ResourcesManager.h"
#include "units/UnitDropModule.h"
#include "units/UnitExperienceRewardModule.h"

namespace isle::testing {
namespace {

class MonsterReward : public PlayerLevelTest {};

TEST_F(MonsterReward, KillingAMonsterInPlayLevelsThePlayerUpAndFillsTheInventory) {
  game.Instantiate(*game.scenes().Template("ResourcesManager")->GetComponent<ResourcesManager>());
  game.CreateObject("Settings").AddComponent<GameSettings>();
  UnitBase& goblin = Monster({0, 0, 1}, UnitTeam::Enemy, 30);  // three hits of 10
  goblin.level = 3;
  goblin.gameObject().AddComponent<UnitExperienceRewardModule>().experienceRewardMultiplier = 2;  // 12
  goblin.gameObject().AddComponent<UnitDropModule>().unitDrops = {UnitDrop{ResourceType::Ore, 1, 2, 2, 4}};
  ASSERT_EQ(experience->PlayerLevel(), 0);
  ASSERT_EQ(experience->experienceDefault, 10);

  Seconds(3.5);
  EXPECT_FALSE(goblin.IsAlive());
  EXPECT_EQ(experience->PlayerLevel(), 1) << "12 experience is past the 10 of level 0";
  EXPECT_FLOAT_EQ(experience->ExperienceCurrent(), 2);
  EXPECT_EQ(statistics->statistics.enemiesKilled, 1);
  Seconds(4);
  EXPECT_EQ(player->InventoryModule()->GetAmount(ResourceType::Ore), 8);
}

}  // namespace
}  // namespace isle::testing
