// The valid ranges of the level record's fields: a value outside is reported with its path and
// replaced by the nearest valid one, a kind the game does not know makes the record unusable,
// and a loaded record reaches the level only with sound values.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "level_save_fixture.h"
#include "platform/data/JsonRecord.h"
#include "player/PlayerExperienceModule.h"
#include "save/RecordRanges.h"
#include "save/level/GameLevelSaveData.h"

namespace isle {
namespace {

using level_save_test::Level;

// A record with one of everything, every value in range.
GameLevelSaveData SoundRecord() {
  GameLevelSaveData d;
  d.saveVersion = 1;
  BuildingSaveData b;
  b.gameObjectActive = true;
  b.position = {10, 0, -20};
  b.scale = {1, 1, 1};
  b.startRequiredAmount = 10;
  b.resourceRequirements = {{ResourceType::Oak, 5}};
  b.buildingState = BuildingState::Construction;
  b.buildingTier = 1;
  // Each list gets one element because the cases below address index 0, as in
  // /buildingsSaveData/0/position/y. A damage function writing to element 0 of an empty list would
  // be undefined behaviour.
  d.buildingsSaveData = {b};
  NPSSaveData n;
  n.aiState = UnitAINPSState::Idle;
  n.position = {1, 2, 3};
  d.npsSaveData = {n};
  d.groundPackSaveData = {{true}};
  d.playerSaveData.position = {4, 5, 6};
  d.playerSaveData.resourcesStored = {{ResourceType::Stone, 4}};
  // Level and experience go together, since the ceiling on experience depends on the level. The 5
  // must fit level 3 and also level 0, whose requirement is 5, so that lowering the level leaves
  // the experience as it is here.
  d.playerSaveData.playerLevel = 3;
  d.playerSaveData.playerExperience = 5;
  d.playerSaveData.playerSkills = {{PlayerSkillType::Speed, 0.1f, UnitStatsBonusType::Multiplier,
                                    PlayerSkillTooltipType::Percent}};
  d.playerSaveData.weaponMeleeLevel = 2;
  d.statisticsSaveData = {1, 2, 3, 4, 5, 6};
  return d;
}

// Gives an enum field a number that none of its names has, such as 99 for BuildingState, where
// PostComplete is 3. The case tables use it to damage enum fields without a cast in each line.
template <class E>
E Raw(int value) {
  return static_cast<E>(value);
}

// Guards against a check that corrects too eagerly. The default record matters as much as the full
// one: its zeros, empty lists and default enum values must count as in range, or a fresh record
// would be altered.
TEST(LevelSaveRanges, ASoundRecordAndTheDefaultRecordPassUntouched) {
  // The loop variable has to be a copy, because CheckRanges corrects the record in place and the
  // elements of the braced list are const.
  for (GameLevelSaveData record : {SoundRecord(), GameLevelSaveData{}}) {
    const GameLevelSaveData before = record;
    RangeCheck check("GameLevelSave");
    record.CheckRanges(check);
    EXPECT_TRUE(check.usable());
    // The message is evaluated when the expectation fails, and then there is at least one report,
    // so front() is not called on an empty list.
    EXPECT_TRUE(check.reports().empty()) << check.reports().front();
    // Catches a correction that was made without being reported, which the two expectations above
    // would let through.
    EXPECT_EQ(record, before);
  }
}

// Each case damages one field of a fresh sound record, runs the check, and compares the whole
// result with a second sound record that received the expected correction. Comparing whole records
// also shows a correction that spilled over into a neighbouring field.
TEST(LevelSaveRanges, EachOutOfRangeFieldIsReportedWithItsPathAndGetsTheNearestValidValue) {
  using R = GameLevelSaveData;
  // Both functions edit a record in place: damage runs before the check, expected on a separate
  // record that is not checked. To cover a new field, add a row here and make sure SoundRecord
  // holds a valid value for it.
  struct Case {
    const char* path;
    std::function<void(R&)> damage;
    std::function<void(R&)> expected;  // the sound record as the check must leave it
  };
  // Taken from the game's own module so that the expected ceiling follows a change of the
  // requirements. The argument must equal the playerLevel set in SoundRecord. The row that needs
  // the value captures it by copy.
  const float requirementAtLevel3 = PlayerExperienceModule::GetExperienceRequirement(3);
  // Numbers and enums move to the end of the range they passed: buildingState 99 becomes
  // PostComplete, and -4 becomes Hidden. Rotations work differently: {0, 2, 0, 0} has length 2 and
  // is scaled to {0, 1, 0, 0}, while four zeros have no direction to keep and become the default
  // Quat.
  const Case cases[] = {
      {"/statisticsSaveData/cloudsOpened", [](R& r) { r.statisticsSaveData.cloudsOpened = -1; },
       [](R& r) { r.statisticsSaveData.cloudsOpened = 0; }},
      {"/statisticsSaveData/buildingsConstructed", [](R& r) { r.statisticsSaveData.buildingsConstructed = -5; },
       [](R& r) { r.statisticsSaveData.buildingsConstructed = 0; }},
      {"/statisticsSaveData/enemiesKilled", [](R& r) { r.statisticsSaveData.enemiesKilled = INT32_MIN; },
       [](R& r) { r.statisticsSaveData.enemiesKilled = 0; }},
      {"/statisticsSaveData/resourcesCollected", [](R& r) { r.statisticsSaveData.resourcesCollected = -2; },
       [](R& r) { r.statisticsSaveData.resourcesCollected = 0; }},
      {"/statisticsSaveData/playerDeaths", [](R& r) { r.statisticsSaveData.playerDeaths = -3; },
       [](R& r) { r.statisticsSaveData.playerDeaths = 0; }},
      {"/statisticsSaveData/adsWatched", [](R& r) { r.statisticsSaveData.adsWatched = -4; },
       [](R& r) { r.statisticsSaveData.adsWatched = 0; }},
      {"/buildingsSaveData/0/resourceRequirements/0/amount",
       [](R& r) { r.buildingsSaveData[0].resourceRequirements[0].amount = -100; },
       [](R& r) { r.buildingsSaveData[0].resourceRequirements[0].amount = 0; }},
      {"/buildingsSaveData/0/startRequiredAmount", [](R& r) { r.buildingsSaveData[0].startRequiredAmount = -1; },
       [](R& r) { r.buildingsSaveData[0].startRequiredAmount = 0; }},
      {"/buildingsSaveData/0/buildingState",
       [](R& r) { r.buildingsSaveData[0].buildingState = Raw<BuildingState>(99); },
       [](R& r) { r.buildingsSaveData[0].buildingState = BuildingState::PostComplete; }},
      {"/buildingsSaveData/0/buildingState",
       [](R& r) { r.buildingsSaveData[0].buildingState = Raw<BuildingState>(-4); },
       [](R& r) { r.buildingsSaveData[0].buildingState = BuildingState::Hidden; }},
      {"/buildingsSaveData/0/buildingTier", [](R& r) { r.buildingsSaveData[0].buildingTier = -2; },
       [](R& r) { r.buildingsSaveData[0].buildingTier = 0; }},
      {"/buildingsSaveData/0/position/y", [](R& r) { r.buildingsSaveData[0].position.y = 1e9f; },
       [](R& r) { r.buildingsSaveData[0].position.y = kSavedPositionLimit; }},
      {"/npsSaveData/0/aiState", [](R& r) { r.npsSaveData[0].aiState = Raw<UnitAINPSState>(99); },
       [](R& r) { r.npsSaveData[0].aiState = UnitAINPSState::Return; }},
      {"/npsSaveData/0/position/x", [](R& r) { r.npsSaveData[0].position.x = -3e7f; },
       [](R& r) { r.npsSaveData[0].position.x = -kSavedPositionLimit; }},
      {"/npsSaveData/0/rotation", [](R& r) { r.npsSaveData[0].rotation = Quat{0, 0, 0, 0}; },
       [](R& r) { r.npsSaveData[0].rotation = Quat{}; }},
      {"/npsSaveData/0/rotation", [](R& r) { r.npsSaveData[0].rotation = Quat{0, 2, 0, 0}; },
       [](R& r) { r.npsSaveData[0].rotation = Quat{0, 1, 0, 0}; }},
      {"/playerSaveData/playerLevel", [](R& r) { r.playerSaveData.playerLevel = -7; },
       [](R& r) {
         r.playerSaveData.playerLevel = 0;
         r.playerSaveData.playerExperience = 5;  // the requirement of level 0 is 5
       }},
      {"/playerSaveData/playerLevel", [](R& r) { r.playerSaveData.playerLevel = INT32_MAX; },
       [](R& r) { r.playerSaveData.playerLevel = PlayerSaveData::kMaxPlayerLevel; }},
      {"/playerSaveData/playerExperience", [](R& r) { r.playerSaveData.playerExperience = -1; },
       [](R& r) { r.playerSaveData.playerExperience = 0; }},
      {"/playerSaveData/playerExperience", [](R& r) { r.playerSaveData.playerExperience = 1e30f; },
       [=](R& r) { r.playerSaveData.playerExperience = requirementAtLevel3; }},
      {"/playerSaveData/resourcesStored/0/amount", [](R& r) { r.playerSaveData.resourcesStored[0].amount = -5; },
       [](R& r) { r.playerSaveData.resourcesStored[0].amount = 0; }},
      {"/playerSaveData/characterType",
       [](R& r) { r.playerSaveData.characterType = Raw<PlayerCharacterType>(99); },
       [](R& r) { r.playerSaveData.characterType = PlayerCharacterType::MaleWhite; }},
      {"/playerSaveData/playerSkills/0/skillType",
       [](R& r) { r.playerSaveData.playerSkills[0].skillType = Raw<PlayerSkillType>(42); },
       [](R& r) { r.playerSaveData.playerSkills[0].skillType = PlayerSkillType::Damage; }},
      {"/playerSaveData/playerSkills/0/unitStatsBonusType",
       [](R& r) { r.playerSaveData.playerSkills[0].unitStatsBonusType = Raw<UnitStatsBonusType>(7); },
       [](R& r) { r.playerSaveData.playerSkills[0].unitStatsBonusType = UnitStatsBonusType::Absolute; }},
      {"/playerSaveData/playerSkills/0/tooltipType",
       [](R& r) { r.playerSaveData.playerSkills[0].tooltipType = Raw<PlayerSkillTooltipType>(-1); },
       [](R& r) { r.playerSaveData.playerSkills[0].tooltipType = PlayerSkillTooltipType::Absolute; }},
      {"/playerSaveData/weaponMeleeLevel", [](R& r) { r.playerSaveData.weaponMeleeLevel = -1; },
       [](R& r) { r.playerSaveData.weaponMeleeLevel = 0; }},
      {"/playerSaveData/treeToolLevel", [](R& r) { r.playerSaveData.treeToolLevel = -1; },
       [](R& r) { r.playerSaveData.treeToolLevel = 0; }},
      {"/playerSaveData/stoneToolLevel", [](R& r) { r.playerSaveData.stoneToolLevel = -1; },
       [](R& r) { r.playerSaveData.stoneToolLevel = 0; }},
      {"/playerSaveData/bodyArmorLevel", [](R& r) { r.playerSaveData.bodyArmorLevel = -1; },
       [](R& r) { r.playerSaveData.bodyArmorLevel = 0; }},
      {"/playerSaveData/helmetLevel", [](R& r) { r.playerSaveData.helmetLevel = -1; },
       [](R& r) { r.playerSaveData.helmetLevel = 0; }},
      {"/playerSaveData/bootsLevel", [](R& r) { r.playerSaveData.bootsLevel = -1; },
       [](R& r) { r.playerSaveData.bootsLevel = 0; }},
      {"/playerSaveData/shieldLevel", [](R& r) { r.playerSaveData.shieldLevel = -1; },
       [](R& r) { r.playerSaveData.shieldLevel = 0; }},
  };
  for (const Case& c : cases) {
    // Built anew for each row, so a correction from one case can't hide or cause a difference in
    // the next.
    GameLevelSaveData record = SoundRecord();
    c.damage(record);
    GameLevelSaveData expected = SoundRecord();
    c.expected(expected);
    SCOPED_TRACE(c.path);
    RangeCheck check("GameLevelSave");
    record.CheckRanges(check);
    EXPECT_TRUE(check.usable());
    // Has to be an ASSERT, because front() on the next line needs a report to exist. A failure
    // here ends the test, so the later rows don't run.
    ASSERT_FALSE(check.reports().empty());
    // rfind with start position 0 can match at the very beginning or not at all, which makes this
    // a test for a prefix. The colon after the path keeps a longer path that starts with the same
    // text from passing.
    EXPECT_EQ(check.reports().front().rfind(std::string("GameLevelSave: ") + c.path + ": ", 0), 0u)
        << check.reports().front();
    // Checks the values independently of the reports. Further reports after the first one are
    // tolerated, but further changes to the record are not.
    EXPECT_EQ(record, expected);
  }
}

// A resource kind is treated unlike the other enums: instead of moving to the nearest valid value,
// as buildingState 99 does, it makes the check declare the record unusable. Both places that hold
// resources are covered, the requirements of a building and the store of the player.
TEST(LevelSaveRanges, AResourceKindTheGameDoesNotKnowMakesTheRecordUnusable) {
  struct Case {
    const char* path;
    std::function<void(GameLevelSaveData&)> damage;
  };
  // The numbers lie on both sides of the known kinds: GoldCoin is 1000, so 1001 is one past it,
  // and -3 is below zero.
  const Case cases[] = {
      {"/buildingsSaveData/0/resourceRequirements/0/name",
       [](GameLevelSaveData& r) { r.buildingsSaveData[0].resourceRequirements[0].name = Raw<ResourceType>(1001); }},
      {"/playerSaveData/resourcesStored/0/name",
       [](GameLevelSaveData& r) { r.playerSaveData.resourcesStored[0].name = Raw<ResourceType>(-3); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    GameLevelSaveData record = SoundRecord();
    c.damage(record);
    RangeCheck check("GameLevelSave");
    record.CheckRanges(check);
    EXPECT_FALSE(check.usable());
    // Exactly one report is expected, so the unknown kind must not trigger complaints about other
    // fields. The ASSERT also protects the index 0 below.
    ASSERT_EQ(check.reports().size(), 1u);
    EXPECT_NE(check.reports()[0].find(c.path), std::string::npos) << check.reports()[0];
  }
}

// Follows a damaged record through the whole path: JSON text in the store, the load at the start
// of play, and the values the building and the statistics end up with. The tests above call
// CheckRanges directly and would still pass if the load skipped it.
TEST(LevelSaveRanges, ALoadedRecordReachesTheLevelOnlyWithSoundValues) {
  Game game;
  game.log().SetCapture(true);
  game.log().SetQuiet(true);
  GameLevelSaveData record;
  record.saveVersion = 1;
  BuildingSaveData locked;
  locked.startRequiredAmount = 100;
  locked.resourceRequirements = {{ResourceType::Oak, -100}};  // could never be delivered
  locked.buildingState = Raw<BuildingState>(99);
  record.buildingsSaveData = {locked};
  record.statisticsSaveData.cloudsOpened = -3;
  // The text must be in the store before level.Start(), whose frames apply the stored record.
  // ToJson writes the out-of-range numbers as they are, which lets the damage reach the load.
  game.prefs().SetString(GameLevelSave::kSaveKey, ToJson(record, true));

  // The shape matches the record: one building for its single entry, and no ground packs because
  // its pack list is empty.
  Level level(game, {.buildings = 1, .packs = 0});
  level.Start();
  // Values that can be corrected must not stop the load, in contrast to an unknown resource kind.
  EXPECT_TRUE(game.log().Contains("Load complete!"));
  const BuildingSaveData& applied = level.Collected(0)->data;
  // The fixture gives its building no requirements, so one entry here shows that the record was
  // applied. startRequiredAmount would prove nothing, as the fixture also sets it to 100 for
  // building 0.
  ASSERT_EQ(applied.resourceRequirements.size(), 1u);
  EXPECT_EQ(applied.resourceRequirements[0].amount, 0);
  EXPECT_EQ(applied.buildingState, BuildingState::PostComplete);
  EXPECT_EQ(level.statistics->statistics.cloudsOpened, 0);
  // The log has to name the value found in the record, -100, and not the 0 that replaced it.
  EXPECT_TRUE(game.log().Contains("GameLevelSave: /buildingsSaveData/0/resourceRequirements/0/amount: -100"));
  EXPECT_TRUE(game.log().Contains("GameLevelSave: /statisticsSaveData/cloudsOpened: -3"));
}

}  // namespace
}  // namespace isle
