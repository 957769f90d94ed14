// Resources in the air at the moment of a save, and buildings restored complete: a restart of
// the level loses nothing, doubles nothing and reports no completion a second time.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "buildings/BuildingBase.h"
#include "buildings/BuildingState.h"
#include "buildings/BuildingZone.h"
#include "frame/level/GameLevelBase.h"
#include "frame/level/SelfRemovingObjects.h"
#include "monetization/AllAds.h"
#include "monetization/AllAnalytics.h"
#include "platform/services/Analytics.h"
#include "player/Player.h"
#include "resources/InventoryModule.h"
#include "resources/PickableItemBase.h"
#include "save/level/DeliveriesInFlight.h"
#include "save/GameStatistics.h"
#include "level_run.h"

namespace isle {
namespace {

using level_run::LevelRun;

/// The kinds the player of the construction scene carries and the sawmill asks for.
const ResourceType kKinds[] = {ResourceType(0), ResourceType(2), ResourceType(3)};

/// The construction scene: the player stands in the sawmill's zone and pays into it.
struct Construction : LevelRun {
  // An empty record starts a new level and a stored text restarts one. EXPECT is used because
  // ASSERT contains a return with a value, which a constructor does not allow.
  explicit Construction(const std::string& record = {}) : LevelRun("Buildings", record) {
    EXPECT_TRUE(loaded) << FirstError();
  }
  // Looked up afresh on each call and null when no building has the name, so the test asserts on
  // it once before using it.
  BuildingBase* Sawmill() {
    for (BuildingBase* b : game.FindObjectsOfType<BuildingBase>(true))
      if (b->buildingName == "Sawmill") return b;
    return nullptr;
  }
  InventoryModule& Inventory() { return *Player::Instanse(game)->InventoryModule(); }
  // The pointers are for use at once: items go on landing and disappear while the level plays.
  std::vector<PickableItemBase*> InFlight() {
    std::vector<PickableItemBase*> out;
    for (PickableItemBase* item : game.FindObjectsOfType<PickableItemBase>())
      if (IsInFlight(*item)) out.push_back(item);
    return out;
  }
  // Adds up amounts, not items, since one batch can carry several units. Items flying to another
  // target are left out.
  int InFlightInto(const InventoryModule* target, ResourceType kind) {
    int sum = 0;
    for (PickableItemBase* item : InFlight())
      if (item->targetInventoryModule.get() == target && item->resource.name == kind) sum += item->resource.amount;
    return sum;
  }
  int Constructed() { return GameStatistics::Instanse(game)->statistics.buildingsConstructed; }
  /// Plays until the sawmill needs nothing more and nothing flies any more.
  bool FinishConstruction() {
    // Both conditions are needed: the sawmill may have all it asked for while something is still
    // on its way elsewhere, and inventories are compared only when everything has landed.
    return PlayUntil([&] { return Sawmill()->TotalAmount() == 0 && InFlight().empty(); }, 1200);
  }
  /// Completion effects present now.
  size_t Effects() {
    size_t n = 0;
    for (DestroyThis* d : game.FindObjectsOfType<DestroyThis>(true))
      n += d->gameObject().name().find("Effect_BuildingComplete") != std::string::npos;
    return n;
  }
};

// Wraps a plain list in a store to use its lookup. The list is taken by value because it is moved
// into the store.
int Amount(std::vector<ResourceBase> entries, ResourceType kind) {
  ResourceStore store;
  store.resourcesList = std::move(entries);
  return store.GetAmount(kind);
}

// A batch in the air has left the player but not reached the sawmill, so a record that took only
// those two would lose it. The save books it as landed instead.
TEST(InFlightSave, BatchesFlyingIntoABuildingCountAsDeliveredAndARestartLosesNothing) {
  struct Moment {
    const char* name;
    bool (*reached)(Construction&);
  };
  const Moment moments[] = {
      {"the first batch in the air",
       [](Construction& c) { return !c.InFlight().empty(); }},
      {"the zone emptied, the last batches in the air",
       [](Construction& c) {
         // The zone is checked for null before use. Its own need can be 0 while the sawmill still
         // waits, and the difference is then in the air.
         BuildingZone* zone = c.Sawmill()->buildingZone.get();
         return zone && zone->resourceRequirements.TotalAmount() == 0 && !c.InFlight().empty() &&
                c.Sawmill()->TotalAmount() > 0;
       }},
  };
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.name);
    Construction first;
    ASSERT_TRUE(first.Sawmill());
    ASSERT_TRUE(first.PlayUntil([&] { return m.reached(first); }, 1200)) << "the moment never came";
    BuildingBase* sawmill = first.Sawmill();
    // Copies taken before the save, because the save must count the batches as landed in the
    // record only and not in the running level.
    const std::vector<ResourceBase> carriedBefore = first.Inventory().ResourcesCopy();
    const std::vector<ResourceBase> requiredBefore = sawmill->ResourcesCopy();
    const size_t flyingBefore = first.InFlight().size();
    ASSERT_TRUE(first.LevelSave()->Save());

