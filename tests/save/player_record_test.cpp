// The player's part of the level record: what the real player writes, and what a fresh level's
// player takes back from it at the start of play.
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "items/PlayerItemModule.h"
#include "items/PlayerItemsManager.h"
#include "player/Player.h"
#include "player/PlayerExperienceModule.h"
#include "player/PlayerSkillsModule.h"
#include "player/PlayerStatsModule.h"
#include "player/PlayerTooltipModule.h"
#include "resources/InventoryModule.h"
#include "frame/base/TagManager.h"
#include "save/level/GameLevelSave.h"
#include "save/level/LevelSaveKinds.h"
#include "level_run.h"

namespace isle {
namespace {

using level_run::LevelRun;

// Loads the player-only level, with or without a stored record, and runs it past start of play, so
// a test body begins with the record already applied. Two instances in one test are separate
// games; the stored text handed to the second is all that passes between them.
struct PlayerLevel : LevelRun {
  explicit PlayerLevel(const std::string& record = {}) : LevelRun("PlayerLevel", record, level_run::kPlayerOnlyScene) {
    // EXPECT, since gtest's ASSERT macros return from the function and so can't be used in a
    // constructor. A failed load therefore doesn't end the test by itself.
    EXPECT_TRUE(loaded) << FirstError();
    Play(3);  // start of play and the two frames after it: the record (if any) is applied
  }
  // Needs a player in the level; the first test asserts Instanse for each of its levels before
  // calling this.
  Player& player() { return *Player::Instanse(game); }
  // The lookup depends on the look the player has now, so a test that changes characterType must
  // fetch its items first.
  const PlayerItemData* Catalog(PlayerItemType type, int level) {
    return PlayerItemsManager::Instanse(game)->GetItem(type, level, player().CharacterType());
  }
  // An empty slot gives -1, which no expected level equals, so a missing item fails a comparison
  // instead of being dereferenced.
  int Equipped(PlayerItemType type) {
    const PlayerItemData* item = player().ItemModule()->GetItem(type);
    return item ? item->Level() : -1;
  }
};

struct SlotLevel {
  PlayerItemType type;
  int level;
};
// Neighbouring entries have different levels (3, 2, 1, 2, 1, 2, 1), so a slot restored from the
// field next to it would show.
constexpr SlotLevel kChosenItems[] = {{PlayerItemType::WeaponMelee, 3}, {PlayerItemType::TreeTool, 2},
                                      {PlayerItemType::StoneTool, 1},   {PlayerItemType::BodyArmor, 2},
                                      {PlayerItemType::Helmet, 1},      {PlayerItemType::Boots, 2},
                                      {PlayerItemType::Shield, 1}};

TEST(PlayerRecord, AFreshLevelTakesBackEverythingButThePlacement) {
  PlayerLevel first;
  ASSERT_TRUE(Player::Instanse(first.game));
  Player& p = first.player();
  // Without emptying it first, resources from the start of play could remain, and the later check
  // for exactly two entries would not hold.
  p.InventoryModule()->Clear();
  p.InventoryModule()->SetAmount({ResourceBase(ResourceType(0), 7), ResourceBase(ResourceType(5), 3)});
  p.ExperienceModule()->SetLevel(4);
  // Must not exceed what level 4 requires: a restore spends any excess on further levels, and the
  // second level is expected to stay at 4 with 3.5.
  p.ExperienceModule()->SetExperience(3.5f);
  for (const SlotLevel& s : kChosenItems) {
    const PlayerItemData* item = first.Catalog(s.type, s.level);
    ASSERT_TRUE(item) << EnumName(s.type) << " " << s.level;
    p.ItemModule()->SetItem(item, false);
  }
  p.TooltipModule()->SetTooltipData(PlayerTooltipData{false, true});
  // Damage is learned twice on purpose: the list must keep repeats and their order, and the two
  // bonuses of 1 must add up to 2 after the restore.
  const std::vector<PlayerSkillData> learned = {
      {PlayerSkillType::Damage, 1, UnitStatsBonusType::Absolute, PlayerSkillTooltipType::Absolute},
      {PlayerSkillType::Speed, 0.08f, UnitStatsBonusType::Multiplier, PlayerSkillTooltipType::Percent},
      {PlayerSkillType::Damage, 1, UnitStatsBonusType::Absolute, PlayerSkillTooltipType::Absolute}};
  p.SkillsModule()->AddSkills(learned);
  // Set after the catalog lookups above, which use the current look.
  p.characterType = PlayerCharacterType::FemaleBlack;
  // Far from the level's own start at x 2, z 3, so the placement check at the end can tell the two
  // apart.
  p.Teleport({9, 0.5f, -4});
  ASSERT_TRUE(first.LevelSave()->Save());
  // Kept by value, to be compared again after the second level has been loaded.
  const PlayerSaveData written = first.StoredRecord()->playerSaveData;
  // The position does reach the record; that the second player stands at x 2 is thus a choice made
  // on restoring, not a gap in the data.
  EXPECT_NEAR(written.position.x, 9, 1e-3);
  EXPECT_EQ(written.playerSkills, learned);

  PlayerLevel second(first.StoredText());
  ASSERT_TRUE(Player::Instanse(second.game));
  Player& q = second.player();
  EXPECT_EQ(q.InventoryModule()->GetAmount(ResourceType(0)), 7);
  EXPECT_EQ(q.InventoryModule()->GetAmount(ResourceType(5)), 3);
  EXPECT_EQ(q.InventoryModule()->Resources().size(), 2u) << "the inventory was emptied before the entries";
  EXPECT_EQ(q.ExperienceModule()->playerLevel, 4);
  EXPECT_FLOAT_EQ(q.ExperienceModule()->experienceCurrent, 3.5f);
  // The requirement has to follow the restored level; this test never sets it directly.
  EXPECT_FLOAT_EQ(q.ExperienceModule()->experienceDefault, PlayerExperienceModule::GetExperienceRequirement(4));
  for (const SlotLevel& s : kChosenItems) EXPECT_EQ(second.Equipped(s.type), s.level) << EnumName(s.type);
  EXPECT_FALSE(q.TooltipModule()->TooltipData().newResource);
  EXPECT_TRUE(q.TooltipModule()->TooltipData().firstDeath);
  EXPECT_EQ(q.SkillsModule()->Skills(), learned);
  EXPECT_FLOAT_EQ(q.SkillsModule()->bonusStatsAbsolute.attackDamage, 2);
  EXPECT_FLOAT_EQ(q.SkillsModule()->bonusStatsMultipliers.attackSpeed, 0.08f);
  EXPECT_EQ(q.CharacterType(), PlayerCharacterType::FemaleBlack);
  EXPECT_NEAR(q.transform().position().x, 2, 1e-3) << "the player starts where the level puts it";
  EXPECT_NEAR(q.transform().position().z, 3, 1e-3);

  // Read back, the restored player writes the same record (placement aside).
  PlayerSaveData again = q.GetSaveData();
  // The restored player stands at its level's start while the record says x 9, z -4. Copying the
  // three placement fields lets one comparison cover the rest of the struct.
  again.position = written.position;
  again.rotation = written.rotation;
  again.scale = written.scale;
  EXPECT_EQ(again, written);
}

TEST(PlayerRecord, ARecordWrittenBeforeSkillsExistedRestoresWithNoSkillsLearned) {
  PlayerLevel first;
  first.player().ExperienceModule()->SetLevel(3);
  ASSERT_TRUE(first.LevelSave()->Save());
  nlohmann::json record = nlohmann::json::parse(first.StoredText());
  // The older record is made by removing one key from a current one, so the missing skills are the
  // sole difference the restore meets.
  record["playerSaveData"].erase("playerSkills");
  ASSERT_FALSE(record["playerSaveData"].contains("playerSkills"));

  PlayerLevel second(record.dump(2));
  Player& q = second.player();
  EXPECT_EQ(q.ExperienceModule()->playerLevel, 3) << "the rest of the record is applied";
  EXPECT_EQ(q.SkillsModule()->SkillsCount(), 0);
  // Level 3 with 0 skills learned leaves 3 points to spend.
  EXPECT_EQ(q.StatsModule()->FreeSkillPointsAmount(), 3);
}

TEST(PlayerRecord, SavedExperienceBeyondTheNeedLevelsUpAsOftenAsItPays) {
  struct Case {
    int level;
    float experience;
  };
  const Case cases[] = {{0, 4}, {0, 10}, {2, 100}, {7, 0}, {12, 500.5f}};
  PlayerLevel level;  // each record sets level and experience anew
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << ", experience " << c.experience);
    // A complete record from the live player is the base, so the two fields set below are what
    // changes between cases.
    PlayerSaveData record = level.player().GetSaveData();
    record.playerLevel = c.level;
    record.playerExperience = c.experience;
    level.player().SetSaveData(record);
    int expectedLevel = c.level;
    float expectedExperience = c.experience;
    // Pays for one level at a time, subtracting the requirement of the level being left. For level
    // 0 with 10, the need of level 0 comes off 10 and the rest is compared with the need of level
    // 1. The comparison is strict: experience equal to the need stays unspent. Level 7 with 0
    // never enters the loop.
    while (expectedExperience > PlayerExperienceModule::GetExperienceRequirement(expectedLevel))
      expectedExperience -= PlayerExperienceModule::GetExperienceRequirement(expectedLevel++);
    EXPECT_EQ(level.player().ExperienceModule()->playerLevel, expectedLevel);
    EXPECT_NEAR(level.player().ExperienceModule()->experienceCurrent, expectedExperience, 1e-3);
  }
}

