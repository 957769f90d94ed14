// The level save component: when it loads and saves, what the record holds, how it applies a
// record to a level of a different size, and what it does with text it cannot read.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "game_registration.h"
#include "level_save_fixture.h"
#include "platform/core/SceneManager.h"
#include "platform/data/JsonRecord.h"

namespace isle {
namespace {

using level_save_test::Level;
using level_save_test::LevelShape;

// Returns the record as it stands in the store, so a test checks what a later run would read and
// not the component's own copy. An absent key gives nullopt, which lets callers assert on the
// result before they look inside.
std::optional<GameLevelSaveData> Stored(Game& game, const char* key = GameLevelSave::kSaveKey) {
  if (!game.prefs().HasKey(key)) return std::nullopt;
  JsonReadContext ctx(ReadMode::Lenient, key);
  return FromJson<GameLevelSaveData>(game.prefs().GetString(key), ctx);
}

// The constructor runs before each test body, so the log is already captured when a level starts
// and the message checks see lines from the very first frame.
class LevelSave : public ::testing::Test {
 protected:
  LevelSave() {
    game.log().SetCapture(true);
    game.log().SetQuiet(true);
  }
  Game game;
};

// With an empty store the start must leave each object as designed, and the later pause must
// gather the state of that moment, not the state found at the start.
TEST_F(LevelSave, FirstRunAppliesNothingAndTheFirstPauseWritesVersionOneWithEveryObject) {
  Level level(game, {.buildings = 4, .packs = 2});
  level.Start();
  EXPECT_TRUE(level.save->inited);
  EXPECT_TRUE(game.log().Contains("Save can not be loaded. No save data."));
  EXPECT_TRUE(game.log().Contains("Scan complete!"));
  for (auto* b : level.buildings) EXPECT_EQ(b->applied, 0);
  EXPECT_EQ(level.player->applied, 0);

  level.buildings[1]->data.buildingState = BuildingState::Complete;
  level.statistics->statistics.enemiesKilled = 9;
  level.player->data.playerLevel = 4;
  level.packs[0]->Hide();
  // All changes above are made to live objects after the start, so they reach the record only if
  // the pause collects them anew.
  game.SendPause(true);

  std::optional<GameLevelSaveData> d = Stored(game);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->saveVersion, 1);
  ASSERT_EQ(d->buildingsSaveData.size(), 4u);
  EXPECT_EQ(d->buildingsSaveData[1].buildingState, BuildingState::Complete);
  // Records lie in collection order, which is not the order of level.buildings, so each is
  // compared through Collected(i). Index 1 may be used directly above because the first two
  // buildings have the same place in both orders.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(d->buildingsSaveData[i], level.Collected(i)->data);
  // Guards the loop above: if every building held equal data, a wrong order would pass unnoticed.
  EXPECT_NE(d->buildingsSaveData[0], d->buildingsSaveData[3]);
  ASSERT_EQ(d->groundPackSaveData.size(), 2u);
  EXPECT_FALSE(d->groundPackSaveData[0].isActive);
  EXPECT_TRUE(d->groundPackSaveData[1].isActive);
  EXPECT_EQ(d->statisticsSaveData.enemiesKilled, 9);
  EXPECT_EQ(d->playerSaveData.playerLevel, 4);
  EXPECT_EQ(*d, level.save->saveData);
  // Setting the text is not enough. The pause also has to commit the store, and then nothing is
  // left pending.
  EXPECT_FALSE(game.prefs().HasUnsavedChanges());
  EXPECT_TRUE(game.log().Contains("Save complete!"));
}

// The order matters because a record is matched to an object by its position alone. A change in
// the walk would give saved data to other buildings.
TEST_F(LevelSave, CollectsByTagInDepthFirstOrderIncludingInactiveObjects) {
  Level level(game, {.buildings = 5, .packs = 1});
  // One frame is enough here: the scan runs before the wait that holds back loading and automatic
  // saves.
  level.Play(1);
  // Root, Building0, Group, Building1, Building3, Building2, Building4, Pack0, PackCore, Scenery.
  std::vector<std::string> names;
  for (const auto& h : level.save->allObjects) names.push_back(h->name());
  EXPECT_EQ(names, (std::vector<std::string>{"Level", "Building0", "Group", "Building1", "Building3", "Building2",
                                             "Building4", "Pack0", "PackCore", "Scenery"}));
  // Position in the collected list to number of the building. Position 2 holds Building3, because
  // the walk finishes a branch before it goes on to the next sibling, and Building2 follows at
  // position 3.
  const int expected[] = {0, 1, 3, 2, 4};
  ASSERT_EQ(level.save->buildings.size(), 5u);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(level.save->buildings[i].owner.get(), level.buildings[expected[i]]) << i;
  // PackCore and Scenery are in allObjects too, but only the tagged Pack0 counts as a pack.
  EXPECT_EQ(level.save->resourceGroundPacks.size(), 1u);
}

// Before the third frame a stored record has not been applied yet, so an automatic save would
// replace it with the untouched level.
TEST_F(LevelSave, NothingIsSavedAutomaticallyWithinTheFirstTwoFrames) {
  struct Case {
    int frames;
    const char* event;
    bool written;
  };
  // The limit lies between 2 and 3 frames: a quit after 2 writes nothing, a quit after 3 writes.
  // The last two cases run 5 frames, well past the limit, and show that resuming and regaining
  // focus do not save at all.
  const Case cases[] = {{0, "quit", false},  {1, "quit", false},  {2, "quit", false},  {3, "quit", true},
                        {1, "pause", false}, {2, "focus", false}, {3, "pause", true},  {3, "focus", true},
                        {5, "unpause", false}, {5, "focus gained", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.frames) + " frames, " + c.event);
    // Each case needs a game of its own, since a key written by an earlier case would still be in
    // a shared store.
    Game g;
    g.log().SetQuiet(true);
    Level level(g, {});
    level.Play(c.frames);
    std::string e = c.event;
    if (e == "quit") g.SendQuit();
    if (e == "pause") g.SendPause(true);
    if (e == "unpause") g.SendPause(false);
    if (e == "focus") g.SendFocus(false);
    if (e == "focus gained") g.SendFocus(true);
    EXPECT_EQ(g.prefs().HasKey(GameLevelSave::kSaveKey), c.written);
  }
}

