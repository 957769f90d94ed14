/*
 * Takes hand-built buildings through their states and checks what each change does to the model
 * stage, zone, modules, events and triggers, and what a completion reports to statistics, ads,
 * camera shake and effects. MakeBuilding returns an enabled building that has not settled yet; a
 * test either runs frames to let the start state take effect or calls SetState at once and reads
 * the result. Deliveries go through RemoveAmount, since a building stores what is still missing.
 * Locks and delays are measured in frames of 1/60 s.
 */
#include <gtest/gtest.h>

#include "building_fixture.h"
#include "buildings/BuildingUpgradeModule.h"
#include "frame/level/GameLevelBase.h"
#include "quests/QuestLineManager.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Graphic.h"
#include "ui/UIController.h"
#include "ui/UIPopup.h"

namespace isle::test {
namespace {

using enum ResourceType;

class BuildingStates : public BuildingWorld {};

// Two frames are too few for the settle and four are enough, so stateInited turns true between the
// two checks. The listener is added before the first frame and therefore hears the settle's own
// entry into Construction.
TEST_F(BuildingStates, TheSettleAppliesTheLevelStateThreeFramesAfterEnabling) {
  BuildingParts p = MakeBuilding({.required = {{Oak, 20}}});
  int constructions = 0;
  p.building->OnConstruction.Add([&] { ++constructions; });
  Frames(2);
  EXPECT_FALSE(p.building->stateInited);
  Frames(2);
  EXPECT_TRUE(p.building->stateInited);
  EXPECT_EQ(constructions, 1);
  EXPECT_EQ(p.building->State(), BuildingState::Construction);
  EXPECT_EQ(p.building->startRequiredAmount, 20);
  EXPECT_TRUE(p.zone->IsActive());
  EXPECT_EQ(p.zone->ResourceRequirements(), (std::vector<ResourceBase>{{Oak, 20}}));
  EXPECT_EQ(ShownStage(p), 0);
  Frames(10);
  EXPECT_EQ(constructions, 1) << "the settle runs once per enabling";
}

// Every row gets its own building, made Hidden and never settled, so the one state the module
// records comes from the single SetState call. The zone is active just in Construction and the
// module just in PostComplete.
TEST_F(BuildingStates, EachStateShowsItsModelZoneAndModuleActivity) {
  struct Case {
    BuildingState state;
    bool showFirstWhenHidden;
    bool modelShown;
    int stage;  // -1: not checked
    bool zoneActive;
    bool moduleActive;
  };
  const Case cases[] = {
      {BuildingState::Hidden, false, false, -1, false, false},
      {BuildingState::Hidden, true, true, 0, false, false},
      {BuildingState::Construction, false, true, 0, true, false},
      {BuildingState::Complete, false, true, 3, false, false},
      {BuildingState::PostComplete, false, true, 3, false, true},
  };
  for (const Case& c : cases) {
    BuildingParts p = MakeBuilding({.required = {{Oak, 10}}, .initial = BuildingState::Hidden});
    auto& module = p.building->gameObject().AddComponent<RecordingModule>();
    p.building->showFirstStateWhenHidden = c.showFirstWhenHidden;
    // Reset is needed for the Hidden rows, as the building is already Hidden and would ignore the
    // same state.
    p.building->SetState(c.state, true);
    SCOPED_TRACE(static_cast<int>(c.state));
    EXPECT_EQ(p.model->gameObject().activeSelf(), c.modelShown);
    if (c.stage >= 0) {
      EXPECT_EQ(ShownStage(p), c.stage);
    }
    EXPECT_EQ(p.zone->IsActive(), c.zoneActive);
    EXPECT_EQ(module.IsActive(), c.moduleActive);
    ASSERT_EQ(module.states.size(), 1u);
    EXPECT_EQ(module.states[0], c.state);
  }
}

// The holders' triggers wait deactivated and fire when the building enters the state they are
// listed under. One building passes through all four states, so after state i the first i + 1
// counters stand at 1 and the later ones at 0.
TEST_F(BuildingStates, EachStateEntryRaisesItsEventAndFiresItsHolders) {
  BuildingParts p = MakeBuilding({.required = {{Oak, 10}}, .initial = BuildingState::Hidden});
  CountingTrigger* holders[4] = {&Holder("OnHide"), &Holder("OnConstruct"), &Holder("OnComplete"),
                                 &Holder("OnPostComplete")};
  p.building->onHideTriggers = {Handle<GameObject>(&holders[0]->gameObject())};
  p.building->onConstuctionTriggers = {Handle<GameObject>(&holders[1]->gameObject())};
  p.building->onCompleteTriggers = {Handle<GameObject>(&holders[2]->gameObject())};
  p.building->onPostCompleteTriggers = {Handle<GameObject>(&holders[3]->gameObject())};
  int events[4] = {};
  p.building->OnHide.Add([&] { ++events[0]; });
  p.building->OnConstruction.Add([&] { ++events[1]; });
  p.building->OnComplete.Add([&] { ++events[2]; });
  p.building->OnPostComplete.Add([&] { ++events[3]; });
  const BuildingState order[] = {BuildingState::Hidden, BuildingState::Construction, BuildingState::Complete,
                                 BuildingState::PostComplete};
  for (int i = 0; i < 4; ++i) {
    p.building->SetState(order[i], true);
    for (int j = 0; j < 4; ++j) {
      EXPECT_EQ(events[j], j <= i ? 1 : 0) << "after state " << i << ", event " << j;
      EXPECT_EQ(holders[j]->fired, j <= i ? 1 : 0) << "after state " << i << ", holder " << j;
    }
  }
}

TEST_F(BuildingStates, ARepeatedStateIsIgnoredUnlessReset) {
  BuildingParts p = MakeBuilding({.required = {{Oak, 10}}});
  Settle();
  int constructions = 0;
  p.building->OnConstruction.Add([&] { ++constructions; });
  p.building->SetState(BuildingState::Construction);
  EXPECT_EQ(constructions, 0);
  p.building->SetState(BuildingState::Construction, true);
  EXPECT_EQ(constructions, 1);
}

TEST_F(BuildingStates, WhileLockedEveryChangeIsIgnoredAndTheLockRunsOutWithGameTime) {
  BuildingParts p = MakeBuilding({.required = {{Oak, 10}}});
  Settle();
  p.building->lockStateTime = 0.25f;
  Frames(14);  // 0.233 s
  p.building->SetState(BuildingState::Hidden);
  p.building->SetState(BuildingState::Complete, true);
  EXPECT_EQ(p.building->State(), BuildingState::Construction);
  Frames(2);  // past 0.25 s
  p.building->SetState(BuildingState::Hidden);
  EXPECT_EQ(p.building->State(), BuildingState::Hidden);
  EXPECT_LT(p.building->lockStateTime, 0);
}

// forceCompleteOnStart completes the building although 10 Oak are still missing. After that Hidden
// and Construction are refused even with reset, while moves between Complete and PostComplete go
// both ways.
TEST_F(BuildingStates, ForceCompleteOnStartCompletesOnTheSettleAndRefusesEarlierStates) {
  BuildingParts p = MakeBuilding({.required = {{Oak, 10}}, .initial = BuildingState::Hidden, .forceCompleteOnStart = true});
  Settle();
  EXPECT_EQ(p.building->State(), BuildingState::Complete);
  EXPECT_EQ(ShownStage(p), 3);
  EXPECT_EQ(statistics->statistics.buildingsConstructed, 1);
  struct Case {
    BuildingState asked;
    BuildingState after;
  };
  // The rows run on one building in this order, so each expected state builds on the row before:
  // the second Hidden is asked of a PostComplete building.
  for (const Case& c : {Case{BuildingState::Hidden, BuildingState::Complete},
                        Case{BuildingState::Construction, BuildingState::Complete},
                        Case{BuildingState::PostComplete, BuildingState::PostComplete},
                        Case{BuildingState::Hidden, BuildingState::PostComplete},
                        Case{BuildingState::Complete, BuildingState::Complete}}) {
    p.building->SetState(c.asked, true);
    EXPECT_EQ(p.building->State(), c.after) << static_cast<int>(c.asked);
  }
  EXPECT_FALSE(p.zone->IsActive());
}

// With an empty requirement list no delivery will ever come to finish the building, so the settle
// has to complete it, and only once.
TEST_F(BuildingStates, ConstructionWithNothingLeftCompletesAtOnceOnTheSettle) {
  BuildingParts p = MakeBuilding({.required = {}});
  int completions = 0;
  p.building->OnComplete.Add([&] { ++completions; });
  Settle();
  EXPECT_EQ(p.building->State(), BuildingState::Complete);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(statistics->statistics.buildingsConstructed, 1);
  EXPECT_FALSE(p.zone->IsActive());
}

// The modules are inactive in Construction, yet Use is passed on to both. A module that should do
// nothing before PostComplete has to check IsActive in its own Use.
TEST_F(BuildingStates, UseReachesEveryModuleWhateverItsActivity) {
  BuildingParts p = MakeBuilding({.required = {{Oak, 10}}});
  auto& first = p.building->gameObject().AddComponent<RecordingModule>();
  auto& second = p.building->gameObject().AddComponent<RecordingModule>();
  Settle();
  EXPECT_FALSE(first.IsActive());
  p.building->Use();
  EXPECT_EQ(first.uses, 1);
  EXPECT_EQ(second.uses, 1);
}

TEST_F(BuildingStates, ListenersAreDroppedWhenTheBuildingIsDestroyed) {
  BuildingParts p = MakeBuilding({.required = {{Oak, 10}}});
  auto token = std::make_shared<int>(0);
  p.building->OnComplete.Add([token] {});
  p.building->OnInit.Add([token] {});
  // One reference is the test's own and one sits in each of the two listeners. A count of 1 later
  // means both closures were freed.
  EXPECT_EQ(token.use_count(), 3);
  game.Destroy(p.building->gameObject());
  Frames(1);
  EXPECT_EQ(token.use_count(), 1) << "the listeners went with the building";
}

// Entering Construction takes the amount missing at that moment as the new start. With 30 missing,
// a delivery of 15 gives 1 - 15 / 30 = 0.5, and four stages show floor(0.5 * 3) = 1; measured
// against 100 it would be 0.85 and stage 2.
TEST_F(BuildingStates, ReenteringConstructionCountsProgressAgainstWhatWasStillMissing) {
  BuildingParts p = MakeBuilding({.required = {{Oak, 100}}});
  Settle();
  p.building->SetAmount(ResourceBase(Oak, 30));  // as a restore would leave it
  p.building->SetState(BuildingState::Construction, true);
  EXPECT_EQ(p.building->startRequiredAmount, 30);
  EXPECT_EQ(ShownStage(p), 0);
  EXPECT_EQ(p.zone->ResourceFillSpeed(), 2);
  p.building->RemoveAmount(ResourceBase(Oak, 15));  // half of 30, a sixth of 100
  EXPECT_EQ(ShownStage(p), 1);
  EXPECT_FLOAT_EQ(p.building->Progress(), 0.5f);
}

TEST_F(BuildingStates, AnInstalledModelTakesOverAndShowsTheLastStageOfACompleteBuilding) {
  BuildingParts p = MakeBuilding({.required = {{Oak, 10}}});
  // Only the model of this second building is used. It is never completed itself, so its last
  // stage can only come from the install.
  BuildingParts tier = MakeBuilding({.name = "Tier", .stages = 3, .required = {{Oak, 1}}});
  p.building->SetState(BuildingState::Complete);
  p.building->SetModelManager(tier.model);
  EXPECT_EQ(p.building->buildingModelManager.get(), tier.model);
  EXPECT_EQ(ShownStage(tier), 2);
}

TEST_F(BuildingStates, TheInfoPopupOpensOnceWithNameAndTooltipAndClosesOnConstruction) {
  GameObject& uiObject = game.CreateObject("UI");
  uiObject.AddComponent<UIController>();
  BuildingParts p = MakeBuilding({.required = {{Oak, 10}}, .initial = BuildingState::Hidden});
  p.building->templatePopupInfo = Handle<GameObject>(game.scenes().Template("UI_WorldPopupBuildingInfo"));
  ASSERT_TRUE(p.building->templatePopupInfo);
  p.building->buildingTooltip = "Turns logs into boards.";
  p.building->ShowBuildingTooltip();
  UIWorldPopup* popup = p.building->currentPopupInfo.get();
  ASSERT_TRUE(popup);
  // A second request while a popup is open must keep that one; the pointer taken above tells a
  // reuse from a replacement.
  p.building->ShowBuildingTooltip();
  EXPECT_EQ(p.building->currentPopupInfo.get(), popup) << "one popup at a time";
  auto text = [&](const char* child) { return popup->transform().Find(child)->gameObject().GetComponent<Text>()->text; };
  EXPECT_EQ(text("Header"), "Sawmill");
  EXPECT_EQ(text("Tooltip"), "Turns logs into boards.");
  p.building->SetState(BuildingState::Construction);
  EXPECT_FALSE(p.building->currentPopupInfo);
}

TEST_F(BuildingStates, TheInfoPopupOfASiteClosesWhenItIsCompletedUnderThePlayer) {
  // The zone that opened it is switched off on completion, so its exit would never close it:
  // left open, it would lie under the finished building's own popup.
  GameObject& uiObject = game.CreateObject("UI");
  uiObject.AddComponent<UIController>();
  BuildingParts p = MakeBuilding({.required = {{Oak, 10}}});
  p.building->templatePopupInfo = Handle<GameObject>(game.scenes().Template("UI_WorldPopupBuildingInfo"));
  ASSERT_TRUE(p.building->templatePopupInfo);
  Settle();
  p.building->ShowBuildingTooltip();
  ASSERT_TRUE(p.building->currentPopupInfo);
  // This copy of the handle outlasts the clearing of currentPopupInfo, so it can tell a destroyed
  // popup from one the building merely stopped tracking.
  Handle<UIWorldPopup> popup = p.building->currentPopupInfo;
  p.building->RemoveAmount(ResourceBase(Oak, 10));
  p.building->SetState(BuildingState::Complete);
  EXPECT_EQ(p.building->buildingState, BuildingState::Complete);
  EXPECT_FALSE(p.building->currentPopupInfo);
  Frames(1);
  EXPECT_FALSE(popup) << "closed, not only forgotten";
}

// ---- save record ----------------------------------------------------------------------------

class BuildingSave : public BuildingWorld {};

// The start amount stays at the full sum, 100 + 4 = 104, although the stone is delivered before
// the save. A resource delivered in full stays in the list with amount 0 and is not removed.
TEST_F(BuildingSave, TheRecordCarriesPlacementRequirementsStateAndTier) {
  BuildingParts p = MakeBuilding({.required = {{Oak, 100}, {Stone, 4}}});
  auto& upgrades = p.building->gameObject().AddComponent<BuildingUpgradeModule>();
  upgrades.SetBuildingTiers(std::vector<BuildingTier>(3));
  p.building->InitComponents();
  upgrades.SetTier(2);
  Settle();
  p.building->RemoveAmount(ResourceBase(Stone, 4));
  BuildingSaveData data = p.building->GetSaveData();
  EXPECT_TRUE(data.gameObjectActive);
  EXPECT_EQ(data.position, (Vec3{10, 0, 0}));
  EXPECT_EQ(data.startRequiredAmount, 104);
  EXPECT_EQ(data.resourceRequirements, (std::vector<ResourceBase>{{Oak, 100}, {Stone, 0}}));
  EXPECT_EQ(data.buildingState, BuildingState::Construction);
  EXPECT_EQ(data.buildingTier, 2);
}

// The save holds 30 missing out of 100, so progress is 0.7 and four stages show floor(0.7 * 3) =
// 2. The saved start of 100 must survive the entry into Construction; if 30 became the start, as
// it does with a plain SetState, progress would fall back to 0.
TEST_F(BuildingSave, ARestoreInConstructionGoesOnFromTheSavedStartAndLocksForAQuarterSecond) {
  BuildingParts p = MakeBuilding({.required = {{Oak, 100}}, .initial = BuildingState::Hidden});
  auto& upgrades = p.building->gameObject().AddComponent<BuildingUpgradeModule>();
  upgrades.SetBuildingTiers(std::vector<BuildingTier>(3));
  p.building->InitComponents();
  BuildingSaveData data;
  data.gameObjectActive = true;
  data.position = {3, 1, -2};
  data.rotation = {0, 90, 0};
  data.scale = {2, 2, 2};
  data.startRequiredAmount = 100;
  data.resourceRequirements = {{Oak, 30}};
  data.buildingState = BuildingState::Construction;
  data.buildingTier = 1;
  p.building->SetSaveData(data);
  EXPECT_EQ(p.building->transform().position(), (Vec3{3, 1, -2}));
  EXPECT_NEAR(p.building->transform().eulerAngles().y, 90, 1e-3f);
  EXPECT_EQ(p.building->transform().localScale(), (Vec3{2, 2, 2}));
  EXPECT_EQ(p.building->State(), BuildingState::Construction);
  EXPECT_EQ(p.building->startRequiredAmount, 100) << "construction goes on from the saved start";
  EXPECT_FLOAT_EQ(p.building->Progress(), 0.7f);
  EXPECT_EQ(p.zone->resourceRequirements.GetAmount(ResourceType::Oak), 30);
  EXPECT_EQ(ShownStage(p), 2) << "70 of 100 delivered";
  EXPECT_EQ(p.building->GetSaveData().startRequiredAmount, 100);
  EXPECT_EQ(upgrades.tierNumberCurrent, 1);
  Settle();  // the settle's own state change falls in the lock
  p.building->SetState(BuildingState::Hidden);
  EXPECT_EQ(p.building->State(), BuildingState::Construction);
  // The 4 settle frames and these 12 make 16, or 0.267 s, just past the lock of 0.25 s.
  Frames(12);
  p.building->SetState(BuildingState::Hidden);
  EXPECT_EQ(p.building->State(), BuildingState::Hidden);
}

// ---- model stages ---------------------------------------------------------------------------

class BuildingModel : public BuildingWorld {};

// The expected stages follow floor(progress * (stages - 1)) with progress held between 0 and 1:
// five stages at 0.49 give floor(1.96) = 1, four at 0.999 give floor(2.997) = 2. A single stage
// gives 0.
TEST_F(BuildingModel, TheStageShownFollowsTheProgressAndTheLastOnlyAtOne) {
  struct Case {
    int stages;
    float progress;
    int stage;
  };
  const Case cases[] = {{5, 0, 0},     {5, 0.49f, 1}, {5, 0.5f, 2}, {5, 0.99f, 3}, {5, 1, 4},
                        {5, -2, 0},    {5, 3, 4},     {4, 0.34f, 1}, {4, 0.67f, 2}, {4, 0.999f, 2},
                        {1, 0.5f, 0},  {2, 0.99f, 0}, {2, 1, 1}};
  for (const Case& c : cases) {
    BuildingParts p = MakeBuilding({.stages = c.stages, .required = {{Oak, 10}}});
    p.model->SetProgress(c.progress);
    EXPECT_EQ(ShownStage(p), c.stage) << c.stages << " stages at " << c.progress;
    EXPECT_EQ(p.model->currentState, c.stage);
  }
}

// The steps add up to 33, 34, 66, 67, 99 and 100 delivered, each pair on either side of a stage
// border: 33 gives floor(0.99) = 0, 34 gives floor(1.02) = 1. No frame runs in between, so the
// model has to follow within RemoveAmount itself.
TEST_F(BuildingModel, DeliveriesOfAHundredBringFourStagesUpAt34And67AndCompleteAt100) {
  BuildingParts p = MakeBuilding({.required = {{Oak, 100}}});
  Settle();
  struct Step {
    int deliver;
    int stage;
  };
  int delivered = 0;
  for (const Step& s : {Step{33, 0}, Step{1, 1}, Step{32, 1}, Step{1, 2}, Step{32, 2}, Step{1, 3}}) {
    EXPECT_TRUE(p.building->RemoveAmount(ResourceBase(Oak, s.deliver)));
    delivered += s.deliver;
    EXPECT_EQ(ShownStage(p), s.stage) << delivered << " delivered";
  }
  EXPECT_EQ(p.building->currentRequiredAmount, 0);
}

// LinesWith searches all captured lines, so the model may say this only once over enabling and
// SetState together. inited stays false when there is no stage to show.
TEST_F(BuildingModel, AModelWithoutStagesSaysSoAndChangesNothing) {
  BuildingParts p = MakeBuilding({.stages = 0, .required = {{Oak, 10}}});
  p.model->SetState(1);
  EXPECT_EQ(LinesWith("BuildingStateManager model has no states."), 1);
  EXPECT_FALSE(p.model->inited);
}

// The box starts as 4 x 3 x 4. Stage 0 switches its object off, stage 1 puts its own centre and
// size on it (x is width, y height, z depth), and stage 2 has no settings and must bring the first
// size back, so the custom values may not replace the remembered ones.
TEST_F(BuildingModel, EachStageSetsTheObstacleBoxItsWay) {
  BuildingParts p = MakeBuilding({.stages = 3, .required = {{Oak, 10}}});
  p.stages[0]->colliderIsActive = false;
  p.stages[1]->customColliderStats = true;
  p.stages[1]->colliderPosition = {1, 0, 2};
  p.stages[1]->colliderScale = {2, 5, 3};
  NavMeshCut* cut = p.box->GetComponent<NavMeshCut>();
  p.model->SetState(0);
  EXPECT_FALSE(p.box->gameObject().activeSelf());
  p.model->SetState(1);
  EXPECT_TRUE(p.box->gameObject().activeSelf());
  EXPECT_EQ(cut->center(), (Vec3{1, 0, 2}));
  EXPECT_EQ(cut->width(), 2);
  EXPECT_EQ(cut->depth(), 3);
  EXPECT_EQ(cut->height(), 5);
  p.model->SetState(2);
  EXPECT_EQ(cut->center(), (Vec3{0, 0, 0}));
  EXPECT_EQ(cut->width(), 4) << "the box's own size comes back";
  EXPECT_EQ(cut->height(), 3);
}

// ---- completion report and effects ----------------------------------------------------------

class BuildingReport : public BuildingWorld {};

// A cloud counts as opened only with sendAnalytics, while a building is counted without it.
// blockCheckCloudQuest leaves the count alone but stops the ad request, and only a building leaves
// a mark in the prefs.
TEST_F(BuildingReport, CompletionCountsShakesRequestsAndMarksByKind) {
  struct Case {
    BuildingGeneralType type;
    bool sendAnalytics;
    bool blockQuest;
    int clouds;
    int buildings;
    const char* placement;
    float shakeDuration;
    float shakePower;
    int builtOnce;
  };
  const Case cases[] = {
      {BuildingGeneralType::Building, false, false, 0, 1, "building_complete", 0.8f, 4, 1},
      {BuildingGeneralType::Cloud, true, false, 1, 0, "open_cloud", 0.6f, 3, 0},
      {BuildingGeneralType::Cloud, false, false, 0, 0, "open_cloud", 0.6f, 3, 0},
      {BuildingGeneralType::Cloud, true, true, 1, 0, "", 0.6f, 3, 0},
  };
  int i = 0;
  for (const Case& c : cases) {
    // The rows share one world, so the values left by the row before are cleared; otherwise an old
    // shake or placement could pass for a new one.
    statistics->statistics = {};
    ads->placement.clear();
    ads->adsStartsFrom = 0;
    shake->shakeDurationBase = shake->shakePower = 0;
    // The prefs mark is stored under the building's name, so every row needs a name of its own to
    // start unmarked.
    std::string name = "Site" + std::to_string(i++);
    BuildingParts p = MakeBuilding({.name = name, .required = {{Oak, 10}}, .type = c.type});
    p.building->sendAnalytics = c.sendAnalytics;
    p.building->blockCheckCloudQuest = c.blockQuest;
    p.building->SetState(BuildingState::Complete);
    SCOPED_TRACE(name);
    EXPECT_EQ(statistics->statistics.cloudsOpened, c.clouds);
    EXPECT_EQ(statistics->statistics.buildingsConstructed, c.buildings);
    EXPECT_EQ(ads->placement, c.placement);
    EXPECT_FLOAT_EQ(shake->shakeDurationBase, c.shakeDuration);
    EXPECT_FLOAT_EQ(shake->shakePower, c.shakePower);
    EXPECT_EQ(game.prefs().GetInt(name), c.builtOnce);
  }
}

// The threshold is compared with the opened clouds even when the site is a building: at 0 of 2
// nothing is requested, at exactly 2 it is. Reset makes the second completion run.
TEST_F(BuildingReport, InterstitialsWaitForEnoughOpenedClouds) {
  ads->adsStartsFrom = 2;
  BuildingParts a = MakeBuilding({.name = "A", .required = {{Oak, 1}}});
  a.building->SetState(BuildingState::Complete);
  EXPECT_EQ(ads->placement, "");
  statistics->statistics.cloudsOpened = 2;
  a.building->SetState(BuildingState::Complete, true);
  EXPECT_EQ(ads->placement, "building_complete");
}

TEST_F(BuildingReport, NoInterstitialIsRequestedDuringACoolDown) {
  ads->adsStartsFrom = 0;
  // The fixture clears this flag for the other tests. When set, it blocks the ad request but not
  // the building count.
  ads->interDelay = true;
  BuildingParts p = MakeBuilding({.required = {{Oak, 1}}});
  p.building->SetState(BuildingState::Complete);
  EXPECT_EQ(ads->placement, "");
  EXPECT_EQ(statistics->statistics.buildingsConstructed, 1) << "the rest of the report still runs";
}

// The permission list is indexed by the quest type's enum value, and each row sets just the active
// one. startDelay true means the delay is over: cloud and building reports need it, KillMob does
// not. allQuestsDone refuses even a report of the active kind.
TEST_F(BuildingReport, TheQuestLineTakesCloudAndBuildingReportsOnlyPastItsStartDelayForItsActiveKind) {
  auto& line = game.CreateObject("Quests").AddComponent<QuestLineManager>();
  line.quests.resize(1);
  struct Case {
    QuestType active;
    bool startDelay;
    bool allDone;
    QuestType reported;
    bool accepted;
  };
  const Case cases[] = {
      {QuestType::CompleteBuilding, true, false, QuestType::CompleteBuilding, true},
      {QuestType::CompleteBuilding, false, false, QuestType::CompleteBuilding, false},
      {QuestType::CompleteBuilding, true, false, QuestType::OpenCloud, false},
      {QuestType::OpenCloud, true, false, QuestType::OpenCloud, true},
      {QuestType::OpenCloud, true, true, QuestType::OpenCloud, false},
      {QuestType::KillMob, false, false, QuestType::KillMob, true},
  };
  for (const Case& c : cases) {
    line.questProgressPermission.assign(4, false);
    line.questProgressPermission[static_cast<int>(c.active)] = true;
    line.startDelay = c.startDelay;
    line.allQuestsDone = c.allDone;
    EXPECT_EQ(line.AcceptsProgress(c.reported), c.accepted)
        << static_cast<int>(c.active) << " " << c.startDelay << " " << c.allDone << " " << static_cast<int>(c.reported);
  }
  line.questProgressPermission.clear();
  EXPECT_FALSE(line.AcceptsProgress(QuestType::KillMob)) << "nothing before the line started";
}

// Statistics count each completion entry, including one repeated with reset, while the prefs value
// is a mark that stays 1 and not a counter.
TEST_F(BuildingReport, ASecondCompletionReportsAgainButTheBuiltOnceMarkStays) {
  BuildingParts p = MakeBuilding({.required = {{Oak, 10}}});
  p.building->SetState(BuildingState::Complete);
  p.building->SetState(BuildingState::Complete, true);
  EXPECT_EQ(statistics->statistics.buildingsConstructed, 2);
  EXPECT_EQ(game.prefs().GetInt("Sawmill"), 1);
}

class BuildingEffects : public BuildingWorld {
 protected:
  // Counts live root objects that carry the effect template's name. The checks for 0 rely on the
  // template itself not being among the roots.
  int EffectCopies() {
    int n = 0;
    for (GameObject* r : game.roots())
      if (r->name() == "CompleteEffect" && r->IsAlive()) ++n;
    return n;
  }
};

TEST_F(BuildingEffects, CompletionEffectsStaySuppressedForTheLevelsFirstHalfSecond) {
  GameObject& level = game.CreateObject("Level");
  level.AddComponent<GameLevelBase>();
  GameObject& effect = game.CreateTemplate("CompleteEffect");
  BuildingParts p = MakeBuilding({.required = {{Oak, 10}}, .forceCompleteOnStart = true});
  // Set before the settle, because the forced completion happens there and would otherwise have no
  // effect to hold back.
  p.building->effectsModule->templateConstructionComplete = Handle<GameObject>(&effect);
  Settle();
  EXPECT_EQ(p.building->State(), BuildingState::Complete);
  EXPECT_EQ(EffectCopies(), 0) << "completed at the level's start: no effect";
  Frames(20);  // 0.4 s
  p.building->SetState(BuildingState::Complete, true);
  EXPECT_EQ(EffectCopies(), 0);
  Frames(7);  // past 0.5 s
  p.building->SetState(BuildingState::Complete, true);
  ASSERT_EQ(EffectCopies(), 1);
  for (GameObject* r : game.roots()) {
    if (r->name() == "CompleteEffect") {
      EXPECT_EQ(r->transform().position(), p.effectsPosition->transform().position());
    }
  }
}

// The three completions meet no level, a level one frame old and a destroyed one. Only the second
// is held back, so the copies go 1, 1, 2.
TEST_F(BuildingEffects, OnlyALiveLevelInItsSetUpHoldsTheEffectsBack) {
  GameObject& effect = game.CreateTemplate("CompleteEffect");
  BuildingParts p = MakeBuilding({.required = {{Oak, 10}}});
  p.building->effectsModule->templateConstructionComplete = Handle<GameObject>(&effect);
  Settle();
  p.building->SetState(BuildingState::Complete, true);
  EXPECT_EQ(EffectCopies(), 1) << "without a level nothing holds the effects back";

  GameObject& level = game.CreateObject("Level");
  level.AddComponent<GameLevelBase>();
  Frames(1);
  p.building->SetState(BuildingState::Complete, true);
  EXPECT_EQ(EffectCopies(), 1) << "the new level is being set up";
  // No frame runs between this and the next completion, so a destroyed level must count as gone
  // right away.
  game.Destroy(level);
  p.building->SetState(BuildingState::Complete, true);
  EXPECT_EQ(EffectCopies(), 2) << "a destroyed level holds nothing back, at once";
}

}  // namespace
}  // namespace isle::test