    // The running level is untouched by the save.
    EXPECT_EQ(first.Inventory().ResourcesCopy(), carriedBefore);
    EXPECT_EQ(sawmill->ResourcesCopy(), requiredBefore);
    EXPECT_EQ(first.InFlight().size(), flyingBefore);

    // The record has the batches in the air as landed in the sawmill.
    std::optional<GameLevelSaveData> record = first.StoredRecord();
    ASSERT_TRUE(record);
    ASSERT_FALSE(record->buildingsSaveData.empty());
    const BuildingSaveData& saved = record->buildingsSaveData.front();
    for (ResourceType kind : kKinds) {
      // If the sawmill still needs 10 of a kind and 4 are flying into it, the record must say 6.
      // The player's amount is saved as it stands, since those 4 have already left the inventory.
      SCOPED_TRACE(static_cast<int>(kind));
      EXPECT_EQ(Amount(saved.resourceRequirements, kind),
                Amount(requiredBefore, kind) - first.InFlightInto(sawmill, kind));
      EXPECT_EQ(Amount(record->playerSaveData.resourcesStored, kind), Amount(carriedBefore, kind));
    }

    // Both the level that went on and the restarted one end with the same inventory and one
    // construction counted.
    ASSERT_TRUE(first.FinishConstruction());
    Construction second(first.StoredText());
    ASSERT_TRUE(second.FinishConstruction());
    for (ResourceType kind : kKinds)
      EXPECT_EQ(second.Inventory().GetAmount(kind), first.Inventory().GetAmount(kind))
          << "kind " << static_cast<int>(kind);
    EXPECT_EQ(first.Constructed(), 1);
    EXPECT_EQ(second.Constructed(), 1);
  }
}

// The same rule with the player as the target: a flying item is added to the saved inventory, and
// it must not be there again as an item after the restart.
TEST(InFlightSave, APickableFlyingToThePlayerIsInTheSavedInventoryOnce) {
  LevelRun first("PlayerLevel", {}, level_run::kPlayerOnlyScene);
  ASSERT_TRUE(first.loaded) << first.FirstError();
  first.Play(3);
  Player* player = Player::Instanse(first.game);
  ASSERT_TRUE(player);
  InventoryModule* inventory = player->InventoryModule();
  const ResourceType kind = ResourceType(0);
  const int before = inventory->GetAmount(kind);
  GameObject* pickableTemplate = first.game.scenes().Template("Pickable_Oak");
  ASSERT_TRUE(pickableTemplate);
  // Placed as a live copy in the scene, so that it has a way to fly before it is collected.
  GameObject& copy = first.game.Instantiate(*pickableTemplate, Vec3{6, 1, 3}, Quat::Identity());
  PickableItemBase* item = copy.GetComponent<PickableItemBase>();
  ASSERT_TRUE(item);
  ASSERT_EQ(item->resource.name, kind);
  item->SetTarget(inventory, &player->CollectPoint()->gameObject(), PickItemMode::Add);
  item->SetAmount(5);
  first.Play(2);
  // Makes sure the item has not landed yet, as the save would otherwise have nothing in the air to
  // count.
  ASSERT_TRUE(IsInFlight(*item));
  ASSERT_TRUE(first.LevelSave()->Save());
  EXPECT_EQ(inventory->GetAmount(kind), before) << "the save changes no live inventory";
  EXPECT_EQ(Amount(first.StoredRecord()->playerSaveData.resourcesStored, kind), before + 5);

  // Waits until the item is gone, so the live inventory has received its 5 units.
  ASSERT_TRUE(first.PlayUntil([&] { return first.game.FindObjectsOfType<PickableItemBase>().empty(); }, 600));
  EXPECT_EQ(inventory->GetAmount(kind), before + 5);
  LevelRun second("PlayerLevel", first.StoredText(), level_run::kPlayerOnlyScene);
  second.Play(3);
  // Ends at 5 more than before, not 10: the restarted level has the units in the inventory and no
  // second copy arriving.
  EXPECT_EQ(Player::Instanse(second.game)->InventoryModule()->GetAmount(kind), before + 5);
}

