// Learned skills: the records, their display texts, the bonus records they fold into, and how
// they reach the composed stats and the free skill points.
#include "player_fixture.h"

#include "player/PlayerSkillsManager.h"

namespace isle::testing {
namespace {

// The defaults describe a flat bonus shown as a plain number, so a test only spells out what
// differs from that.
PlayerSkillData Skill(PlayerSkillType type, float value, UnitStatsBonusType bonus = UnitStatsBonusType::Absolute,
                      PlayerSkillTooltipType shown = PlayerSkillTooltipType::Absolute) {
  return PlayerSkillData{type, value, bonus, shown};
}

// The values 0.25 and 0.75 are exact in binary and so are true ties: they go to the even digits
// 0.2 and 0.8. Percent values are multiplied by 100 before rounding, so 0.00125 becomes 0.125 and
// shows as 0.1%. A display type outside the enum gives an empty text.
TEST(PlayerSkillRecord, TheDisplayTextRoundsToOneDecimalHalvesToEven) {
  struct Case {
    float value;
    PlayerSkillTooltipType shown;
    const char* text;
  };
  using enum PlayerSkillTooltipType;
  const Case cases[] = {
      {5, Absolute, "5"},        {2.5f, Absolute, "2.5"},    {6, Absolute, "6"},
      {0.25f, Absolute, "0.2"},  {0.75f, Absolute, "0.8"},   {-1.5f, Absolute, "-1.5"},
      {0, Absolute, "0"},        {0.05f, Percent, "5%"},     {0.1f, Percent, "10%"},
      {0.125f, Percent, "12.5%"}, {0.00125f, Percent, "0.1%"}, {5, static_cast<PlayerSkillTooltipType>(7), ""},
  };
  for (const Case& c : cases) {
    PlayerSkillData s = Skill(PlayerSkillType::Damage, c.value, UnitStatsBonusType::Absolute, c.shown);
    EXPECT_EQ(s.GetBonusValueTooltip(), c.text) << c.value;
    // The same record is read again through a skill entry, which must give the identical text.
    PlayerSkill entry;
    entry.SetData(s);
    EXPECT_EQ(entry.BonusValueTooltip(), c.text);
  }
}

// The expected record is empty except for one field, and whole records are compared, so a kind
// that also touched a second stat would fail.
TEST(PlayerSkillRecord, EachKindRaisesItsOwnStatOnly) {
  struct Case {
    PlayerSkillType type;
    // A pointer to member lets each row name the field it expects to change, so one loop serves
    // all the kinds.
    float UnitStats::*field;
  };
  using enum PlayerSkillType;
  const Case cases[] = {{Damage, &UnitStats::attackDamage},         {Speed, &UnitStats::attackSpeed},
                        {Health, &UnitStats::health},               {HealthRegeneration, &UnitStats::healthRegeneration},
                        {HealthPerHit, &UnitStats::healthPerHit},   {CritChanse, &UnitStats::critChanse}};
  for (const Case& c : cases) {
    UnitStats expected;
    expected.*c.field = 3;
    EXPECT_EQ(Skill(c.type, 3).GetStatsBonus(), expected) << EnumName(c.type);
  }
  EXPECT_EQ(Skill(static_cast<PlayerSkillType>(42), 3).GetStatsBonus(), UnitStats{}) << "an unknown kind raises nothing";
}

class PlayerSkills : public PlayerLevelTest {
 protected:
  PlayerSkills() {
    // The catalog the display values take their types from.
    GameObject& o = game.CreateObject("PlayerSkillsManager");
    // The object stays inactive until the records are filled in and is activated last, so the
    // catalog does not start up with empty skills.
    o.SetActive(false);
    catalog = &o.AddComponent<PlayerSkillsManager>();
    catalog->skillDamage.skillData = Skill(PlayerSkillType::Damage, 2);
    catalog->skillCritChanse.skillData = Skill(PlayerSkillType::CritChanse, 0.05f, UnitStatsBonusType::Absolute,
                                               PlayerSkillTooltipType::Percent);
    catalog->skillSpeed.skillData = Skill(PlayerSkillType::Speed, 0.1f, UnitStatsBonusType::Multiplier,
                                          PlayerSkillTooltipType::Percent);
    o.SetActive(true);
  }
  // Owned by its game object. A test that destroys that object must not use this pointer
  // afterwards.
  PlayerSkillsManager* catalog = nullptr;
};

TEST_F(PlayerSkills, LearnedSkillsAddUpPerKindIntoTheAbsoluteAndMultiplierRecords) {
  const PlayerSkillData never = skills->GetSkillBonus(PlayerSkillType::Speed);
  EXPECT_EQ(never.value, 0) << "never learned";
  EXPECT_EQ(never.unitStatsBonusType, UnitStatsBonusType::Multiplier) << "types come from the catalog";
  EXPECT_EQ(never.tooltipType, PlayerSkillTooltipType::Percent);
  EXPECT_EQ(skills->GetSkillBonusString(PlayerSkillType::Speed), "0%");

  int notifications = 0;
  skills->OnBonusUpdate.Add([&] { ++notifications; });
  for (int i = 0; i < 3; ++i) skills->AddSkill(catalog->skillDamage);
  skills->AddSkill(catalog->skillCritChanse);
  skills->AddSkill(catalog->skillCritChanse.GetData());
  skills->AddSkill(catalog->skillSpeed);
  skills->AddSkill(catalog->skillSpeed);
  EXPECT_EQ(notifications, 7);
  EXPECT_FLOAT_EQ(skills->bonusStatsAbsolute.attackDamage, 6);
  EXPECT_FLOAT_EQ(skills->bonusStatsAbsolute.critChanse, 0.1f);
  EXPECT_FLOAT_EQ(skills->bonusStatsMultipliers.attackSpeed, 0.2f);
  EXPECT_EQ(skills->bonusStatsAbsolute.attackSpeed, 0) << "a multiplier skill stays out of the absolutes";
  EXPECT_EQ(skills->bonusStatsMultipliers.attackDamage, 0);
  EXPECT_EQ(skills->BonusStatsGatherAbsolute(), UnitStatsGather{});
  EXPECT_EQ(skills->BonusStatsGatherMultipliers(), UnitStatsGather{});
  EXPECT_EQ(skills->GetSkillLevel(PlayerSkillType::Damage), 3);
  EXPECT_EQ(skills->GetSkillBonusString(PlayerSkillType::Damage), "6");
  EXPECT_EQ(skills->GetSkillBonusString(PlayerSkillType::CritChanse), "10%");
  EXPECT_EQ(skills->SkillsCount(), 7);

  const PlayerSkillData speed = skills->GetSkillBonus(PlayerSkillType::Speed);
  EXPECT_EQ(speed.skillType, PlayerSkillType::Speed);
  EXPECT_FLOAT_EQ(speed.value, 0.2f);

  // Clears the folded records along with the list; otherwise the bonuses would outlive the skills
  // they came from.
  skills->ResetSkills();
  EXPECT_EQ(skills->SkillsCount(), 0);
  EXPECT_EQ(skills->bonusStatsAbsolute, UnitStats{});
  EXPECT_EQ(skills->bonusStatsMultipliers, UnitStats{});
}

// With the catalog gone, the display types can only come from the learned record itself, which is
// why the text is still 5% and not 0.1 or a bare number.
TEST_F(PlayerSkills, AKindTheCatalogLacksShowsItsLearnedTypesAndSaysSo) {
  game.Destroy(catalog->gameObject());
  Frames(1);
  skills->AddSkill(Skill(PlayerSkillType::CritChanse, 0.05f, UnitStatsBonusType::Absolute,
                         PlayerSkillTooltipType::Percent));
  // Cleared after learning, so the message found below must come from asking for the text.
  game.log().ClearLines();
  EXPECT_EQ(skills->GetSkillBonusString(PlayerSkillType::CritChanse), "5%");
  EXPECT_TRUE(game.log().Contains("no CritChanse skill"));
}

// The fractions from skill and item are added before they are applied: 10 x (1 + 0.1 + 0.2) = 13.
// Multiplying them one after the other would give 13.2, well outside the tolerance.
TEST_F(PlayerSkills, LearningRecomposesTheStatsOnceLateInTheFrameWithMultipliersSummedAcrossSources) {
  unit->unitStatsCurrent.health = 30;
  skills->AddSkill(Skill(PlayerSkillType::Damage, 0.1f, UnitStatsBonusType::Multiplier));
  skills->AddSkill(Skill(PlayerSkillType::Health, 5));
  items->bonusStatsMultipliers.attackDamage = 0.2f;
  // Writing the item bonus directly tells nobody, so the notification is raised by hand.
  items->OnItemChange.Invoke();
  EXPECT_EQ(unit->HealthCurrent(), 30) << "nothing recomposed before the end of the frame";
  Frames(1);
  EXPECT_NEAR(unit->unitStatsDefault.attackDamage, 13, 1e-4) << "x1.1 and x1.2 give x1.3 of the base 10";
  EXPECT_FLOAT_EQ(unit->HealthDefault(), 105);
  EXPECT_FLOAT_EQ(unit->HealthCurrent(), 105) << "refilled to the new maximum";
}

// Level 5 with three skills leaves 2 points, and with five skills none. Learning the same skill
// again costs a point each time.
TEST_F(PlayerSkills, FreeSkillPointsAreTheLevelLessTheLearnedSkills) {
  experience->SetLevel(5);
  for (int i = 0; i < 3; ++i) skills->AddSkill(catalog->skillDamage);
  EXPECT_EQ(stats->FreeSkillPointsAmount(), 2);
  skills->AddSkill(catalog->skillDamage);
  skills->AddSkill(catalog->skillDamage);
  EXPECT_EQ(stats->FreeSkillPointsAmount(), 0);
}

// Two records are restored in one call, yet listeners hear of it once, after both are in. The
// damage learned before stays in the sum: 2 + 1 = 3.
TEST_F(PlayerSkills, RestoredSkillsAreAppendedAndFoldedOnce) {
  skills->AddSkill(catalog->skillDamage);
  int notifications = 0;
  skills->OnBonusUpdate.Add([&] { ++notifications; });
  skills->AddSkills(std::vector<PlayerSkillData>{Skill(PlayerSkillType::Damage, 1), Skill(PlayerSkillType::Health, 7)});
  EXPECT_EQ(notifications, 1);
  ASSERT_EQ(skills->SkillsCount(), 3);
  EXPECT_EQ(skills->Skills()[0], catalog->skillDamage.skillData) << "appended after those learned";
  EXPECT_FLOAT_EQ(skills->bonusStatsAbsolute.attackDamage, 3);
  EXPECT_FLOAT_EQ(skills->bonusStatsAbsolute.health, 7);
}

}  // namespace
}  // namespace isle::testing