// The autosave switch covers the pause and quit events only. The save, clear and load flags are
// requests that a frame picks up and resets, and they work with autosave off.
TEST_F(LevelSave, AutosaveOffLeavesTheStoreAloneAndRequestsAreServedOnTheNextFrame) {
  Level level(game, {});
  level.save->autosave = false;
  level.Start();
  game.SendPause(true);
  game.SendQuit();
  EXPECT_FALSE(game.prefs().HasKey(GameLevelSave::kSaveKey));
  // Raising the flag writes nothing by itself, as the check before the next frame shows.
  level.save->save = true;
  EXPECT_FALSE(game.prefs().HasKey(GameLevelSave::kSaveKey));
  level.Play(1);
  EXPECT_FALSE(level.save->save);
  EXPECT_TRUE(game.prefs().HasKey(GameLevelSave::kSaveKey));
  level.save->clear = true;
  level.Play(1);
  EXPECT_FALSE(level.save->clear);
  EXPECT_FALSE(game.prefs().HasKey(GameLevelSave::kSaveKey));
  EXPECT_TRUE(game.log().Contains("Clear complete!"));
  // Set to 0 so the check below measures this load request alone. The key has just been cleared,
  // so the request is used up without applying anything.
  level.buildings[0]->applied = 0;
  level.save->load = true;
  level.Play(1);
  EXPECT_FALSE(level.save->load);
  EXPECT_EQ(level.buildings[0]->applied, 0);
}

// Saving one level and starting a fresh one from the stored text.
class LevelSaveRestart : public LevelSave {
 protected:
  // Runs a whole level in a game of its own and hands back only the stored text, as a restart
  // would find it. The change comes after the start, so starting cannot overwrite it, and before
  // the pause, which writes the record.
  std::string SaveLevel(LevelShape shape, const std::function<void(Level&)>& change) {
    Game first;
    first.log().SetQuiet(true);
    Level level(first, shape);
    level.Start();
    change(level);
    first.SendPause(true);
    return first.prefs().GetString(GameLevelSave::kSaveKey);
  }
};