/// What a completion reports, seen from outside the building.
struct Reports {
  int constructed;
  // Placement of the last interstitial asked for, empty when there was none.
  std::string interstitial;
  int analyticsEvents;
};

Reports Observe(Construction& c) {
  auto& analytics = static_cast<MemoryAnalytics&>(AnalyticsSystem::Of(c.game).service());
  // The cast needs the game to run with the in-memory analytics service. Other events may be
  // waiting as well, so only those with the completion's name are counted.
  int events = 0;
  for (const AnalyticsEvent& e : analytics.pending) events += e.name == "buildings_constructed";
  return {c.Constructed(), AllAds::instance(c.game)->placement, events};
}

/// Every gate of the reports open from the first frame, so a report that happens is seen.
void OpenTheGates(Construction& c) {
  // Must be called before the first frame is played. The values differ in sense: interDelay is
  // open when false, startDelay when true.
  AllAds::instance(c.game)->adsStartsFrom = 0;
  AllAds::instance(c.game)->interDelay = false;
  AllAnalytics::instance(c.game)->startDelay = true;
  GameLevelBase::Instanse(c.game)->showCompleteEffect = true;
}

// The first half proves that each report can be seen at all. Without it, the empty results after
// the restart would say nothing.
TEST(RestoredBuildings, ACompleteBuildingIsRestoredTwoFramesInWithoutASecondReport) {
  // The real completion shows everything this test watches for.
  Construction first;
  OpenTheGates(first);
  ASSERT_TRUE(first.PlayUntil([&] { return first.Sawmill()->TotalAmount() == 0; }, 1200));
  // Checked at the moment the need reaches 0, because the effects remove themselves and may be
  // gone once construction has fully finished.
  EXPECT_EQ(first.Effects(), 1u);
  ASSERT_TRUE(first.FinishConstruction());
  const Reports built = Observe(first);
  EXPECT_EQ(built.constructed, 1);
  EXPECT_EQ(built.interstitial, "building_complete");
  EXPECT_EQ(built.analyticsEvents, 1);
  ASSERT_TRUE(first.LevelSave()->Save());
  EXPECT_EQ(first.StoredRecord()->buildingsSaveData.front().buildingState, BuildingState::Complete)
      << "completed by its last delivery, the building is saved complete";

  Construction second(first.StoredText());
  OpenTheGates(second);
  second.Play(2);
  EXPECT_NE(second.Sawmill()->State(), BuildingState::Complete) << "not before the second frame after the start";
  // The highest number seen in any frame. A look at the end alone would miss an effect that came
  // and went in between.
  size_t effects = 0;
  for (int i = 0; i < 120; ++i) {
    second.Play(1);
    // Checked in the first pass only, which is the third frame in all; later the building may move
    // on to the next state.
    if (i == 0) EXPECT_EQ(second.Sawmill()->State(), BuildingState::Complete) << "two frames after the start";
    effects = std::max(effects, second.Effects());
  }
  EXPECT_TRUE(second.Sawmill()->State() == BuildingState::Complete ||
              second.Sawmill()->State() == BuildingState::PostComplete)
      << "and stays finished (the shipped building goes into service a second after completion)";
  const Reports restored = Observe(second);
  // This 1 comes from the saved statistics. A second report would make it 2.
  EXPECT_EQ(restored.constructed, 1) << "counted once, when it was built";
  EXPECT_EQ(restored.interstitial, "");
  EXPECT_EQ(restored.analyticsEvents, 0);
  EXPECT_EQ(effects, 0u);
  for (ResourceType kind : kKinds)
    EXPECT_EQ(second.Inventory().GetAmount(kind), first.Inventory().GetAmount(kind)) << static_cast<int>(kind);
}

}  // namespace
}  // namespace isle
