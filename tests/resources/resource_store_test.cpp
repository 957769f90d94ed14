/*
 * Pins down how the resource store adds, removes, replaces, copies and serializes amounts per
 * kind. Its data is an ordered list with one entry per kind, and lookups go through an index that
 * is built from the list on first use. Several tests therefore change the list behind the index,
 * by assignment, by removal or by loading, and check that later calls still reach the right entry.
 * Results are compared as whole lists, so order and leftover zero entries count too.
 */
#include <gtest/gtest.h>

#include "platform/data/JsonRecord.h"
#include "resources/ResourceStore.h"

namespace isle {
namespace {

using R = ResourceBase;
using enum ResourceType;

// Returns a copy, so a comparison is not affected by later changes to the store.
std::vector<R> Entries(ResourceStore& store) { return store.Resources(); }

TEST(ResourceBase, TextFormNamesTheKindOrItsNumber) {
  EXPECT_EQ(R(Oak, 8).ToString(), "Oak: 8");
  EXPECT_EQ(R(GoldCoin, -3).ToString(), "GoldCoin: -3");
  // No enumerator has the value 42, so the number itself is printed in place of a name.
  EXPECT_EQ(R(static_cast<ResourceType>(42), 1).ToString(), "42: 1");
}

TEST(ResourceStore, AddingTheSameKindTwiceKeepsOneEntry) {
  ResourceStore store;
  store.AddAmount(R(Oak, 5));
  store.AddAmount(R(Oak, 3));
  EXPECT_EQ(Entries(store), (std::vector<R>{R(Oak, 8)}));
}

TEST(ResourceStore, AddingStoresACopyNotTheCallersRecord) {
  ResourceStore store;
  R given(Pine, 2);
  store.AddAmount(given);
  // The second add changes the store's entry to 3; had the store kept hold of the caller's record,
  // given would have changed as well.
  store.AddAmount(R(Pine, 1));
  EXPECT_EQ(given.amount, 2);
  EXPECT_EQ(store.GetAmount(Pine), 3);
}

TEST(ResourceStore, RemovingEverythingLeavesAZeroEntry) {
  ResourceStore store;
  store.AddAmount(R(Oak, 8));
  EXPECT_TRUE(store.RemoveAmount(R(Oak, 8)));
  // The entry stays with amount 0 instead of being erased, so the kind keeps its place in the
  // list.
  EXPECT_EQ(Entries(store), (std::vector<R>{R(Oak, 0)}));
  EXPECT_FALSE(store.RemoveAmount(R(Oak, 1)));
  EXPECT_EQ(store.GetAmount(Oak), 0);
}

TEST(ResourceStore, RemovingAnAbsentKindOrTooMuchChangesNothing) {
  ResourceStore store;
  store.AddAmount(R(Stone, 2));
  EXPECT_FALSE(store.RemoveAmount(R(Oak, 1)));
  // A removal that is too large is refused as a whole; it does not take the 2 that are there.
  EXPECT_FALSE(store.RemoveAmount(R(Stone, 3)));
  EXPECT_EQ(Entries(store), (std::vector<R>{R(Stone, 2)}));
}

TEST(ResourceStore, NegativeAmountsAreAppliedArithmetically) {
  ResourceStore store;
  store.AddAmount(R(Iron, 4));
  // Adding has no lower bound: 4 and -6 leave -2.
  store.AddAmount(R(Iron, -6));
  EXPECT_EQ(store.GetAmount(Iron), -2);
  // Removal only asks whether the stored amount covers the request. As -2 is not less than -3, it
  // succeeds, and subtracting -3 gives 1.
  EXPECT_TRUE(store.RemoveAmount(R(Iron, -3)));
  EXPECT_EQ(store.GetAmount(Iron), 1);
}

// One row of the list removal table: the stock before, the request, the returned value and the
// stock expected afterwards, in order.
struct ListRemovalCase {
  const char* what;
  std::vector<R> stored;
  std::vector<R> removed;
  bool result;
  std::vector<R> after;
};

class ResourceStoreListRemoval : public ::testing::TestWithParam<ListRemovalCase> {};

// A list removal first compares each record with the stock and takes nothing if one falls short.
// Because records are compared separately, two requests for 5 Oak both pass against 7; the first
// leaves 2, the second then fails, and the call still returns true.
TEST_P(ResourceStoreListRemoval, ChecksEveryRecordBeforeTakingAny) {
  const ListRemovalCase& c = GetParam();
  ResourceStore store;
  store.AddAmount(c.stored);
  EXPECT_EQ(store.RemoveAmount(c.removed), c.result) << c.what;
  EXPECT_EQ(Entries(store), c.after) << c.what;
}

// Cases are named by index because the descriptions contain spaces and colons, which GoogleTest
// does not accept in test names.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResourceStoreListRemoval,
    ::testing::Values(
        ListRemovalCase{"second short: nothing taken", {R(Oak, 5), R(Stone, 1)}, {R(Oak, 5), R(Stone, 2)}, false,
                        {R(Oak, 5), R(Stone, 1)}},
        ListRemovalCase{"first short: nothing taken", {R(Oak, 4), R(Stone, 9)}, {R(Oak, 5), R(Stone, 2)}, false,
                        {R(Oak, 4), R(Stone, 9)}},
        ListRemovalCase{"absent kind counts as 0", {R(Oak, 5)}, {R(Oak, 1), R(Palm, 1)}, false, {R(Oak, 5)}},
        ListRemovalCase{"all present: all taken", {R(Oak, 5), R(Stone, 3)}, {R(Stone, 2), R(Oak, 5)}, true,
                        {R(Oak, 0), R(Stone, 1)}},
        // Same kind twice: checked one by one, not summed; the second removal fails silently.
        ListRemovalCase{"same kind twice", {R(Oak, 7)}, {R(Oak, 5), R(Oak, 5)}, true, {R(Oak, 2)}},
        ListRemovalCase{"empty list", {R(Oak, 1)}, {}, true, {R(Oak, 1)}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(ResourceStore, SetAmountReplacesOrAppends) {
  ResourceStore store;
  store.AddAmount(R(Oak, 5));
  // Oak becomes 2, not 7, as the old amount is replaced; Quartz has no entry yet and is appended.
  store.SetAmount(std::vector<R>{R(Oak, 2), R(Quartz, 7)});
  EXPECT_EQ(Entries(store), (std::vector<R>{R(Oak, 2), R(Quartz, 7)}));
}

TEST(ResourceStore, RemovingAKindShiftsLaterEntriesAndKeepsLookupsRight) {
  ResourceStore store;
  store.AddAmount(std::vector<R>{R(Oak, 1), R(Palm, 2), R(Pine, 3)});
  // Only the kind of the record matters: an amount of 0 still removes the entry holding 2. Pine
  // moves from position 2 to 1, so the index has to follow.
  store.RemoveType(R(Palm, 0));
  EXPECT_EQ(Entries(store), (std::vector<R>{R(Oak, 1), R(Pine, 3)}));
  EXPECT_EQ(store.GetAmount(Pine), 3);
  EXPECT_EQ(store.GetAmount(Palm), 0);
  store.AddAmount(R(Pine, 1));  // the shifted entry, not a new one
  store.AddAmount(R(Palm, 9));  // appended at the end
  EXPECT_EQ(Entries(store), (std::vector<R>{R(Oak, 1), R(Pine, 4), R(Palm, 9)}));
  store.RemoveType(Amethyst);  // absent: nothing
  EXPECT_EQ(Entries(store).size(), 3u);
}

TEST(ResourceStore, AListSetDirectlyIsIndexedOnFirstUse) {
  ResourceStore store;
  // Writing the list directly leaves the index unbuilt, and the first lookup has to build it.
  store.resourcesList = {R(Stone, 4), R(GoldCoin, 100)};
  EXPECT_FALSE(store.IsInited());
  EXPECT_EQ(store.GetAmount(GoldCoin), 100);
  EXPECT_TRUE(store.IsInited());
  EXPECT_TRUE(store.RemoveAmount(R(Stone, 4)));
  EXPECT_EQ(store.GetAmount(Stone), 0);
}

TEST(ResourceStore, AStoreReadFromSavedDataAnswersOnFirstUseEvenAfterEarlierUse) {
  ResourceStore store;
  store.AddAmount(R(Oak, 1));  // index built for the old list
  JsonReadContext ctx(ReadMode::Strict, "save");
  // Loading replaces the list under an index that still says Oak is at position 0. That place now
  // holds Granite, so a stale index would answer 3 for Oak instead of 6.
  ASSERT_TRUE(JsonCodec<ResourceStore>::Read(
      Json::parse(R"({"resourcesList":[{"name":9,"amount":3},{"name":0,"amount":6}]})"), store, ctx));
  EXPECT_EQ(store.GetAmount(Granite), 3);
  EXPECT_EQ(store.GetAmount(Oak), 6);
  store.AddAmount(R(Oak, 1));
  EXPECT_EQ(Entries(store), (std::vector<R>{R(Granite, 3), R(Oak, 7)}));
}

TEST(ResourceStore, WritesOnlyTheList) {
  ResourceStore store;
  store.AddAmount(R(Paper, 2));
  // Kinds are saved as numbers, so changing an enumerator's value would change the meaning of
  // existing saves. The index is left out because it can be rebuilt from the list.
  EXPECT_EQ(ToJson(store, false), R"({"resourcesList":[{"name":7,"amount":2}]})");
}

TEST(ResourceStore, CopyIsIndependentAndTotalSumsAmounts) {
  ResourceStore store;
  EXPECT_EQ(store.TotalAmount(), 0);
  store.AddAmount(std::vector<R>{R(Oak, 3), R(Resin, 4)});
  ResourceStore copy = store.GetCopy();
  copy.AddAmount(R(Oak, 10));
  EXPECT_EQ(store.GetAmount(Oak), 3);
  EXPECT_EQ(copy.GetAmount(Oak), 13);
  EXPECT_EQ(store.TotalAmount(), 7);
  store.Clear();
  EXPECT_TRUE(Entries(store).empty());
  EXPECT_EQ(store.GetAmount(Resin), 0);
  // After Clear the index must be empty as well, or this add would look for Resin at its old
  // second place.
  store.AddAmount(R(Resin, 1));
  EXPECT_EQ(Entries(store), (std::vector<R>{R(Resin, 1)}));
}

}  // namespace
}  // namespace isle
