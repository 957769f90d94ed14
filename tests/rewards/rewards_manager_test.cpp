// The pending reward slot: replacement, payment, nothing pending, destroyed targets, bad
// rewards, the new-skills flag, and a reward that waits for an ad nobody watched.
#include "rewards_world.h"

#include "rewards/RewardPayout.h"

namespace isle::test {
namespace {

using enum ResourceType;

/// A feature whose reward is its own payout; counts the payouts.
class CountingPayout : public Component, public RewardPayout {
 public:
  int paid = 0;
  void PayoutReward() override { ++paid; }
};

class RewardsManagerTest : public RewardsWorld {};

TEST_F(RewardsManagerTest, ASecondRewardReplacesTheFirstAndPayingClearsTheSlot) {
  auto& payout = game.CreateObject("Well").AddComponent<CountingPayout>();
  rewards->AddReward(payout);
  rewards->AddReward(std::vector<ResourceBase>{{Oak, 7}, {Stone, 3}});
  rewards->RecieveReward();
  EXPECT_EQ(payout.paid, 0);
  EXPECT_EQ(inventory->GetAmount(Oak), 7);
  EXPECT_EQ(inventory->GetAmount(Stone), 3);
  EXPECT_FALSE(rewards->HasReward());
  rewards->RecieveReward();  // nothing pending: nothing changes
  EXPECT_EQ(inventory->GetAmount(Oak), 7);
  EXPECT_EQ(skills->heard, 0);

  rewards->AddReward(payout);
  ConfirmAd("gather_all");
  EXPECT_EQ(payout.paid, 1);
  ConfirmAd("gather_all");
  EXPECT_EQ(payout.paid, 1);
}

TEST_F(RewardsManagerTest, BuffRewardsGoToThePlayersBuffModule) {
  UnitBuffScriptable& d = BuffDefinition();
  rewards->AddReward(d.BuffData());
  ConfirmAd("booster");
  ASSERT_EQ(buffs->PlayerUniqueBuffs().size(), 1u);
  EXPECT_EQ(buffs->bonusStatsAbsolute.attackDamage, 5);
}

TEST_F(RewardsManagerTest, ADestroyedPayoutTargetIsSkipped) {
  GameObject& well = game.CreateObject("Well");
  rewards->AddReward(well.AddComponent<CountingPayout>());
  game.Destroy(well);
  Frames(1);
  rewards->RecieveReward();
  EXPECT_FALSE(rewards->HasReward());
}

TEST_F(RewardsManagerTest, BadRewardsWriteOneLineAndPayNothingTwice) {
  rewards->AddReward(std::vector<ResourceBase>{{static_cast<ResourceType>(77), 5}, {Oak, 2}});
  rewards->RecieveReward();
  rewards->RecieveReward();
  EXPECT_EQ(inventory->GetAmount(Oak), 2);
  EXPECT_EQ(inventory->GetAmount(static_cast<ResourceType>(77)), 0);
  EXPECT_EQ(Warnings("*77*"), 1);

  rewards->AddReward(std::shared_ptr<UnitBuff>());
  rewards->RecieveReward();
  rewards->RecieveReward();
  EXPECT_TRUE(buffs->PlayerUniqueBuffs().empty());
  EXPECT_EQ(Warnings("a reward buff has no definition."), 1);
}

TEST_F(RewardsManagerTest, TheNewSkillsFlagAsksTheSkillChoiceOnceAndIsCleared) {
  game.prefs().SetInt(RewardsManager::kNewSkillsKey, 1);
  EXPECT_TRUE(rewards->HasReward());
  ConfirmAd("3_new_ passive_skills");
  EXPECT_EQ(skills->heard, 1);
  EXPECT_EQ(game.prefs().GetInt(RewardsManager::kNewSkillsKey, -1), 0);
  ConfirmAd("3_new_ passive_skills");
  EXPECT_EQ(skills->heard, 1);
  // Any new reward drops a pending skill choice too.
  game.prefs().SetInt(RewardsManager::kNewSkillsKey, 1);
  rewards->AddReward(ResourceBase{Oak, 1});
  EXPECT_EQ(game.prefs().GetInt(RewardsManager::kNewSkillsKey, -1), 0);
}

TEST_F(RewardsManagerTest, ARewardWaitsWhileNoAdIsWatched) {
  // No ads service answers: the ad is reported as not available and nothing is paid.
  rewards->AddReward(ResourceBase{Oak, 4});
  ads->ShowRewardedAd("test");
  EXPECT_FALSE(ads->RewardedReady());
  Frames(30);
  EXPECT_EQ(inventory->GetAmount(Oak), 0);
  EXPECT_TRUE(rewards->HasReward());
  EXPECT_EQ(ads->placement, "test");
}

TEST_F(RewardsManagerTest, ASecondManagerDestroysItself) {
  GameObject& other = game.CreateObject("Rewards 2");
  Handle<GameObject> kept(&other);
  other.AddComponent<RewardsManager>();
  Frames(1);
  EXPECT_EQ(RewardsManager::Instanse(game), rewards);
  EXPECT_FALSE(kept);
}

}  // namespace
}  // namespace isle::test