TEST(PlayerRecord, AnItemLevelTheCatalogLacksLeavesThatSlotAndAppliesTheOthers) {
  PlayerLevel level;
  const int treeBefore = level.Equipped(PlayerItemType::TreeTool);
  ASSERT_GE(treeBefore, 0) << "every slot is filled at the start of play";
  PlayerSaveData record = level.player().GetSaveData();
  record.treeToolLevel = 99;
  // A valid level beside the missing one shows that the restore goes on to the other slots.
  record.helmetLevel = 2;
  // Earlier lines are dropped so that the message found below must come from this restore.
  level.game.log().ClearLines();
  level.player().SetSaveData(record);
  EXPECT_EQ(level.Equipped(PlayerItemType::TreeTool), treeBefore);
  EXPECT_EQ(level.Equipped(PlayerItemType::Helmet), 2);
  EXPECT_TRUE(level.game.log().Contains("TreeTool of level 99")) << "the missing level is reported";
  // Looks again two frames later, in case the slot were changed after the call had returned.
  level.Play(2);
  EXPECT_EQ(level.Equipped(PlayerItemType::TreeTool), treeBefore);
}

TEST(PlayerRecord, ActivityIsAppliedAndTheClassWideLookIsKept) {
  PlayerLevel level;
  // Copied before the restore, since the class-wide value itself is what must not move.
  const PlayerCharacterType classWide = level.game.Statics<PlayerStatics>().staticCharacterType;
  PlayerSaveData record = level.player().GetSaveData();
  record.gameObjectActive = false;
  // Picks a look that differs from the class-wide one; with equal values, a restore that overwrote
  // the static would go unnoticed.
  record.characterType = classWide == PlayerCharacterType::MaleBlack ? PlayerCharacterType::FemaleWhite
                                                                       : PlayerCharacterType::MaleBlack;
  level.player().SetSaveData(record);
  EXPECT_FALSE(level.player().gameObject().activeSelf());
  EXPECT_EQ(level.player().CharacterType(), record.characterType);
  EXPECT_EQ(level.game.Statics<PlayerStatics>().staticCharacterType, classWide);
  record.gameObjectActive = true;
  // The object is inactive at this point, so restoring has to work on a switched-off player too.
  level.player().SetSaveData(record);
  EXPECT_TRUE(level.player().gameObject().activeSelf());
}

TEST(PlayerRecord, TheGamesLevelSaveReachesThePlayerItsInventoryAndTheMasters) {
  PlayerLevel level;
  LevelSaveKinds kinds = DefaultLevelSaveKinds();
  ASSERT_TRUE(kinds.player.wired());
  // Asserted before the call below, because calling an empty hook would end the test with an
  // exception.
  ASSERT_TRUE(kinds.player.inventory);
  EXPECT_EQ(kinds.player.inventory(level.game), level.player().InventoryModule());
  EXPECT_TRUE(kinds.nps.wired());
  EXPECT_EQ(kinds.nps.tag, TagManager::TagNPS);
}

}  // namespace
}  // namespace isle
