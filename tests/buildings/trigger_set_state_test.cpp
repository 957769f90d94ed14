/*
 * Checks the trigger that puts lists of buildings into given states and uses others. A test fills
 * the lists with handles, calls Execute() and reads the buildings' states and the log. The later
 * tests destroy buildings that are still listed: their handles become null, and Execute() must
 * report them, drop them from the lists and still handle the remaining entries.
 */
#include <gtest/gtest.h>

#include "building_fixture.h"
#include "triggers/actions/TriggerBuildingSetState.h"

namespace isle::test {
namespace {

using enum ResourceType;

class SetStateTrigger : public BuildingWorld {
 protected:
  TriggerBuildingSetState& Trigger() {
    GameObject& o = game.CreateObject("Switch");
    auto& t = o.AddComponent<TriggerBuildingSetState>();
    // Cleared by hand, so each test begins with a trigger that does not count as activated.
    t.activated = false;
    return t;
  }
  // The lists hold handles to game objects and not to buildings, which is why an object without a
  // building can be listed too.
  static Handle<GameObject> H(BuildingParts& p) { return Handle<GameObject>(&p.building->gameObject()); }
};

TEST_F(SetStateTrigger, EachListSetsItsStateAndTheUseListUsesTheBuildings) {
  BuildingParts hide = MakeBuilding({.name = "H", .required = {{Oak, 5}}});
  // Starts hidden because a new building is under construction by default, and the change to
  // Construction could not be seen otherwise.
  BuildingParts build = MakeBuilding({.name = "C", .required = {{Oak, 5}}, .initial = BuildingState::Hidden});
  BuildingParts done = MakeBuilding({.name = "D", .required = {{Oak, 5}}});
  BuildingParts post = MakeBuilding({.name = "P", .required = {{Oak, 5}}});
  auto& module = post.building->gameObject().AddComponent<RecordingModule>();
  Settle();
  TriggerBuildingSetState& t = Trigger();
  t.hideBuildings = {H(hide)};
  t.constuctBuildings = {H(build)};
  t.completeBuildings = {H(done)};
  t.postCompleteBuildings = {H(post)};
  // The same building is also in the list above, so one Execute() must both bring it into service
  // and use it.
  t.useBuildings = {H(post)};
  t.Execute();
  EXPECT_EQ(hide.building->State(), BuildingState::Hidden);
  EXPECT_EQ(build.building->State(), BuildingState::Construction);
  EXPECT_EQ(done.building->State(), BuildingState::Complete);
  EXPECT_EQ(post.building->State(), BuildingState::PostComplete);
  EXPECT_TRUE(module.IsActive());
  EXPECT_EQ(module.uses, 1);
  EXPECT_EQ(LinesWith("is null"), 0);
}

TEST_F(SetStateTrigger, ARemovedBuildingIsReportedOnceDroppedAndTheOthersStillSet) {
  BuildingParts gone = MakeBuilding({.name = "Gone", .required = {{Oak, 5}}, .initial = BuildingState::Hidden});
  BuildingParts first = MakeBuilding({.name = "First", .required = {{Oak, 5}}, .initial = BuildingState::Hidden});
  BuildingParts second = MakeBuilding({.name = "Second", .required = {{Oak, 5}}, .initial = BuildingState::Hidden});
  Settle();
  GameObject& plain = game.CreateObject("NotABuilding");
  TriggerBuildingSetState& t = Trigger();
  // The removed building sits at index 1, which is the number the message must give. The plain
  // object has no building but still exists, so it stays in the list and three entries remain.
  t.constuctBuildings = {H(first), H(gone), Handle<GameObject>(&plain), H(second)};
  game.Destroy(gone.building->gameObject());
  // Restart lets the same trigger run a second time below.
  t.afterExecute = TriggerAfterExecute::Restart;
  t.Execute();
  EXPECT_EQ(LinesWith("Switch - Switch : item 1 is null."), 1);
  EXPECT_EQ(t.constuctBuildings.size(), 3u);
  EXPECT_EQ(first.building->State(), BuildingState::Construction);
  EXPECT_EQ(second.building->State(), BuildingState::Construction);
  // The log keeps its lines, so a count that stays at 1 means the second run met no missing entry.
  t.Execute();
  EXPECT_EQ(LinesWith("is null."), 1) << "the entry is gone from the list";
}

TEST_F(SetStateTrigger, MissingEntriesOfEveryListAreDroppedInPlace) {
  BuildingParts keep = MakeBuilding({.name = "Keep", .required = {{Oak, 5}}});
  BuildingParts a = MakeBuilding({.name = "A", .required = {{Oak, 5}}});
  BuildingParts b = MakeBuilding({.name = "B", .required = {{Oak, 5}}});
  Settle();
  TriggerBuildingSetState& t = Trigger();
  std::vector<Handle<GameObject>>* lists[] = {&t.hideBuildings, &t.constuctBuildings, &t.completeBuildings,
                                              &t.postCompleteBuildings, &t.useBuildings};
  // The survivor comes last, so it must move from index 2 to 0 without being skipped while the two
  // before it are removed.
  for (auto* list : lists) *list = {H(a), H(b), H(keep)};
  game.Destroy(a.building->gameObject());
  game.Destroy(b.building->gameObject());
  t.Execute();
  for (auto* list : lists) {
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ((*list)[0].get(), &keep.building->gameObject());
  }
  // Dropping the first missing entry moves the second down to index 0, so both are reported under
  // the same number: 2 × 5 = 10 lines.
  EXPECT_EQ(LinesWith("Switch - Switch : item 0 is null."), 10) << "two entries in each of five lists, both at 0";
  // The surviving building is in all five lists, so its final state shows that the list for
  // PostComplete is applied after those for the other states.
  EXPECT_EQ(keep.building->State(), BuildingState::PostComplete);
}

}  // namespace
}  // namespace isle::test
