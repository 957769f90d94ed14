/*
 * Tests how resources travel from the player's inventory through a building's zone into the
 * building. The zone holds its own count of what is still to be launched, which drops as soon as a
 * portion leaves the inventory; the building's count drops only when the items land, and the
 * building is complete when that reaches zero. Some tests call BuildInZone for exactly one deposit
 * without a timer, while others put zones into `buildingZones` and run frames, so that the deposit
 * interval decides.
 */
#include <gtest/gtest.h>

#include "building_fixture.h"

namespace isle::test {
namespace {

using enum ResourceType;

class ZoneDeposits : public BuildingWorld {
 protected:
  /// A building in construction (settled) needing `required`.
  BuildingParts Site(std::vector<ResourceBase> required, std::string siteName = "Sawmill") {
    BuildingParts p = MakeBuilding({.name = std::move(siteName), .required = std::move(required)});
    Settle();
    return p;
  }
  static std::vector<ResourceBase> Outstanding(BuildingZone& zone) { return zone.ResourceRequirements(); }
};

TEST_F(ZoneDeposits, FillSpeedIsOneTwentiethOfTheStartPlusOneTruncated) {
  struct Case {
    float start;
    int speed;
  };
  BuildingParts p = Site({{Oak, 1}});
  // The speed is start / 20 + 1 with the fraction cut off: 19 gives 1.95 and so 1, 30 gives 2.5
  // and so 2, 250 gives 13.5 and so 13. The added one keeps it from ever being 0.
  for (const Case& c : {Case{10, 1}, Case{19, 1}, Case{20, 2}, Case{30, 2}, Case{100, 6}, Case{250, 13}}) {
    p.zone->startAmount = c.start;
    EXPECT_EQ(p.zone->ResourceFillSpeed(), c.speed) << c.start;
  }
}

TEST_F(ZoneDeposits, PortionsOfFiveMoveFiveAndFiveThenFiveAndOneThenTwo) {
  BuildingParts p = Site({{Oak, 12}, {Stone, 6}});
  p.zone->startAmount = 80;  // a fill speed of 5
  PlayerBuildModule& builder = Builder({{Oak, 50}, {Stone, 50}});
  struct Step {
    int oakLeft, stoneLeft;  // in the player's inventory
    std::vector<ResourceBase> outstanding;
  };
  // A portion is the fill speed or what is outstanding, whichever is smaller. Stone needs 6 and
  // goes as 5 and then 1, so the inventory falls from 50 to 45 and 44 and stays there. A kind that
  // is paid off leaves the outstanding list.
  const Step steps[] = {{45, 45, {{Oak, 7}, {Stone, 1}}}, {40, 44, {{Oak, 2}}}, {38, 44, {}}};
  for (const Step& s : steps) {
    builder.BuildInZone(*p.zone);
    EXPECT_EQ(inventory->GetAmount(Oak), s.oakLeft);
    EXPECT_EQ(inventory->GetAmount(Stone), s.stoneLeft);
    EXPECT_EQ(Outstanding(*p.zone), s.outstanding);
  }
  EXPECT_FALSE(p.zone->IsActive()) << "everything launched: the zone switches off";
}

TEST_F(ZoneDeposits, AKindMovesOnlyWhenTheWholePortionIsCarried) {
  struct Case {
    int carried;
    int needed;
    int moved;
  };
  // The portion is the smaller of 5 and the need, and it moves whole or not at all. Carrying 3 for
  // a need of 12 falls short of the portion of 5, so nothing moves; carrying 12 for a need of 3
  // moves just 3.
  for (const Case& c : {Case{3, 12, 0}, Case{12, 3, 3}, Case{5, 12, 5}, Case{4, 4, 4}}) {
    BuildingParts p = Site({{Oak, c.needed}});
    p.zone->startAmount = 80;
    PlayerBuildModule& builder = Builder({{Oak, c.carried}});
    builder.BuildInZone(*p.zone);
    EXPECT_EQ(inventory->GetAmount(Oak), c.carried - c.moved) << c.carried << " for " << c.needed;
    EXPECT_EQ(p.zone->resourceRequirements.GetAmount(Oak), c.needed - c.moved);
  }
}

TEST_F(ZoneDeposits, TwoZonesArePaidInTheOrderTheyWereEntered) {
  // Both orders are tried, so the result can't come from the order in which the sites were made.
  for (bool firstEnteredFirst : {true, false}) {
    BuildingParts a = Site({{Oak, 20}}, "A");
    BuildingParts b = Site({{Oak, 20}}, "B");
    // A need of 20 gives a fill speed of 2. The first zone in the list uses up the 2 oak and the
    // second gets nothing.
    PlayerBuildModule& builder = Builder({{Oak, 2}});  // one portion of 2 only
    builder.buildingZones = firstEnteredFirst ? std::vector{Handle<BuildingZone>(a.zone), Handle<BuildingZone>(b.zone)}
                                              : std::vector{Handle<BuildingZone>(b.zone), Handle<BuildingZone>(a.zone)};
    Frames(1);
    BuildingZone* paid = firstEnteredFirst ? a.zone : b.zone;
    BuildingZone* unpaid = firstEnteredFirst ? b.zone : a.zone;
    EXPECT_EQ(paid->resourceRequirements.GetAmount(Oak), 18);
    EXPECT_EQ(unpaid->resourceRequirements.GetAmount(Oak), 20);
    inventory->AddAmount(ResourceBase(Oak, 4));
    // Eight frames hold one further deposit but not two, as the interval takes six or seven. The 4
    // oak then pay one portion of 2 to each zone.
    Frames(8);
    EXPECT_EQ(paid->resourceRequirements.GetAmount(Oak), 16) << "both are paid in one deposit";
    EXPECT_EQ(unpaid->resourceRequirements.GetAmount(Oak), 18);
  }
}

TEST_F(ZoneDeposits, DepositsComeEveryTenthOfASecondStartingAtOnce) {
  BuildingParts p = Site({{Oak, 100}});
  p.zone->startAmount = 0;  // a fill speed of 1
  PlayerBuildModule& builder = Builder({{Oak, 100}});
  builder.buildingZones.emplace_back(p.zone);
  Frames(1);
  EXPECT_EQ(inventory->GetAmount(Oak), 99);
  // Counting starts with the frame of the first deposit, so the second is expected six or seven
  // frames later, at 7 or 8. The limit of 30 ends the loop if no deposit comes.
  int frames = 1;
  while (inventory->GetAmount(Oak) == 99 && frames < 30) {
    Frames(1);
    ++frames;
  }
  // 0.1 s is six frames of 1/60 s; the float countdown may need a seventh.
  EXPECT_GE(frames, 7);
  EXPECT_LE(frames, 8);
  EXPECT_EQ(inventory->GetAmount(Oak), 98) << "one portion per deposit";
}

TEST_F(ZoneDeposits, InactiveOrDestroyedZonesDropOutAtTheNextDeposit) {
  BuildingParts a = Site({{Oak, 20}}, "A");
  BuildingParts b = Site({{Oak, 20}}, "B");
  PlayerBuildModule& builder = Builder({{Oak, 40}});
  builder.buildingZones = {Handle<BuildingZone>(a.zone), Handle<BuildingZone>(b.zone)};
  a.zone->Deactivate();
  game.Destroy(b.building->gameObject());
  // One frame is enough because the first deposit comes without a wait, and zones are dropped from
  // the list as part of it.
  Frames(1);
  EXPECT_TRUE(builder.buildingZones.empty());
  EXPECT_EQ(inventory->GetAmount(Oak), 40);
}

TEST_F(ZoneDeposits, AnInactiveZoneLaunchesNothing) {
  BuildingParts p = Site({{Oak, 20}});
  p.zone->Deactivate();
  size_t before = game.ObjectCount();
  EXPECT_FALSE(p.zone->AddAmount(ResourceBase(Oak, 2), {}));
  // An unchanged object count shows that no flying item was created.
  EXPECT_EQ(game.ObjectCount(), before);
  EXPECT_EQ(p.zone->resourceRequirements.GetAmount(Oak), 20);
}

TEST_F(ZoneDeposits, ActivationShowsAndHidesTheMarkingAndTheTrigger) {
  BuildingParts p = Site({{Oak, 20}});
  p.zone->Deactivate();
  EXPECT_FALSE(p.zone->modelObject->activeSelf());
  EXPECT_FALSE(p.zone->triggerObject->activeSelf());
  p.zone->Activate();
  EXPECT_TRUE(p.zone->modelObject->activeSelf() && p.zone->triggerObject->activeSelf());
}

TEST_F(ZoneDeposits, EmptyRequirementsSwitchTheZoneOffWithALineAndKeepTheStart) {
  BuildingParts p = Site({{Oak, 20}});
  p.zone->LoadResourceRequirements(ResourceStore{});
  EXPECT_EQ(LinesWith("Building Zone BuildingZone : no requirements set."), 1);
  EXPECT_FALSE(p.zone->IsActive());
  // The 20 comes from the first load. An empty store does not overwrite it.
  EXPECT_EQ(p.zone->startAmount, 20);
}

TEST_F(ZoneDeposits, TheZoneTakesACopySoTheBuildingsStoreIsUntouchedUntilItemsLand) {
  BuildingParts p = Site({{Oak, 20}});
  PlayerBuildModule& builder = Builder({{Oak, 20}});
  // The zone is never put into `buildingZones`, so no other deposit follows during the frames
  // below and exactly this portion of 2 lands.
  builder.BuildInZone(*p.zone);
  EXPECT_EQ(p.zone->resourceRequirements.GetAmount(Oak), 18);
  EXPECT_EQ(p.building->GetAmount(Oak), 20) << "still in flight";
  Frames(40);
  EXPECT_EQ(p.building->GetAmount(Oak), 18);
}

// ---- the whole road -------------------------------------------------------------------------

TEST_F(ZoneDeposits, ItemsLandingInTheBuildingCompleteItWhenNothingIsOutstanding) {
  BuildingParts p = MakeBuilding({.required = {{Oak, 12}, {Stone, 6}}});
  CountingTrigger& onComplete = Holder("OnComplete");
  CountingTrigger& zoneDone = Holder("ZoneDone");
  p.building->onCompleteTriggers = {Handle<GameObject>(&onComplete.gameObject())};
  p.zone->onCompleteTriggers = {Handle<GameObject>(&zoneDone.gameObject())};
  int completions = 0;
  p.building->OnComplete.Add([&] { ++completions; });
  Settle();
  PlayerBuildModule& builder = Builder({{Oak, 30}, {Stone, 30}}, {0, 0, 0});
  builder.buildingZones.emplace_back(p.zone);

  std::vector<int> stagesSeen;
  // Runs until completion, with a cap of 600 frames (ten seconds) so that a building that never
  // completes fails the test and doesn't hang it.
  for (int i = 0; i < 600 && completions == 0; ++i) {
    Frames(1);
    int stage = ShownStage(p);
    // Notes a stage only when it differs from the last one, leaving the sequence of stages and not
    // one entry per frame.
    if (stagesSeen.empty() || stagesSeen.back() != stage) stagesSeen.push_back(stage);
    if (completions == 0) {
      EXPECT_LT(stage, 3) << "the last stage only at completion";
    }
  }
  ASSERT_EQ(completions, 1);
  EXPECT_EQ(stagesSeen.front(), 0);
  EXPECT_EQ(stagesSeen.back(), 3);
  EXPECT_EQ(inventory->GetAmount(Oak), 18);
  EXPECT_EQ(inventory->GetAmount(Stone), 24);
  EXPECT_EQ(p.building->TotalAmount(), 0);
  EXPECT_EQ(p.building->Resources(), (std::vector<ResourceBase>{{Oak, 0}, {Stone, 0}}))
      << "paid-off kinds stay with amount 0";
  EXPECT_EQ(p.building->State(), BuildingState::Construction) << "a landing completes without setting the state";
  EXPECT_EQ(onComplete.fired, 1);
  EXPECT_EQ(zoneDone.fired, 1);
  EXPECT_FALSE(p.zone->IsActive());
  EXPECT_EQ(statistics->statistics.buildingsConstructed, 1);
  EXPECT_EQ(game.prefs().GetInt("Sawmill"), 1);
  // Half a second more, to show that completion is not announced again.
  Frames(30);
  EXPECT_EQ(completions, 1);
}

TEST_F(ZoneDeposits, AWrongOrExcessDeliveryIsRefusedAndTheProgressStays) {
  BuildingParts p = Site({{Oak, 10}});
  // RemoveAmount refuses a kind the building does not need, and below also an amount above what is
  // missing: 11 against 10 is not cut down to 10.
  EXPECT_FALSE(p.building->RemoveAmount(ResourceBase(Stone, 1)));
  EXPECT_FALSE(p.building->RemoveAmount(ResourceBase(Oak, 11)));
  EXPECT_EQ(p.building->GetAmount(Oak), 10);
  EXPECT_EQ(ShownStage(p), 0);
  EXPECT_EQ(p.building->currentRequiredAmount, 10);
}

TEST_F(ZoneDeposits, ADeliveryBeforeAnyConstructionKeepsTheSiteUntilNothingIsMissing) {
  BuildingParts p = MakeBuilding({.required = {{Oak, 10}}, .initial = BuildingState::Hidden});
  p.building->showFirstStateWhenHidden = true;
  Settle();
  // Four of ten have arrived, but a building still hidden stays at its first stage and shows no
  // progress. The remaining 6 take it straight to the last stage.
  EXPECT_TRUE(p.building->RemoveAmount(ResourceBase(Oak, 4)));
  EXPECT_EQ(ShownStage(p), 0);
  EXPECT_TRUE(p.building->RemoveAmount(ResourceBase(Oak, 6)));
  EXPECT_EQ(ShownStage(p), 3);
}

// ---- entering and leaving through the physics triggers --------------------------------------

TEST_F(ZoneDeposits, EnteringAZoneStartsDepositsAndLeavingStopsThemAtOnce) {
  BuildingParts p = Site({{Oak, 100}});
  PlayerBuildModule& builder = Builder({{Oak, 100}}, {-30, 0, 0});
  // The other tests fill `buildingZones` by hand. Here the builder needs a body and a collider, so
  // that the zone's trigger does it.
  builder.gameObject().AddComponent<Rigidbody>();
  builder.gameObject().AddComponent<SphereCollider>().SetRadius(0.5f);
  Frames(2);
  EXPECT_TRUE(builder.buildingZones.empty());
  builder.transform().SetPosition(p.zone->transform().position());
  Frames(8);  // the entry, and a deposit at the end of the running interval
  ASSERT_EQ(builder.buildingZones.size(), 1u);
  EXPECT_LT(inventory->GetAmount(Oak), 100);
  builder.transform().SetPosition({-30, 0, 0});
  Frames(1);
  // Read after the exit has been handled, so a deposit made before that does not count. The 30
  // frames that follow would hold several intervals.
  int left = inventory->GetAmount(Oak);
  EXPECT_TRUE(builder.buildingZones.empty());
  Frames(30);
  EXPECT_EQ(inventory->GetAmount(Oak), left);
}

}  // namespace
}  // namespace isle::test