// Values are compared with plain equality, so the text form has to bring back every float bit for
// bit.
TEST_F(LevelSaveRestart, ARestartRestoresBuildingsPacksPlayerAndStatisticsExactly) {
  BuildingSaveData b;
  b.gameObjectActive = true;
  // Neither 0.1 nor a third has an exact binary form, and the last value is tiny and negative.
  // Writing too few digits would show as a difference after the restart.
  b.position = {0.1f, 1.0f / 3.0f, -1e-7f};
  b.rotation = {0, 270.25f, 0};
  b.scale = {1.5f, 1.5f, 1.5f};
  b.startRequiredAmount = 77;
  b.resourceRequirements = {{ResourceType::GoldCoin, 12}};
  b.buildingState = BuildingState::PostComplete;
  b.buildingTier = 2;
  PlayerSaveData p;
  p.playerExperience = 0.7f;
  p.playerSkills = {{PlayerSkillType::Speed, 0.15f, UnitStatsBonusType::Multiplier, PlayerSkillTooltipType::Percent}};
  p.tooltipData.firstDeath = false;
  std::string text = SaveLevel({.buildings = 3, .packs = 2}, [&](Level& l) {
    l.buildings[2]->data = b;
    l.player->data = p;
    // Six different values, so two counters exchanged on the way would be noticed.
    l.statistics->SetSaveData({1, 2, 3, 4, 5, 6});
    l.packs[1]->Hide();
  });

  // The text must be in the store before the level runs, because loading is part of its start.
  game.prefs().SetString(GameLevelSave::kSaveKey, text);
  Level level(game, {.buildings = 3, .packs = 2});
  // The record is applied in the third frame: after two frames nothing has changed, and one more
  // brings the load.
  level.Play(2);
  EXPECT_EQ(level.buildings[2]->applied, 0) << "applied before the two frames passed";
  level.Play(1);
  EXPECT_TRUE(game.log().Contains("Load complete!"));
  EXPECT_EQ(level.buildings[2]->data, b);
  // Building 0 was left alone before the save, so it must not pick up the 77 written for building
  // 2.
  EXPECT_EQ(level.buildings[0]->data.startRequiredAmount, 100);
  EXPECT_EQ(level.player->data, p);
  EXPECT_EQ(level.statistics->GetSaveData(), (GameStatisticsSaveData{1, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(level.PackShown(0));
  EXPECT_FALSE(level.PackShown(1));
}

// Whether a pack respawns is taken from the level, not from the record, which only says whether
// the pack was active.
TEST_F(LevelSaveRestart, AGatheredChestStaysHiddenUnlessItRespawns) {
  // Pack 1 respawns after gathering; both are gathered before the pause.
  std::string text = SaveLevel({.buildings = 0, .packs = 3, .respawningPacks = 0b010}, [](Level& l) {
    l.packs[0]->Hide();
    l.packs[1]->Hide();
  });
  game.prefs().SetString(GameLevelSave::kSaveKey, text);
  // The mask has one bit for each pack: 0b010 sets bit 1, so pack 1 respawns. Pack 0 was gathered
  // and stays hidden, and pack 2 was never gathered and serves as the control.
  Level level(game, {.buildings = 0, .packs = 3, .respawningPacks = 0b010});
  level.Start();
  EXPECT_FALSE(level.PackShown(0));
  EXPECT_TRUE(level.PackShown(1));
  EXPECT_TRUE(level.PackShown(2));
}

// A level may gain or lose buildings between a save and the next start. Surplus records are
// ignored and surplus buildings keep their designed state, without the load failing.
TEST_F(LevelSaveRestart, OnlyTheCommonPrefixOfRecordsAndObjectsIsApplied) {
  struct Case {
    int saved, present;
  };
  // More records than buildings, fewer, none at all, and records with no building to take them.
  for (Case c : {Case{12, 10}, Case{8, 10}, Case{0, 4}, Case{5, 0}}) {
    SCOPED_TRACE(std::to_string(c.saved) + " records, " + std::to_string(c.present) + " buildings");
    std::string text = SaveLevel({.buildings = c.saved, .packs = 0}, [](Level& l) {
      // The tier carries the position, 50 for the first record and 51 for the next, so a record
      // applied to the wrong building shows up by its number.
      for (size_t i = 0; i < l.buildings.size(); ++i) l.Collected(i)->data.buildingTier = 50 + int(i);
    });
    Game g;
    g.log().SetQuiet(true);
    g.prefs().SetString(GameLevelSave::kSaveKey, text);
    Level level(g, {.buildings = c.present, .packs = 0});
    level.Start();
    // With 8 records and 10 buildings this is 8: positions 0 to 7 get tiers 50 to 57, and
    // positions 8 and 9 keep tier 0 and are never applied to.
    const int applied = std::min(c.saved, c.present);
    for (int i = 0; i < c.present; ++i) {
      // Collection order differs from creation order; records follow the collection order.
      auto* b = level.Collected(i);
      EXPECT_EQ(b->applied, i < applied ? 1 : 0) << i;
      EXPECT_EQ(b->data.buildingTier, i < applied ? 50 + i : 0) << i;
    }
    EXPECT_TRUE(level.save->inited);
  }
}

// Ways a stored record can be unusable, each as it is put into the store.
struct UnusableRecord {
  const char* what;
  // A function rather than a text, because one of the cases puts a row of another type into the
  // store.
  std::function<void(PreferenceStore&, const char* key)> store;
  std::string bytes;  // what the broken slot must hold
};

// Damages copies of a good record. The text passed in must contain each fragment searched for
// below, since replace throws when find comes back with npos.
std::vector<UnusableRecord> UnusableRecords(const std::string& good) {
  std::string wrongType = good;
  // 16 is the length of the fragment being replaced, so just the number turns into a string. The
  // next two replacements count their fragments in the same way, 17 and 12 characters.
  wrongType.replace(wrongType.find("\"saveVersion\": 1"), 16, "\"saveVersion\": \"1\"");
  std::string wrongNested = good;
  wrongNested.replace(wrongNested.find("\"cloudsOpened\": 3"), 17, "\"cloudsOpened\": true");
  // One flipped byte in a resource kind: well-formed, but a kind the game does not know.
  std::string unknownKind = good;
  unknownKind.replace(unknownKind.find("\"name\": 1000"), 12, "\"name\": 1001");
  // For a text row the broken slot must hold exactly the text that was stored. The lambda captures
  // its own copy, since the parameter is gone by the time the row is written.
  auto text = [](std::string t) {
    return UnusableRecord{"", [t](PreferenceStore& p, const char* key) { p.SetString(key, t); }, t};
  };
  std::vector<UnusableRecord> out;
  for (auto [what, t] : std::vector<std::pair<const char*, std::string>>{{"garbage", "\x01\xff not a record"},
                                                                          {"truncated", good.substr(0, good.size() / 2)},
                                                                          {"empty", ""},
                                                                          {"wrong type", wrongType},
                                                                          {"wrong nested type", wrongNested},
                                                                          {"unknown resource kind", unknownKind}}) {
    out.push_back(text(t));
    // The helper leaves the name blank, so it is filled in here.
    out.back().what = what;
  }
  // The row is a number, and the broken slot is expected to hold its digits as text.
  out.push_back({"an int row", [](PreferenceStore& p, const char* key) { p.SetInt(key, 31337); }, "31337"});
  return out;
}

class LevelSaveUnusable : public LevelSaveRestart {
 protected:
  // A good record: three clouds opened, one building waiting for 12 gold coins.
  std::string Good() {
    return SaveLevel({}, [](Level& l) {
      // The damage done in UnusableRecords relies on this number, and a count of 3 also tells an
      // applied previous record from a level that starts at 0.
      l.statistics->statistics.cloudsOpened = 3;
      l.buildings[0]->data.resourceRequirements = {{ResourceType::GoldCoin, 12}};
    });
  }
};

// Each kind of damage must lead to the same outcome: the unusable bytes go to the broken slot
// unchanged, the previous record is applied, and later saves never lose the last good record.
TEST_F(LevelSaveUnusable, TheLevelGoesOnFromThePreviousRecordAndTheBytesAreKept) {
  const std::string good = Good();
  for (const UnusableRecord& c : UnusableRecords(good)) {
    SCOPED_TRACE(c.what);
    Game g;
    g.log().SetCapture(true);
    g.log().SetQuiet(true);
    // Both keys are filled before the start, which has to try the current record first and then
    // fall back.
    c.store(g.prefs(), GameLevelSave::kSaveKey);
    g.prefs().SetString(GameLevelSave::kPreviousKey, good);
    Level level(g, {});
    level.Start();
    EXPECT_TRUE(g.log().Contains("cannot be read")) << "no diagnostic";
    EXPECT_TRUE(g.log().Contains("goes on from the previous record"));
    EXPECT_TRUE(g.log().Contains("Load complete!"));
    // Holds for the empty text as well, which is kept as an existing but unreadable record and not
    // taken for a missing one.
    EXPECT_EQ(g.prefs().GetString(GameLevelSave::kBrokenKey), c.bytes);
    EXPECT_EQ(level.statistics->statistics.cloudsOpened, 3) << "the previous record was not applied";
    EXPECT_TRUE(level.save->inited);

    // Neither save moves the unusable text into ".previous"; the first keeps the good one there.
    g.SendPause(true);
    // The pause has made the current key readable again, with the state that came from the
    // previous record.
    ASSERT_TRUE(Stored(g));
    EXPECT_EQ(Stored(g)->statisticsSaveData.cloudsOpened, 3);
    EXPECT_EQ(g.prefs().GetString(GameLevelSave::kPreviousKey), good);
    EXPECT_EQ(g.prefs().GetString(GameLevelSave::kBrokenKey), c.bytes);
    level.statistics->statistics.cloudsOpened = 4;
    // This save replaces a readable record, so that one, with 3 clouds, moves to the previous key
    // while the current key takes the 4.
    ASSERT_TRUE(level.save->Save());
    EXPECT_EQ(Stored(g, GameLevelSave::kPreviousKey)->statisticsSaveData.cloudsOpened, 3);
    EXPECT_EQ(g.prefs().GetString(GameLevelSave::kBrokenKey), c.bytes);
  }
}

// When neither record can be read there is nothing to go on from. The level then plays as
// designed, and the unreadable texts must survive every later save.
TEST_F(LevelSaveUnusable, WithoutAUsablePreviousTheDesignedLevelStartsAndNoSaveReplacesIt) {
  const std::string good = Good();
  struct Case {
    const char* what;
    std::optional<std::string> previous;
  };
  // The first case never sets the previous key, the second sets it to a text that breaks off.
  const Case cases[] = {{"no previous record", std::nullopt}, {"previous record unusable too", "{\"cut"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game g;
    g.log().SetCapture(true);
    g.log().SetQuiet(true);
    g.prefs().SetString(GameLevelSave::kSaveKey, "{broken");
    if (c.previous) g.prefs().SetString(GameLevelSave::kPreviousKey, *c.previous);
    Level level(g, {});
    level.Start();
    EXPECT_TRUE(g.log().Contains("starts as designed"));
    EXPECT_FALSE(g.log().Contains("Load complete!"));
    EXPECT_EQ(level.statistics->statistics.cloudsOpened, 0);
    for (auto* b : level.buildings) EXPECT_EQ(b->applied, 0);

    // Three saves are made because the first replaces unreadable text and the other two replace
    // readable records. None of them may touch the previous key.
    for (int save = 0; save < 3; ++save) {
      level.statistics->statistics.playerDeaths = save + 1;
      ASSERT_TRUE(level.save->Save());
    }
    EXPECT_EQ(Stored(g)->statisticsSaveData.playerDeaths, 3);
    if (c.previous) {
      EXPECT_EQ(g.prefs().GetString(GameLevelSave::kPreviousKey), *c.previous);
      // The newest slot is number 1. The current record is set aside first and the previous one
      // after it, which pushes "{broken" down to slot 2.
      EXPECT_EQ(g.prefs().GetString(GameLevelSave::BrokenKey(1)), *c.previous);
      EXPECT_EQ(g.prefs().GetString(GameLevelSave::BrokenKey(2)), "{broken");
    } else {
      EXPECT_FALSE(g.prefs().HasKey(GameLevelSave::kPreviousKey));
      EXPECT_EQ(g.prefs().GetString(GameLevelSave::BrokenKey(1)), "{broken");
    }
  }
}

TEST_F(LevelSaveUnusable, EachBrokenRecordGetsItsOwnSlotAndOnlyTheNewestAreKept) {
  // Loads that find seven different unusable records, the second of them twice.
  const std::vector<std::string> texts = {"{1", "{2", "{2", "{3", "{4", "{5", "{6", "{7"};
  Game g;
  g.log().SetQuiet(true);
  Level level(g, {});
  // With autoload off the start sets nothing aside, so the slots hold only what the explicit loads
  // below put there.
  level.save->autoload = false;
  level.Start();
  for (const std::string& text : texts) {
    // Written straight into the store, past the component, so every load meets a text that no save
    // has replaced.
    g.prefs().SetString(GameLevelSave::kSaveKey, text);
    // There is no previous record to fall back on either, so each load fails.
    EXPECT_FALSE(level.save->Load());
  }
  // The loop and the array below are written for five slots, so a change of the constant stops the
  // test here.
  ASSERT_EQ(GameLevelSave::kBrokenSlots, 5);
  // Each new text enters at slot 1 and moves the others down by one. After "{7" the five slots
  // hold 7 to 3, and "{1" and "{2" have dropped off the end.
  const char* newestFirst[] = {"{7", "{6", "{5", "{4", "{3"};
  for (int n = 1; n <= 5; ++n) EXPECT_EQ(g.prefs().GetString(GameLevelSave::BrokenKey(n)), newestFirst[n - 1]) << n;
  EXPECT_FALSE(g.prefs().HasKey(GameLevelSave::BrokenKey(6)));
  // Lets the other tests read the newest slot through kBrokenKey.
  EXPECT_EQ(GameLevelSave::BrokenKey(1), GameLevelSave::kBrokenKey);
}

// Slots are moved by content and not only as strings: the number 77 goes from slot 1 to slot 2 and
// can be read there as text.
TEST_F(LevelSaveUnusable, AnOlderSlotOfAnotherTypeKeepsItsBytesWhenItMovesDown) {
  game.prefs().SetInt(GameLevelSave::kBrokenKey, 77);
  game.prefs().SetString(GameLevelSave::kSaveKey, "{new");
  Level level(game, {});
  level.Start();
  EXPECT_EQ(game.prefs().GetString(GameLevelSave::BrokenKey(1)), "{new");
  EXPECT_EQ(game.prefs().GetString(GameLevelSave::BrokenKey(2)), "77");
}

TEST_F(LevelSaveRestart, OnAStoreThatCannotBeWrittenTheLevelPlaysAndItsSavesAddNoLines) {
  namespace fs = std::filesystem;
  // The process id keeps test runs at the same time out of each other's folder, and the removal
  // below clears what an earlier process with this id may have left.
  const fs::path dir = fs::temp_directory_path() / ("isle_level_read_only_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string path = (dir / "prefs.db").string();
  {
    // The block ends the writing store before the file is opened again. Its separate log keeps its
    // lines out of the error count taken from the game's log.
    Log quiet;
    quiet.SetQuiet(true);
    auto prefs = PreferenceStore::OpenFile(path, quiet);
    prefs->SetString(GameLevelSave::kSaveKey,
                     SaveLevel({}, [](Level& l) { l.statistics->statistics.cloudsOpened = 2; }));
    ASSERT_TRUE(prefs->Save());
  }
  // A -shm that opens for reading only (root included): the store reads but cannot write.
  fs::create_directory(path + "-shm");
  // Opened with the game's log, so the one error that the opening reports is part of the count
  // below.
  game.SetPrefs(PreferenceStore::OpenFile(path, game.log()));
  ASSERT_TRUE(game.prefs().IsReadOnly());
  // Counts error lines only; each comparison adds 1 or 0.
  auto errors = [&] {
    int n = 0;
    for (const LogLine& line : game.log().Lines()) n += line.level == LogLevel::Error;
    return n;
  };
  ASSERT_EQ(errors(), 1);

  Level level(game, {});
  level.Start();
  EXPECT_TRUE(game.log().Contains("Load complete!"));
  EXPECT_EQ(level.statistics->statistics.cloudsOpened, 2);
  level.statistics->statistics.cloudsOpened = 3;
  // Two automatic saves and then an explicit one, all against the store that cannot be written.
  // The explicit one reports failure by its result, and none adds an error line.
  game.SendPause(true);
  game.SendFocus(false);
  EXPECT_FALSE(level.save->Save());
  EXPECT_EQ(errors(), 1) << "the open already said that progress will not be saved";
  EXPECT_FALSE(game.log().Contains("Save complete!"));
  // The game is a member of the fixture and outlives this body, so it is given another store
  // first, and the file is no longer in use when the folder goes.
  game.SetPrefs(PreferenceStore::InMemory(game.log()));
  fs::remove_all(dir);
}

// A save moves the record it replaces to the previous key, one step deep, and RestorePreviousSave
// undoes that step.
TEST_F(LevelSaveRestart, EachSaveKeepsTheRecordItReplacesAndThatOneCanBePutBack) {
  Level level(game, {});
  level.Start();
  level.statistics->statistics.playerDeaths = 1;
  ASSERT_TRUE(level.save->Save());
  EXPECT_FALSE(game.prefs().HasKey(GameLevelSave::kPreviousKey)) << "nothing stored before the first save";
  level.statistics->statistics.playerDeaths = 2;
  ASSERT_TRUE(level.save->Save());
  ASSERT_TRUE(Stored(game, GameLevelSave::kPreviousKey));
  EXPECT_EQ(Stored(game, GameLevelSave::kPreviousKey)->statisticsSaveData.playerDeaths, 1);
  EXPECT_EQ(Stored(game)->statisticsSaveData.playerDeaths, 2);
  // An unchanged level does not push the older record out.
  ASSERT_TRUE(level.save->Save());
  // The third save had the same content as the stored record. Had it moved that record along, the
  // previous key would now hold 2 deaths.
  EXPECT_EQ(Stored(game, GameLevelSave::kPreviousKey)->statisticsSaveData.playerDeaths, 1);

  // The previous record is moved, not copied: its key is gone afterwards, so a second call finds
  // nothing and returns false. The load below then brings the restored record into the level.
  ASSERT_TRUE(level.save->RestorePreviousSave());
  EXPECT_EQ(Stored(game)->statisticsSaveData.playerDeaths, 1);
  EXPECT_FALSE(game.prefs().HasKey(GameLevelSave::kPreviousKey));
  EXPECT_FALSE(level.save->RestorePreviousSave());
  ASSERT_TRUE(level.save->Load());
  EXPECT_EQ(level.statistics->statistics.playerDeaths, 1);
}

TEST_F(LevelSaveRestart, ClearingThenLoadingReportsNoDataAndChangesNothing) {
  std::string text = SaveLevel({}, [](Level& l) { l.buildings[0]->data.buildingTier = 3; });
  game.prefs().SetString(GameLevelSave::kSaveKey, text);
  Level level(game, {});
  // The stored record is there but must stay unapplied, so that the building still has its
  // designed tier when the load is tried after the clearing.
  level.save->autoload = false;
  level.Start();
  EXPECT_EQ(level.buildings[0]->applied, 0);
  level.save->ClearSave();
  EXPECT_FALSE(game.prefs().HasKey(GameLevelSave::kSaveKey));
  // Drops the earlier lines, so the message below can only come from this load.
  game.log().ClearLines();
  EXPECT_FALSE(level.save->Load());
  EXPECT_TRUE(game.log().Contains("Save can not be loaded. No save data."));
  EXPECT_EQ(level.buildings[0]->applied, 0);
  EXPECT_EQ(level.buildings[0]->data.buildingTier, 0);
}

// A kind that has a tag but nothing to read or write its objects with must not stop the save of
// the rest.
TEST_F(LevelSave, TaggedObjectsOfAnUnwiredKindAreReportedAndSkipped) {
  Level level(game, {.buildings = 2, .packs = 0});
  // The kinds are changed before the start because the scan uses them. The tag is put back so that
  // the two buildings are still found and reported.
  level.save->kinds.buildings = SaveableKind<BuildingSaveData>{};
  level.save->kinds.buildings.tag = TagManager::TagBuilding;
  level.save->kinds.player = {};
  level.Start();
  EXPECT_TRUE(game.log().Contains("2 tagged objects"));
  ASSERT_TRUE(level.save->Save());
  EXPECT_TRUE(Stored(game)->buildingsSaveData.empty());
  // The player kind has lost even its tag, so its part of the record keeps the default values.
  EXPECT_EQ(Stored(game)->playerSaveData, PlayerSaveData{});
}

// Records are matched by position, so a destroyed object must leave a gap. If its entry were
// dropped, each later record would move up and be applied to the wrong building.
TEST_F(LevelSave, ADestroyedObjectKeepsItsPlaceWithADefaultRecord) {
  Level level(game, {.buildings = 3, .packs = 0});
  level.Start();
  // Every building gets a tier that differs from the default, so the empty record of the destroyed
  // one stands out.
  for (auto* b : level.buildings) b->data.buildingTier = 9;
  game.Destroy(level.buildings[0]->gameObject());
  ASSERT_TRUE(level.save->Save());
  std::optional<GameLevelSaveData> d = Stored(game);
  ASSERT_EQ(d->buildingsSaveData.size(), 3u);
  EXPECT_EQ(d->buildingsSaveData[0], BuildingSaveData{});
  EXPECT_EQ(d->buildingsSaveData[1].buildingTier, 9);
  // Loading has to pass over the same dead entry without failing.
  EXPECT_TRUE(level.save->Load());
}

TEST_F(LevelSave, ALevelFromSceneDataSearchesItsGameLevelAndSavesItsChests) {
  // Component types must be registered before the scene text can name them.
  RegisterGameTypes(game.types());
  // Island carries the id that gameLevel refers to. Outside has the same tag as Chest but stands
  // beside Island, so it must not be collected.
  ASSERT_TRUE(game.scenes().LoadFromText("Saved", R"({"objects": [
    {"name": "Statistics", "components": [{"type": "GameStatistics"}]},
    {"id": 1, "name": "Island", "children": [
      {"name": "Chest", "tag": "ResourcePack", "components": [{"type": "InventoryModule"},
        {"type": "ResourceGroundPack", "fields": {"isActive": false}}], "children": [{"name": "PackCore"}]}]},
    {"name": "Outside", "tag": "ResourcePack", "components": [{"type": "ResourceGroundPack"}]},
    {"name": "Save", "components": [{"type": "GameLevelSave", "fields": {"gameLevel": {"ref": 1}, "autoload": false}}]}
  ]})", "test")) << game.scenes().errors().front();
  // Three frames carry the level past the wait, after which the loss of focus below is allowed to
  // save.
  for (int i = 0; i < 3; ++i) game.Frame(1.0 / 60.0);
  GameLevelSave* save = game.FindObjectOfType<GameLevelSave>();
  ASSERT_TRUE(save);
  EXPECT_FALSE(save->autoload);
  EXPECT_TRUE(save->inited);
  EXPECT_FALSE(game.log().Contains("No save data")) << "autoload off";
  ASSERT_EQ(save->resourceGroundPacks.size(), 1u) << "only the subtree of gameLevel is searched";
  game.SendFocus(false);
  ASSERT_TRUE(Stored(game));
  EXPECT_EQ(Stored(game)->groundPackSaveData, (std::vector<PickableObjectSaveData>{{false}}));
}

// Unlike a store known to be read-only, this one accepts the values and fails only at the commit,
// so each failed save has to be reported.
TEST_F(LevelSave, ASaveWhoseCommitFailsSaysSoAndDoesNotClaimSuccess) {
  // A store whose file cannot be created keeps working in memory and fails every commit.
  game.SetPrefs(PreferenceStore::OpenFile("/proc/isle-no-such-folder/prefs.db", game.log()));
  Level level(game, {});
  level.Start();
  // Opening the store may have logged its own trouble, and the checks below are about the save
  // alone.
  game.log().ClearLines();
  EXPECT_FALSE(level.save->Save());
  EXPECT_TRUE(game.log().Contains("cannot be committed"));
  EXPECT_FALSE(game.log().Contains("Save complete!"));
  EXPECT_TRUE(game.prefs().HasUnsavedChanges()) << "kept pending for the next try";
}

}  // namespace
}  // namespace isle
