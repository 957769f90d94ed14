/*
 * Checks timed buffs on a unit: how a module sums their bonuses, drops them as their time runs out
 * and announces changes, and how single buffs are copied and reset. A small helper builds buffs
 * and a fixture owns a game with one module whose events are counted. Tests add buffs, advance the
 * game in fixed frames and read the sums back. Waits run slightly past an expiry, for example 1.05
 * s for a buff of 1 s, so rounding in the frame times cannot decide the outcome.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game_registration.h"
#include "platform/core/Game.h"
#include "platform/core/TypeRegistry.h"
#include "units/UnitBuff.h"

namespace isle {
namespace {

constexpr double kStep = 1.0 / 60.0;

// Sets the default and the remaining time alike, so the buff starts at full length. Bonuses other
// than attack damage are filled in by the tests.
std::shared_ptr<UnitBuff> Buff(std::string name, float seconds, UnitBuffStackType stack, float damage = 0,
                               UnitStatsBonusType type = UnitStatsBonusType::Absolute) {
  auto b = std::make_shared<UnitBuff>();
  b->name = std::move(name);
  b->timeDefault = b->timeLeft = seconds;
  b->stackType = stack;
  b->bonusType = type;
  b->bonusStats.attackDamage = damage;
  return b;
}

// The event listeners capture this object's address, so it must stay where it was built and not be
// copied or moved.
struct Buffs {
  Game game;
  UnitBuffModule* module = nullptr;
  int bonusUpdates = 0, effectUpdates = 0;
  Buffs() {
    game.log().SetCapture(true);
    game.log().SetQuiet(true);
    module = &game.CreateObject("Player").AddComponent<UnitBuffModule>();
    module->OnBonusUpdate.Add([this] { ++bonusUpdates; });
    module->OnBuffEffectsUpdate.Add([this] { ++effectUpdates; });
  }
  void Seconds(double s) {
    for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) game.Frame(kStep);
  }
};

TEST(UnitBuffModule, StackableBuffsAddUpAndTheSumDropsInTheFrameOneExpires) {
  Buffs b;
  b.module->AddBuff(Buff("might", 1, UnitBuffStackType::Stackable, 5));
  b.module->AddBuff(Buff("might", 2, UnitBuffStackType::Stackable, 5));
  EXPECT_EQ(b.module->BonusStatsAbsolute().attackDamage, 10);
  EXPECT_EQ(b.module->playerStackableBuffs.size(), 2u);
  // Remembered after both buffs are in, so the comparison covers only the half second in which
  // neither is added or expires.
  const int updates = b.bonusUpdates;
  b.Seconds(0.5);
  EXPECT_EQ(b.bonusUpdates, updates) << "no recomputation while nothing changes";
  b.Seconds(0.55);
  EXPECT_EQ(b.module->BonusStatsAbsolute().attackDamage, 5);
  EXPECT_EQ(b.module->playerStackableBuffs.size(), 1u);
  // Brings the total to 2.05 s, past the end of the second buff.
  b.Seconds(1.0);
  EXPECT_EQ(b.module->BonusStatsAbsolute().attackDamage, 0);
}

TEST(UnitBuffModule, AUniqueBuffReplacesTheActiveOneOfTheSameNameOnly) {
  Buffs b;
  b.module->AddBuff(Buff("haste", 10, UnitBuffStackType::Unique, 1));
  b.module->AddBuff(Buff("power", 10, UnitBuffStackType::Unique, 2));
  b.module->AddBuff(Buff("haste", 30, UnitBuffStackType::Unique, 1));
  ASSERT_EQ(b.module->PlayerUniqueBuffs().size(), 2u);
  // The replacing buff goes to the end of the list and does not take the old one's place, so
  // "power" moves to the front.
  EXPECT_EQ(b.module->PlayerUniqueBuffs()[0]->Name(), "power");
  EXPECT_EQ(b.module->PlayerUniqueBuffs()[1]->Name(), "haste");
  EXPECT_EQ(b.module->PlayerUniqueBuffs()[1]->TimeLeft(), 30);
  // 2 from "power" plus 1 from the new "haste"; had the old one stayed, the sum would be 4.
  EXPECT_EQ(b.module->BonusStatsAbsolute().attackDamage, 3);
}

TEST(UnitBuffModule, BonusKindsGoToTheirOwnSums) {
  Buffs b;
  auto speed = Buff("speed", 5, UnitBuffStackType::Unique, 0, UnitStatsBonusType::Multiplier);
  speed->bonusStats.attackSpeed = 0.2f;
  // The bonus type covers both stat blocks of a buff, so a multiplier buff must leave both
  // absolute sums untouched.
  speed->bonusStatsGather.gatherTreeSpeed = 0.5f;
  auto chop = Buff("chop", 5, UnitBuffStackType::Stackable);
  chop->bonusStatsGather.gatherTreeDamage = 3;
  b.module->AddBuff({speed, chop});
  EXPECT_FLOAT_EQ(b.module->BonusStatsMultipliers().attackSpeed, 0.2f);
  EXPECT_FLOAT_EQ(b.module->BonusStatsGatherMultipliers().gatherTreeSpeed, 0.5f);
  EXPECT_EQ(b.module->BonusStatsAbsolute().attackSpeed, 0);
  EXPECT_EQ(b.module->BonusStatsGatherAbsolute().gatherTreeDamage, 3);
  EXPECT_EQ(b.module->BonusStatsGatherMultipliers().gatherTreeDamage, 0);
}

TEST(UnitBuffModule, AZeroTimeBuffCountsWhenAddedAndLeavesNextFrameButAPausedGameKeepsBuffs) {
  Buffs b;
  b.module->AddBuff(Buff("flash", 0, UnitBuffStackType::Stackable, 4));
  EXPECT_EQ(b.module->BonusStatsAbsolute().attackDamage, 4);
  b.game.Frame(kStep);
  EXPECT_EQ(b.module->BonusStatsAbsolute().attackDamage, 0);
  b.module->AddBuff(Buff("long", 1, UnitBuffStackType::Unique, 1));
  b.game.SetTimeScale(0);
  // 300 frames at time scale 0. The remaining time must be exactly 1 afterwards, so no tolerance
  // is used.
  b.Seconds(5);
  EXPECT_EQ(b.module->PlayerUniqueBuffs().at(0)->TimeLeft(), 1) << "no time lost while paused";
  b.game.SetTimeScale(1);
  b.Seconds(1.05);
  EXPECT_TRUE(b.module->PlayerUniqueBuffs().empty());
}

TEST(UnitBuffModule, AnEffectIsOnWhileAnyBuffHasItAndGoesOffWithTheLast) {
  Buffs b;
  auto fire1 = Buff("fire", 1, UnitBuffStackType::Stackable);
  fire1->buffEffects.toolFireEffect = true;
  // Copied after the effect was switched on, so the copy carries it too. Its longer time makes the
  // two fire buffs end one after the other.
  auto fire2 = fire1->GetCopy();
  fire2->timeLeft = 2;
  auto block = Buff("calm", 3, UnitBuffStackType::Unique);
  block->buffEffects.blockToolCritAnimations = true;
  b.module->AddBuff({fire1, fire2, block});
  // Three buffs passed in one call raise the event three times, once for each buff.
  EXPECT_EQ(b.effectUpdates, 3);
  EXPECT_TRUE(b.module->BuffEffects().toolFireEffect);
  EXPECT_FALSE(b.module->BuffEffects().weaponFireEffect);
  b.Seconds(1.05);
  EXPECT_TRUE(b.module->BuffEffects().toolFireEffect) << "one fire buff is left";
  b.Seconds(1.0);
  EXPECT_FALSE(b.module->BuffEffects().toolFireEffect);
  EXPECT_TRUE(b.module->BuffEffects().blockToolCritAnimations);
}

TEST(UnitBuff, CopiesAreIndependentAndADefinitionHandsOutFreshFullLengthBuffs) {
  Game game;
  RegisterGameTypes(game.types());
  auto& def = game.CreateObject("Def").AddComponent<UnitBuffScriptable>();
  def.buffData = *Buff("haste", 20, UnitBuffStackType::Unique, 2);
  // Set apart from the default of 20, so the test can tell whether a new buff starts from the
  // default or from what is left here.
  def.buffData.timeLeft = 3;
  def.buffData.bonusStatsGather.gatherStoneSpeed = 0.5f;
  auto fresh = def.BuffData();
  EXPECT_EQ(fresh->TimeLeft(), 20);
  EXPECT_EQ(def.buffData.timeLeft, 3) << "the stored definition is never handed out";
  fresh->SetTimeLeft(1);
  EXPECT_EQ(def.BuffData()->TimeLeft(), 20);
  // The power adds up the bonuses from both stat blocks: 2 of attack damage and 0.5 of gathering
  // speed.
  EXPECT_FLOAT_EQ(fresh->BuffPower(), 2.5f);
  auto copy = fresh->GetCopy();
  copy->bonusStats.attackDamage = 9;
  EXPECT_EQ(fresh->bonusStats.attackDamage, 2);
  fresh->UpdateTime(0.25f);
  EXPECT_FLOAT_EQ(fresh->TimeLeft(), 0.75f);
  fresh->Reset();
  EXPECT_EQ(fresh->TimeLeft(), 20);
}

TEST(UnitBuffModule, ANullBuffIsLoggedAndIgnored) {
  Buffs b;
  // The pointer type is spelled out because AddBuff also accepts a list of buffs.
  b.module->AddBuff(std::shared_ptr<UnitBuff>());
  EXPECT_TRUE(b.game.log().Contains("no buff to add"));
  EXPECT_TRUE(b.module->PlayerUniqueBuffs().empty());
}

}  // namespace
}  // namespace isle
