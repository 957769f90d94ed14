// The masters as Map_1 holds them: asleep on the islands behind the clouds, each woken by
// walking into his zone, running to his workplace in the first region and switching on what
// he brings there.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "buildings/BuildingBase.h"
#include "characters/UnitAINPSModule.h"
#include "../save/level_run.h"
#include "game_registration.h"
#include "save/level/GameLevelSave.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"
#include "ui/UIController.h"
#include "ui/UIPopupCustomInfo.h"

namespace isle {
namespace {

// Plays the whole way on the real level: pays the clouds open, checks each master asleep with his
// gift off, then wakes him and waits until he stands at work with the gift on.
TEST(Map1Masters, TwoMastersSleepBehindTheCloudsAndEachBringsHisGiftToHisWorkplace) {
  Game game;
  game.log().SetCapture(true);
  game.log().SetQuiet(true);
  RegisterGameTypes(game.types());
  ASSERT_TRUE(game.scenes().LoadNow("Map_1")) << game.scenes().errors().front();
  for (int i = 0; i < 10; ++i) game.Frame(1.0 / 60);

  // The argument true makes the search include objects that are switched off, which the sleeping
  // masters still are here.
  for (UnitAINPSModule* m : game.FindObjectsOfType<UnitAINPSModule>(true))
    EXPECT_FALSE(m->gameObject().activeInHierarchy()) << m->NPSName << " sleeps under a cloud";
  // Every cloud opens in its order, so the ways between the islands are free.
  for (const char* cloudName : {"Cloud North", "Cloud East", "Cloud West"})
    for (BuildingBase* site : game.FindObjectsOfType<BuildingBase>(true))
      if (site->gameObject().name() == cloudName) {
        // Taking away everything the site still needs completes it. The loop walks a copy, so
        // RemoveAmount can change the site's own list meanwhile.
        for (ResourceBase r : site->ResourcesCopy()) site->RemoveAmount(r);
        // Two seconds of play let the cloud open before the next one is paid.
        for (int i = 0; i < 120; ++i) game.Frame(1.0 / 60);
      }

  std::map<std::string, UnitAINPSModule*> masters;
  for (UnitAINPSModule* m : game.FindObjectsOfType<UnitAINPSModule>(true)) masters[m->NPSName] = m;
  // Masters are keyed by name, so two sharing a name would fall into one entry and fail this count
  // too.
  ASSERT_EQ(masters.size(), 2u);
  for (const char* name : {"Master Woodcutter", "Master Mason"}) {
    SCOPED_TRACE(name);
    // A missing name would make operator[] insert a null pointer, which the next line catches
    // before it is used.
    UnitAINPSModule* m = masters[name];
    ASSERT_TRUE(m);
    EXPECT_EQ(m->gameObject().tag(), "NPS");
    ASSERT_TRUE(m->targetPosition && m->triggersAfterReturn && m->triggerZone && m->npsSmile);
    EXPECT_FALSE(m->NPSInfo.empty());

    // The cloud opened: his island woke with him asleep on it.
    EXPECT_TRUE(m->gameObject().activeInHierarchy());
    EXPECT_EQ(m->aiState, UnitAINPSState::Sleep);
    EXPECT_TRUE(m->triggerZone->activeSelf());
    GameObject* gift = nullptr;
    // The gift is a root object named after the master, such as "Master Mason Gift". The roots
    // list holds it even while it is switched off.
    for (GameObject* root : game.roots())
      if (root->name() == std::string(name) + " Gift") gift = root;
    ASSERT_TRUE(gift);
    EXPECT_FALSE(gift->activeSelf());

    // Return wakes him directly, in place of the player walking into his zone.
    m->Return();
    m->ShowInfoPopup();
    ASSERT_TRUE(m->currentPopupInfo) << "his words";
    m->currentPopupInfo->Close();
    bool arrived = false;
    // At most 3600 frames, one minute of game time, so a master who gets stuck fails the test and
    // does not hang it.
    for (int i = 0; i < 60 * 60 && !arrived; ++i) {
      game.Frame(1.0 / 60);
      arrived = m->aiState == UnitAINPSState::Idle;
    }
    ASSERT_TRUE(arrived) << "he reaches his workplace over the islands";
    Vec3 at = m->transform().position(), work = m->targetPosition->transform().position();
    // Only x and z count, so a height difference between him and the marker does not matter.
    EXPECT_LT(std::hypot(at.x - work.x, at.z - work.z), 0.2f);
    EXPECT_TRUE(gift->activeSelf()) << "what he brings is there";
    // Waking him leaves a mark in the preferences under his name.
    EXPECT_EQ(game.prefs().GetInt(name, 0), 1);
  }
}

// Finds the masters by NPSName, also those switched off. Looking up an absent name in the result
// gives null, so callers assert the pointers first.
std::map<std::string, UnitAINPSModule*> MastersOf(Game& game) {
  std::map<std::string, UnitAINPSModule*> out;
  for (UnitAINPSModule* m : game.FindObjectsOfType<UnitAINPSModule>(true)) out[m->NPSName] = m;
  return out;
}

// Returns null when no root object carries the gift's name, so a caller must check before using
// it.
GameObject* GiftOf(Game& game, const std::string& name) {
  for (GameObject* root : game.roots())
    if (root->name() == name + " Gift") return root;
  return nullptr;
}

// Distance to the workplace on the ground plane. It needs targetPosition to be set.
float FromWork(const UnitAINPSModule& m) {
  Vec3 at = m.transform().position(), work = m.targetPosition->transform().position();
  return std::hypot(at.x - work.x, at.z - work.z);
}

// One master saved at work and one saved on his way: after a restart the first stands at work
// with his gift there, the second runs on and brings his.
TEST(Map1Masters, ARestartFindsOneMasterAtWorkWithHisGiftAndTheOtherRunningOn) {
  // The record is the one thing carried out of the block below, so the first level is gone before
  // the second is loaded.
  std::string record;
  {
    level_run::LevelRun run("Map_1");
    ASSERT_TRUE(run.loaded) << run.FirstError();
    run.Play(10);
    for (const char* cloudName : {"Cloud North", "Cloud East", "Cloud West"})
      for (BuildingBase* site : run.game.FindObjectsOfType<BuildingBase>(true))
        if (site->gameObject().name() == cloudName) {
          for (ResourceBase r : site->ResourcesCopy()) site->RemoveAmount(r);
          run.Play(120);
        }
    auto masters = MastersOf(run.game);
    UnitAINPSModule* woodcutter = masters["Master Woodcutter"];
    UnitAINPSModule* mason = masters["Master Mason"];
    ASSERT_TRUE(woodcutter && mason);
    woodcutter->Return();
    // The woodcutter must be at work before the mason sets out, otherwise the record would hold
    // two masters on their way.
    ASSERT_TRUE(run.PlayUntil([&] { return woodcutter->aiState == UnitAINPSState::Idle; }, 60 * 60));
    mason->Return();
    run.Play(60);
    // Guards the scenario: had the mason already arrived, the second half would prove nothing
    // about running on.
    ASSERT_EQ(mason->aiState, UnitAINPSState::Return);
    run.LevelSave()->Save();
    // Saving writes the level record as a string preference, which is handed to the second run.
    record = run.game.prefs().GetString(GameLevelSave::kSaveKey, "");
  }
  ASSERT_FALSE(record.empty());

  level_run::LevelRun again("Map_1", record);
  ASSERT_TRUE(again.loaded) << again.FirstError();
  again.Play(10);
  auto masters = MastersOf(again.game);
  UnitAINPSModule* woodcutter = masters["Master Woodcutter"];
  UnitAINPSModule* mason = masters["Master Mason"];
  ASSERT_TRUE(woodcutter && mason);
  // Nobody calls Return in this run, so the states can come only from the record.
  EXPECT_EQ(woodcutter->aiState, UnitAINPSState::Idle);
  EXPECT_LT(FromWork(*woodcutter), 0.2f) << "at work";
  ASSERT_TRUE(GiftOf(again.game, "Master Woodcutter"));
  EXPECT_TRUE(GiftOf(again.game, "Master Woodcutter")->activeSelf()) << "his gift is still there";
  EXPECT_EQ(mason->aiState, UnitAINPSState::Return) << "on his way";
  // The mason's gift stays off until he arrives, though the woodcutter's is already back.
  EXPECT_FALSE(GiftOf(again.game, "Master Mason")->activeSelf());
  ASSERT_TRUE(again.PlayUntil([&] { return mason->aiState == UnitAINPSState::Idle; }, 60 * 60));
  EXPECT_LT(FromWork(*mason), 0.2f);
  EXPECT_TRUE(GiftOf(again.game, "Master Mason")->activeSelf());
}

}  // namespace
}  // namespace isle
