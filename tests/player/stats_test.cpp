/*
 * Checks how the player's final stats are put together from the base values and the bonuses of
 * items, experience and buffs. A source only announces a change; the stats module notes it in a
 * flag and composes everything once, later in the frame. Tests therefore change a bonus, raise the
 * notification and run a frame before reading the result.
 */
#include "player_fixture.h"

namespace isle::testing {
namespace {

class PlayerStats : public PlayerLevelTest {};

// The rule is (base + absolutes) x (1 + sum of fractions). The row with both gives (10 + 10) x (1
// + 0.5 + 0.5) = 40, where applying the two fractions in turn would give 45.
TEST(PlayerStatsComposition, SourcesAddAbsolutesAndSumMultiplierFractionsBeforeMultiplying) {
  struct Case {
    const char* what;
    float itemAbsolute, itemMultiplier, buffAbsolute, buffMultiplier;
    float damage;  // base 10
  };
  for (const Case c : {Case{"none", 0, 0, 0, 0, 10}, Case{"item x1.2 and buff x1.1", 0, 0.2f, 0, 0.1f, 13},
                       Case{"absolutes add", 5, 0, 5, 0, 20}, Case{"both", 10, 0.5f, 0, 0.5f, 40},
                       Case{"a negative fraction", 0, -0.5f, 0, 0, 5}}) {
    SCOPED_TRACE(c.what);
    PlayerLevel level;
    level.items->bonusStatsAbsolute.attackDamage = c.itemAbsolute;
    level.items->bonusStatsMultipliers.attackDamage = c.itemMultiplier;
    level.items->bonusStatsGatherMultipliers.gatherTreeDamage = c.itemMultiplier;
    level.items->OnItemChange.Invoke();
    auto buff = std::make_shared<UnitBuff>();
    buff->timeLeft = 100;
    // A buff carries one bonus type, so a row can use its absolute or its multiplier column but
    // not both; a multiplier other than zero takes precedence.
    buff->bonusType = c.buffMultiplier != 0 ? UnitStatsBonusType::Multiplier : UnitStatsBonusType::Absolute;
    buff->bonusStats.attackDamage = c.buffMultiplier != 0 ? c.buffMultiplier : c.buffAbsolute;
    level.buffs->AddBuff(buff);
    level.Frames(1);
    EXPECT_NEAR(level.unit->unitStatsDefault.attackDamage, c.damage, 1e-4);
    EXPECT_NEAR(level.unit->unitStatsCurrent.attackDamage, c.damage, 1e-4);
    // Only the item fraction enters here, on a base of 5: with 0.2 the result is 6, whatever the
    // buff does to the attack.
    EXPECT_NEAR(level.unit->unitStatsGatherCurrent.gatherTreeDamage, 5 * (1 + c.itemMultiplier), 1e-4);
    EXPECT_EQ(level.unit->unitStatsDefault.health, 100) << "untouched fields keep the base";
  }
}

TEST_F(PlayerStats, NotificationsAreGatheredIntoOneRecompositionLateInTheFrameThatRefillsHealth) {
  EXPECT_EQ(unit->unitStatsDefault.attackRange, 2) << "composed in the first frame";
  EXPECT_FALSE(stats->updateStatsOnNextFrame);
  unit->unitStatsCurrent.health = 40;
  items->bonusStatsAbsolute.health = 20;
  items->OnItemChange.Invoke();
  experience->OnBonusUpdate.Invoke();
  // This buff has no bonus of its own, so the rise from 100 to 120 comes from the item alone.
  auto buff = std::make_shared<UnitBuff>();
  buff->timeLeft = 100;
  buffs->AddBuff(buff);
  EXPECT_EQ(unit->HealthCurrent(), 40) << "nothing is recomposed at the notification";
  EXPECT_EQ(unit->HealthDefault(), 100);
  EXPECT_TRUE(stats->updateStatsOnNextFrame);
  Frames(1);
  EXPECT_FALSE(stats->updateStatsOnNextFrame);
  EXPECT_EQ(unit->HealthDefault(), 120);
  EXPECT_EQ(unit->HealthCurrent(), 120) << "refilled to the new maximum";
  // Lowered a second time to show that the refill belongs to a recomposition and does not happen
  // in every frame.
  unit->unitStatsCurrent.health = 40;
  Frames(3);
  EXPECT_EQ(unit->HealthCurrent(), 40) << "no notification, no recomposition";
}

TEST_F(PlayerStats, AnExpiringBuffRecomposesAndFreePointsAreTheLevelWhileNoSkillIsLearned) {
  auto buff = std::make_shared<UnitBuff>();
  buff->timeLeft = 0.5f;
  buff->bonusStats.attackSpeed = 1;
  buffs->AddBuff(buff);
  Frames(1);
  EXPECT_EQ(unit->unitStatsCurrent.attackSpeed, 2);
  // Together with the frame already run this passes the buff's half second, and the speed falls
  // back from 2 to 1 without any notification from the test.
  Seconds(0.5);
  EXPECT_EQ(unit->unitStatsCurrent.attackSpeed, 1);
  experience->playerLevel = 4;
  EXPECT_EQ(stats->FreeSkillPointsAmount(), 4);
}

}  // namespace
}  // namespace isle::testing
