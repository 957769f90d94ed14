// Items in the air counted into the record as if landed, each by its receiver's rule, and only
// for the receivers the record holds.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Game.h"
#include "platform/core/GameObject.h"
#include "resources/InventoryModule.h"
#include "resources/PickableItemBase.h"
#include "resources/ResourceStore.h"
#include "save/level/DeliveriesInFlight.h"

namespace isle {
namespace {

// Runs CountDeliveriesInFlight on a hand-built world with three inventories, two of which belong
// to the record. The Receivers constructor copies the live amounts into the record, Launch puts
// items in the air, Count adds them to the record, and Saved reads the record back. Launches must
// come before Count. Count changes the record, so each table case starts with a fresh Receivers.
enum class Receiver { Player, Building, Elsewhere };

struct Receivers {
  Game game;
  InventoryModule* player = nullptr;
  InventoryModule* building = nullptr;
  InventoryModule* elsewhere = nullptr;
  std::vector<SaveablePart<BuildingSaveData>> buildings;
  GameLevelSaveData data;

  Receivers() {
    game.log().SetCapture(true);
    game.log().SetQuiet(true);
    player = &game.CreateObject("Player").AddComponent<InventoryModule>();
    building = &game.CreateObject("Building").AddComponent<InventoryModule>();
    elsewhere = &game.CreateObject("Stall").AddComponent<InventoryModule>();
    player->SetAmount(ResourceBase(ResourceType(0), 10));
    building->SetAmount(ResourceBase(ResourceType(0), 8));
    buildings.push_back({Handle<Component>(building), [] { return BuildingSaveData{}; }, [](const BuildingSaveData&) {}});
    data.playerSaveData.resourcesStored = player->ResourcesCopy();
    data.buildingsSaveData.resize(1);
    // A building's record holds what it still needs, so a delivery lowers the number: 8 missing
    // and 3 in the air become 5.
    data.buildingsSaveData[0].resourceRequirements = building->ResourcesCopy();
  }
  InventoryModule* Of(Receiver r) { return r == Receiver::Player ? player : r == Receiver::Building ? building : elsewhere; }
  /// An item on its way (it has no movement, so it stays in the air).
  void Launch(Receiver to, PickItemMode mode, ResourceType kind, int amount) {
    PickableItemBase& item = game.CreateObject("Item").AddComponent<PickableItemBase>();
    item.resource = ResourceBase(kind, 0);
    item.SetTarget(Of(to), Vec3{}, mode);
    item.SetAmount(amount);
  }
  // Returns how many items were counted, not their amounts: one item carrying 5 gives 1.
  int Count() { return CountDeliveriesInFlight(game, {&buildings, player}, data); }
};

// Looks the kind up through a ResourceStore, so the order of the entries does not matter and a
// kind the record lacks reads as 0.
int Saved(const std::vector<ResourceBase>& entries, ResourceType kind) {
  ResourceStore store;
  store.resourcesList = entries;
  return store.GetAmount(kind);
}

TEST(DeliveriesInFlight, EachItemLandsInItsReceiversRecordByThatReceiversRule) {
  struct Case {
    const char* what;
    Receiver to;
    PickItemMode mode;
    ResourceType kind;
    int amount;
    int counted;
    int playerAfter;    // kind 0 unless `kind` says otherwise
    int buildingAfter;
  };
  // A player's item adds up, 10 + 5 = 15. A batch of 9 against 8 missing leaves the requirement at
  // 8 instead of lowering it to zero or below, yet still counts as one item.
  const Case cases[] = {
      {"a pickup flying to the player", Receiver::Player, PickItemMode::Add, ResourceType(0), 5, 1, 15, 8},
      {"a new kind flying to the player", Receiver::Player, PickItemMode::Add, ResourceType(4), 3, 1, 3, 0},
      {"a batch flying into the building", Receiver::Building, PickItemMode::Remove, ResourceType(0), 3, 1, 10, 5},
      {"a batch the building's record does not cover", Receiver::Building, PickItemMode::Remove, ResourceType(0), 9, 1,
       10, 8},
      {"an item for a receiver the record does not hold", Receiver::Elsewhere, PickItemMode::Add, ResourceType(0), 7,
       0, 10, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Receivers r;
    r.Launch(c.to, c.mode, c.kind, c.amount);
    EXPECT_EQ(r.Count(), c.counted);
    EXPECT_EQ(Saved(r.data.playerSaveData.resourcesStored, c.kind), c.playerAfter);
    EXPECT_EQ(Saved(r.data.buildingsSaveData[0].resourceRequirements, c.kind), c.buildingAfter);
    EXPECT_EQ(r.player->GetAmount(ResourceType(0)), 10) << "live inventories stay as they are";
    EXPECT_EQ(r.building->GetAmount(ResourceType(0)), 8);
  }
}

TEST(DeliveriesInFlight, SeveralItemsAddUpAndAGoneReceiverCountsNothing) {
  Receivers r;
  r.Launch(Receiver::Building, PickItemMode::Remove, ResourceType(0), 2);
  r.Launch(Receiver::Building, PickItemMode::Remove, ResourceType(0), 2);
  r.Launch(Receiver::Player, PickItemMode::Add, ResourceType(0), 1);
  r.Launch(Receiver::Elsewhere, PickItemMode::Add, ResourceType(0), 1);
  r.game.Destroy(r.elsewhere->gameObject());
  // A frame of zero length lets the destruction take effect without moving time on. Three of the
  // four items then count: 8 - 2 - 2 = 4 for the building and 10 + 1 = 11 for the player.
  r.game.Frame(0);
  EXPECT_EQ(r.Count(), 3);
  EXPECT_EQ(Saved(r.data.buildingsSaveData[0].resourceRequirements, ResourceType(0)), 4);
  EXPECT_EQ(Saved(r.data.playerSaveData.resourcesStored, ResourceType(0)), 11);
}

}  // namespace
}  // namespace isle
