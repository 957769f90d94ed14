// The level record's JSON form: member names and order, enums as numbers, vectors and
// quaternions as objects, nested records in full, exact floats, missing members keeping their
// defaults and unknown ones ignored.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/data/JsonRecord.h"
#include "save/level/GameLevelSaveData.h"

namespace isle {
namespace {

// Returns nullopt when the text is refused. The reasons stay in the local context and are lost, so
// this suits tests that ask whether a text is accepted and what it yields.
std::optional<GameLevelSaveData> ReadLevel(std::string_view text) {
  JsonReadContext ctx(ReadMode::Lenient, "test");
  return FromJson<GameLevelSaveData>(text, ctx);
}

// Writes a value as JSON and reads it back. A refused text is recorded as a failure with the first
// error, and a default R is returned so that the caller's comparison can go on, so R must be
// default constructible.
template <class R>
R RoundTrip(const R& value, bool pretty) {
  JsonReadContext ctx(ReadMode::Lenient, "test");
  std::optional<R> back = FromJson<R>(ToJson(value, pretty), ctx);
  EXPECT_TRUE(back.has_value()) << (ctx.errors.empty() ? "" : ctx.errors.front());
  return back ? *back : R{};
}

// Floats chosen to need every digit: they read back only if written in shortest exact form.
constexpr float kAwkward[] = {0.1f, 1.0f / 3.0f, 16777217.0f, 1e-38f, -0.0f, 123456.789f, 3.4028235e38f};

// Builds a different building for each i. i must not be negative, because it indexes kAwkward; 0
// to 6 puts each awkward float into position.x once, and its negation into position.y of some
// building.
BuildingSaveData SampleBuilding(int i) {
  BuildingSaveData b;
  b.gameObjectActive = i % 2 == 0;
  b.position = {kAwkward[i % 7], -kAwkward[(i + 1) % 7], 2.5f * i};
  b.rotation = {0, 90.0f + i / 3.0f, -45.5f};
  b.scale = {1, 1.0f + i * 0.1f, 1};
  b.startRequiredAmount = 40 + i;
  // The negative amount is deliberate: reading and writing must keep it, since valid ranges are
  // the business of CheckRanges and not of the JSON form.
  b.resourceRequirements = {{ResourceType::Oak, 3 + i}, {ResourceType::GoldCoin, -7}};
  // The remainder runs from 0 to 3, where 3 is PostComplete, so the cast stays within the known
  // states.
  b.buildingState = static_cast<BuildingState>(i % 4);
  b.buildingTier = i % 3;
  return b;
}

// Fills the record with values that differ from the defaults and from their neighbours, so that a
// member that is dropped or swapped breaks the comparison. A new field should get such a value
// here too.
GameLevelSaveData SampleLevel() {
  GameLevelSaveData d;
  d.saveVersion = 1;
  for (int i = 0; i < 3; ++i) d.buildingsSaveData.push_back(SampleBuilding(i));
  d.npsSaveData = {{UnitAINPSState::Return, {1.1f, 2.2f, 3.3f}, {0.1f, 0.2f, 0.3f, 0.927362f}},
                   {UnitAINPSState::Sleep, {}, {}}};
  d.groundPackSaveData = {{true}, {false}, {true}};
  d.pickableBuffsSaveData = {{false}};
  PlayerSaveData& p = d.playerSaveData;
  p.gameObjectActive = true;
  p.position = {10.25f, 0.1f, -3.7f};
  p.rotation = {0, 181.5f, 0};
  p.scale = {1, 1, 1};
  p.resourcesStored = {{ResourceType::Oak, 12}, {ResourceType::GoldCoin, 1000}};
  p.playerLevel = 7;
  p.playerExperience = 0.30000001f;
  p.characterType = PlayerCharacterType::FemaleBlack;
  p.playerSkills = {{PlayerSkillType::CritChanse, 0.05f, UnitStatsBonusType::Multiplier, PlayerSkillTooltipType::Percent},
                    {PlayerSkillType::Health, 25, UnitStatsBonusType::Absolute, PlayerSkillTooltipType::Absolute}};
  // Seven different levels, 1 to 7, because equal ones would hide two members being exchanged.
  p.weaponMeleeLevel = 1;
  p.treeToolLevel = 2;
  p.stoneToolLevel = 3;
  p.bodyArmorLevel = 4;
  p.helmetLevel = 5;
  p.bootsLevel = 6;
  p.shieldLevel = 7;
  // newResource is true by default, so false shows that the flag is really stored.
  p.tooltipData.newResource = false;
  d.statisticsSaveData = {1, 2, 3, 4, 5, 6};
  return d;
}

TEST(LevelSaveRecords, EveryRecordTypeRoundTripsExactlyInBothLayouts) {
  for (bool pretty : {false, true}) {
    SCOPED_TRACE(pretty ? "pretty" : "compact");
    // Seven buildings are needed to bring every entry of kAwkward into play.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(RoundTrip(SampleBuilding(i), pretty), SampleBuilding(i));
    GameLevelSaveData level = SampleLevel();
    // The parts are tried one by one before the whole level, so that a failure points to the
    // record type that causes it.
    EXPECT_EQ(RoundTrip(level.npsSaveData[0], pretty), level.npsSaveData[0]);
    EXPECT_EQ(RoundTrip(level.groundPackSaveData[0], pretty), level.groundPackSaveData[0]);
    EXPECT_EQ(RoundTrip(level.playerSaveData.playerSkills[0], pretty), level.playerSaveData.playerSkills[0]);
    EXPECT_EQ(RoundTrip(level.playerSaveData, pretty), level.playerSaveData);
    EXPECT_EQ(RoundTrip(level.statisticsSaveData, pretty), level.statisticsSaveData);
    EXPECT_EQ(RoundTrip(level, pretty), level);
  }
}

TEST(LevelSaveRecords, FloatsReadBackBitForBit) {
  // The values are floats before they are written: 16777217 has no float of its own and is already
  // 16777216 here, so that is what must come back.
  for (float f : kAwkward) {
    PlayerSaveData p;
    p.playerExperience = f;
    p.position = {f, f, f};
    PlayerSaveData back = RoundTrip(p, true);
    // The sign is compared separately because -0.0f == 0.0f is true, and the equality below would
    // accept a lost minus sign.
    EXPECT_EQ(std::signbit(back.playerExperience), std::signbit(f));
    EXPECT_EQ(back.playerExperience, f);
    EXPECT_EQ(back.position.y, f);
  }
}

// Pins the exact text. A renamed member would still pass the round trips, since writing and
// reading change together, but it would no longer match records already stored.
TEST(LevelSaveRecords, MembersAreNamedAndOrderedAsTheFieldsWithEnumsAsNumbers) {
  struct Case {
    const char* what;
    std::string json;
    const char* expected;
  };
  BuildingSaveData b;
  b.buildingState = BuildingState::PostComplete;
  b.buildingTier = 2;
  b.resourceRequirements = {{ResourceType::GoldCoin, 5}};
  NPSSaveData n{UnitAINPSState::Idle, {1, 2, 3}, {0, 0, 0, 1}};
  PlayerSkillData s{PlayerSkillType::HealthPerHit, 0.5f, UnitStatsBonusType::Multiplier, PlayerSkillTooltipType::Percent};
  // The expected texts fix the enum numbers as well: GoldCoin is 1000, PostComplete 3, Idle 2 and
  // HealthPerHit 4. They also show that a building's rotation has three members while that of a
  // scripted character has a fourth, w.
  const Case cases[] = {
      {"building", ToJson(b),
       R"({"gameObjectActive":false,"position":{"x":0.0,"y":0.0,"z":0.0},"rotation":{"x":0.0,"y":0.0,"z":0.0},)"
       R"("scale":{"x":0.0,"y":0.0,"z":0.0},"startRequiredAmount":0,"resourceRequirements":[{"name":1000,"amount":5}],)"
       R"("buildingState":3,"buildingTier":2})"},
      {"scripted character", ToJson(n),
       R"({"aiState":2,"position":{"x":1.0,"y":2.0,"z":3.0},"rotation":{"x":0.0,"y":0.0,"z":0.0,"w":1.0}})"},
      {"pickable", ToJson(PickableObjectSaveData{true}), R"({"isActive":true})"},
      {"skill", ToJson(s), R"({"skillType":4,"value":0.5,"unitStatsBonusType":1,"tooltipType":1})"},
      {"empty level", ToJson(GameLevelSaveData{}),
       R"({"saveVersion":0,"buildingsSaveData":[],"npsSaveData":[],"groundPackSaveData":[],)"
       R"("pickableBuffsSaveData":[],"playerSaveData":{"gameObjectActive":false,)"
       R"("position":{"x":0.0,"y":0.0,"z":0.0},"rotation":{"x":0.0,"y":0.0,"z":0.0},"scale":{"x":0.0,"y":0.0,"z":0.0},)"
       R"("resourcesStored":[],"playerLevel":0,"playerExperience":0.0,"characterType":10,"playerSkills":[],)"
       R"("weaponMeleeLevel":0,"treeToolLevel":0,"stoneToolLevel":0,"bodyArmorLevel":0,"helmetLevel":0,)"
       R"("bootsLevel":0,"shieldLevel":0,"tooltipData":{"newResource":true,"firstDeath":true}},)"
       R"("statisticsSaveData":{"cloudsOpened":0,"buildingsConstructed":0,"enemiesKilled":0,)"
       R"("resourcesCollected":0,"playerDeaths":0,"adsWatched":0}})"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.json, c.expected) << c.what;
}

TEST(LevelSaveRecords, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
  // Covers omissions at three depths: whole lists, members of a list element including an empty
  // one, and one flag of the nested tooltipData.
  std::optional<GameLevelSaveData> d = ReadLevel(R"({
      "saveVersion": 1, "fromANewerGame": {"deep": [1, 2]},
      "buildingsSaveData": [{"buildingTier": 4, "colour": "red"}, {}],
      "playerSaveData": {"playerLevel": 3, "tooltipData": {"firstDeath": false}}})");
  ASSERT_TRUE(d);
  ASSERT_EQ(d->buildingsSaveData.size(), 2u);
  BuildingSaveData tierOnly;
  tierOnly.buildingTier = 4;
  EXPECT_EQ(d->buildingsSaveData[0], tierOnly);
  EXPECT_EQ(d->buildingsSaveData[1], BuildingSaveData{});
  EXPECT_TRUE(d->npsSaveData.empty());
  EXPECT_EQ(d->playerSaveData.playerLevel, 3);
  // This default is 10 in the JSON form, so a reader that filled missing members with zero would
  // fail here.
  EXPECT_EQ(d->playerSaveData.characterType, PlayerCharacterType::MaleWhite);
  EXPECT_TRUE(d->playerSaveData.tooltipData.newResource);
  EXPECT_FALSE(d->playerSaveData.tooltipData.firstDeath);
  EXPECT_EQ(d->statisticsSaveData, GameStatisticsSaveData{});
}

// A single wrong type, however deep, gives no record at all instead of one with that member left
// at its default. Near misses count too: 1 is not a bool, 2.5 is not an integer, null is not a
// number, and a rotation given as an array is not an object.
TEST(LevelSaveRecords, WrongTypesAnywhereRefuseTheWholeRecord) {
  const char* cases[] = {
      R"({"saveVersion": "one"})",
      R"({"buildingsSaveData": [{"buildingState": "Complete"}]})",
      R"({"npsSaveData": [{"rotation": [0, 0, 0, 1]}]})",
      R"({"groundPackSaveData": [{"isActive": 1}]})",
      R"({"playerSaveData": {"playerExperience": null}})",
      R"({"playerSaveData": {"playerSkills": [{"value": "big"}]}})",
      R"({"statisticsSaveData": {"enemiesKilled": 2.5}})",
      R"({"buildingsSaveData": {}})",
      R"([1, 2, 3])",
  };
  for (const char* text : cases) EXPECT_FALSE(ReadLevel(text)) << text;
}

}  // namespace
}  // namespace isle
