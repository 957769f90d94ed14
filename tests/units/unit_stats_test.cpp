/*
 * Pins down the arithmetic, display lists and table lookups of the unit stat records. Make builds
 * a ten-field record from a positional list, the record operations change it in place, and the
 * result is compared exactly or, where rounding enters, with a tolerance. The later tests share a
 * fixture that attaches a UnitStatsManager to a Game object and fills it with neutral multipliers,
 * so a test changes just the entries it measures. Expected numbers depend on field order and on
 * the integer values of the enums, so reordering either breaks these tests.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Game.h"
#include "units/UnitStats.h"
#include "units/UnitStatsManager.h"

namespace isle {
namespace {

// Values are taken in the order that Fields lists them. A short list is padded with zeros, and
// values past the tenth are dropped.
UnitStats Make(std::initializer_list<float> v) {
  std::vector<float> f(v);
  f.resize(10, 0);
  return UnitStats{f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9]};
}

// Gives indexed access to the fields, so a test can compare them one at a time with a tolerance.
std::vector<float> Fields(const UnitStats& s) {
  return {s.attackDamage, s.attackRange,  s.attackSpeed,  s.movementSpeed, s.health,
          s.healthRegeneration, s.armor, s.healthPerHit, s.critChanse, s.critMultiplier};
}

TEST(UnitStats, FreshRecordsAreZeroAndOneIsAllOnes) {
  // Other tests rely on this zero start: they set one or two fields of a fresh record and expect
  // the rest to add nothing.
  EXPECT_EQ(UnitStats{}.AllStatsSum(), 0);
  EXPECT_EQ(UnitStats::One(), Make({1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(UnitStats::One().AllStatsSum(), 10);
  EXPECT_EQ(UnitStatsGather::One().AllStatsSum(), 6);
  UnitStatsGather g = UnitStatsGather::One();
  EXPECT_EQ(g, (UnitStatsGather{1, 1, 1, 1, 1, 1}));
}

struct OperationCase {
  GameMathOperationType op;
  float value;
  UnitStats expected;  // applied to the base record below
};

TEST(UnitStats, ValueOperationsApplyToEveryField) {
  const UnitStats base = Make({2, 4, 6, 8, 10, 12, 14, 16, 18, 20});
  // The last row casts 9 to the operation type and expects the same result as Add: 2 + 1 = 3 in
  // the first field.
  for (const OperationCase& c :
       {OperationCase{GameMathOperationType::Add, 1, Make({3, 5, 7, 9, 11, 13, 15, 17, 19, 21})},
        OperationCase{GameMathOperationType::Subtract, 2, Make({0, 2, 4, 6, 8, 10, 12, 14, 16, 18})},
        OperationCase{GameMathOperationType::Multiply, 0.5f, Make({1, 2, 3, 4, 5, 6, 7, 8, 9, 10})},
        OperationCase{GameMathOperationType::Divide, 2, Make({1, 2, 3, 4, 5, 6, 7, 8, 9, 10})},
        OperationCase{static_cast<GameMathOperationType>(9), 1, Make({3, 5, 7, 9, 11, 13, 15, 17, 19, 21})}}) {
    UnitStats s = base;
    s.StatsMathOperation(c.value, c.op);
    EXPECT_EQ(s, c.expected) << static_cast<int>(c.op);
  }
}

TEST(UnitStats, RecordOperationsGoFieldByFieldAndLeaveTheArgument) {
  UnitStats s = Make({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  const UnitStats arg = Make({10, 20, 30, 40, 50, 60, 70, 80, 90, 100});
  UnitStats argCopy = arg;
  s.Multiply(arg);
  // Whole numbers of this size are exact in float, so multiplying by 10 and dividing by 10 again
  // restores 1 without a tolerance.
  EXPECT_EQ(s, Make({10, 40, 90, 160, 250, 360, 490, 640, 810, 1000}));
  s.Divide(arg);
  EXPECT_EQ(s, Make({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  UnitStats before = Make({0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.1f});
  UnitStats t = before;
  t.Add(arg);
  t.Subtract(arg);
  std::vector<float> a = Fields(t), b = Fields(before);
  // Adding 100 to 1.1f rounds away low bits that the subtraction cannot bring back. Neighbouring
  // floats near 100 lie about 7.6e-6 apart, so 1e-5 covers the loss.
  for (int i = 0; i < 10; ++i) EXPECT_NEAR(a[i], b[i], 1e-5f) << i;
  EXPECT_EQ(arg, argCopy);
}

TEST(UnitStats, MultiplierBonusesAreFractionsSummedOntoOne) {
  // Bonuses are summed before they are applied: 1 + 0.2 + 0.3 = 1.5, so 10 damage becomes 15,
  // whereas compounding 1.2 * 1.3 would give 15.6. Starting from a zero record would wipe out the
  // stats that have no bonus, such as health here.
  UnitStats multipliers = UnitStats::One();
  UnitStats itemBonus;  // +20 % damage
  itemBonus.attackDamage = 0.2f;
  UnitStats buffBonus;  // +30 % damage, +50 % movement
  buffBonus.attackDamage = 0.3f;
  buffBonus.movementSpeed = 0.5f;
  multipliers.Add(itemBonus);
  multipliers.Add(buffBonus);
  UnitStats stats = Make({10, 2, 1, 4, 100, 1, 0, 0, 0.1f, 2});
  stats.Multiply(multipliers);
  EXPECT_FLOAT_EQ(stats.attackDamage, 15);
  EXPECT_FLOAT_EQ(stats.movementSpeed, 6);
  EXPECT_FLOAT_EQ(stats.health, 100);
}

TEST(UnitStats, DivisionByZeroFollowsFloatingPointRules) {
  // The first three fields cover the distinct cases: 1/0 is positive infinity, 0/0 is NaN and -1/0
  // is negative infinity.
  UnitStats s = Make({1, 0, -1, 0, 0, 0, 0, 0, 0, 0});
  s.Divide(0.0f);
  EXPECT_TRUE(std::isinf(s.attackDamage));
  EXPECT_TRUE(std::isnan(s.attackRange));
  EXPECT_LT(s.attackSpeed, 0);
}

using Pairs = std::vector<StatsString>;

TEST(UnitStats, DisplayListsHaveFixedLabelsAndOrder) {
  // Range (9) and crit multiplier (2) are set but expected in neither list, and a crit chance of
  // 0.25 is shown as 25.
  UnitStats s = Make({5, 9, 1.5f, 3, 40, 0, 0, 0, 0.25f, 2});
  EXPECT_EQ(s.GetStatsStrings(false),
            (Pairs{{"Damage", 5}, {"Speed", 1.5f}, {"Movement", 3}, {"Health", 40}, {"Regeneration", 0},
                   {"Armor", 0}, {"Lifesteal", 0}, {"Crit %", 25}}));
  // Regeneration, armour and lifesteal are consecutive zeros: none of them is listed.
  EXPECT_EQ(s.GetStatsStrings(true),
            (Pairs{{"Damage", 5}, {"Speed", 1.5f}, {"Movement", 3}, {"Health", 40}, {"Crit %", 25}}));
  // The filtered list drops negative values as well as zeros, so a record whose one nonzero field
  // is -1 yields nothing.
  UnitStats negative;
  negative.armor = -1;
  EXPECT_TRUE(negative.GetStatsStrings(true).empty());
  EXPECT_EQ(UnitStats{}.GetStatsStrings(false).size(), 8u);

  // Both ranges are 7, a value that must not show up in the lists. The zero chop speed is kept
  // unfiltered and dropped when filtered.
  UnitStatsGather g{2, 7, 0, 3, 7, 1.25f};
  EXPECT_EQ(g.GetStatsStrings(false),
            (Pairs{{"Chop Damage", 2}, {"Chop Speed", 0}, {"Mine Damage", 3}, {"Mine Speed", 1.25f}}));
  EXPECT_EQ(g.GetStatsStrings(true), (Pairs{{"Chop Damage", 2}, {"Mine Damage", 3}, {"Mine Speed", 1.25f}}));
}

TEST(UnitStatsGather, GettersByGatherTypeAndOneForOtherTypes) {
  UnitStatsGather g{2, 3, 4, 5, 6, 7};
  // The columns run damage, speed, range, while the record is initialised as damage, range, speed
  // for chopping and then for mining. Type 0 therefore expects 2, 4, 3 from the leading values 2,
  // 3, 4.
  struct Case {
    int type;
    float damage, speed, range;
  };
  // Types 2 and -1 match neither group and expect the neutral value 1 from the three getters.
  for (const Case& c : {Case{0, 2, 4, 3}, Case{1, 5, 7, 6}, Case{2, 1, 1, 1}, Case{-1, 1, 1, 1}}) {
    auto t = static_cast<ResourceGatherType>(c.type);
    EXPECT_EQ(g.GetGatherDamage(t), c.damage) << c.type;
    EXPECT_EQ(g.GetGatherSpeed(t), c.speed) << c.type;
    EXPECT_EQ(g.GetGatherRange(t), c.range) << c.type;
  }
}

class StatsTableTest : public ::testing::Test {
 protected:
  StatsTableTest() {
    GameObject& o = game.CreateObject("Stats");
    table = &o.AddComponent<UnitStatsManager>();
    table->unitDefaultStats = Make({10, 2, 1, 3, 50, 1, 0, 0, 0.1f, 1.5f});
    table->unitPerLevelStats = Make({2, 0, 0.1f, 0, 10, 0.5f, 1, 0, 0.01f, 0});
    // Multipliers must start at one because the lookup multiplies by them; a record left at zero
    // would turn its results into zero.
    for (UnitStats* m : {&table->unitRarityDefaultStatsMultipliers, &table->unitRarityRareStatsMultipliers,
                         &table->unitRarityBossStatsMultipliers, &table->unitSpeedDefaultStatsMultipliers,
                         &table->unitSpeedSlowStatsMultipliers, &table->unitSpeedExtraSlowStatsMultipliers,
                         &table->unitSpeedFastStatsMultipliers, &table->unitSpeedExtraFastStatsMultipliers})
      *m = UnitStats::One();
  }
  Game game;
  UnitStatsManager* table = nullptr;
};

// The fixture makes no registration call, so creating the object and adding the component must be
// enough for the lookup to find this table.
TEST_F(StatsTableTest, RegistersAsTheLevelsTable) { EXPECT_EQ(UnitStatsManager::Instanse(game), table); }

TEST_F(StatsTableTest, LevelZeroWithNeutralMultipliersIsTheDefault) {
  EXPECT_EQ(table->GetUnitStats(0, UnitRarityType::Default, UnitSpeedType::Default), table->unitDefaultStats);
}

TEST_F(StatsTableTest, DefaultPlusLevelGrowthTimesRarityTimesSpeed) {
  table->unitRarityBossStatsMultipliers.health = 4;
  table->unitRarityBossStatsMultipliers.attackDamage = 2;
  table->unitSpeedFastStatsMultipliers.movementSpeed = 1.5f;
  table->unitSpeedFastStatsMultipliers.attackDamage = 0.5f;
  UnitStats s = table->GetUnitStats(3, UnitRarityType::Boss, UnitSpeedType::Fast);
  EXPECT_FLOAT_EQ(s.attackDamage, (10 + 3 * 2) * 2 * 0.5f);
  // Growth is added before multiplying: (50 + 30) * 4 = 320, where adding it afterwards would give
  // 230. The damage check cannot tell these orders apart, since its multipliers 2 and 0.5 cancel
  // out.
  EXPECT_FLOAT_EQ(s.health, (50 + 3 * 10) * 4);
  EXPECT_FLOAT_EQ(s.movementSpeed, 3 * 1.5f);
  EXPECT_FLOAT_EQ(s.armor, 3);
  EXPECT_FLOAT_EQ(s.attackSpeed, 1.3f);
}

TEST_F(StatsTableTest, EachRarityAndSpeedClassPicksItsOwnRecord) {
  UnitStats* rarities[] = {&table->unitRarityDefaultStatsMultipliers, &table->unitRarityRareStatsMultipliers,
                           &table->unitRarityBossStatsMultipliers};
  UnitStats* speeds[] = {&table->unitSpeedDefaultStatsMultipliers, &table->unitSpeedSlowStatsMultipliers,
                         &table->unitSpeedExtraSlowStatsMultipliers, &table->unitSpeedFastStatsMultipliers,
                         &table->unitSpeedExtraFastStatsMultipliers};
  // Each record gets a distinct health, 10 to 12 for rarities and 20 to 24 for speeds, so a lookup
  // that picks the wrong one shows up in the value.
  for (int i = 0; i < 3; ++i) rarities[i]->health = 10.0f + i;
  for (int i = 0; i < 5; ++i) speeds[i]->health = 20.0f + i;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(table->GetRarityMultipliers(static_cast<UnitRarityType>(i)).health, 10 + i);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(table->GetSpeedMultipliers(static_cast<UnitSpeedType>(i)).health, 20 + i);
  // Values outside the enums fall back to the default records, which hold 10 and 20.
  EXPECT_EQ(table->GetRarityMultipliers(static_cast<UnitRarityType>(7)).health, 10);
  EXPECT_EQ(table->GetSpeedMultipliers(static_cast<UnitSpeedType>(-2)).health, 20);
  // A copy: changing it leaves the table alone.
  UnitStats copy = table->GetRarityMultipliers(UnitRarityType::Rare);
  copy.health = 0;
  // Rare sits at index 1 of the rarities, so the loop above gave it 10 + 1 = 11.
  EXPECT_EQ(table->unitRarityRareStatsMultipliers.health, 11);
}

}  // namespace
}  // namespace isle
