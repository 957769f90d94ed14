/*
 * Plays triggers frame by frame, applies uses to them and checks when, in what order and how often
 * they fire. The objects come from the fixture's Build and Recorder, which set the fields before
 * the object is switched on, and each recorder notes the frame number in firedAt and its label in
 * the fixture's journal. A table of scripted runs covers the timer and the uses, and separate
 * tests cover removal after firing, switched-off objects, holders, activators and level events.
 * The journal and the game live for a whole test, so loops over several cases either clear the
 * journal or read the newest trigger directly.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "resources/InventoryModule.h"
#include "trigger_fixture.h"
#include "triggers/TriggerActivator.h"

namespace isle::trigger_test {
namespace {

using After = TriggerAfterExecute;

// ---- timer, activation and the five uses ------------------------------------------------

// One scripted run: between frames an operation is applied; the frames at which the trigger
// fired are compared with the expectation. Frame n is the n-th frame played (the first is 1).
struct Step {
  int frames = 0;                        // frames to play first
  // Applied after the frames above, so a firing it causes at once is recorded under the last frame
  // played: {5, U::Activate} gives frame 5. When left empty, the step just plays frames.
  std::optional<TriggerUseType> use{};   // then this use, if any
};

// One row of the table: the fields given to Recorder, the script to play and the frames at which
// firings are expected.
struct TimingCase {
  // Doubles as the suffix of the generated test name, so it must be unique within the table and
  // made of letters and digits.
  std::string name;
  bool activated;
  float delay;
  After after;
  std::vector<Step> steps;
  // In firing order, with one entry per firing, so a trigger that fires twice in a frame lists
  // that frame twice.
  std::vector<int64_t> firedAt;
};

// GoogleTest finds this by argument-dependent lookup and then prints the case name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.name; }

class TriggerTiming : public TriggerTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(TriggerTiming, FiresAtTheExpectedFrames) {
  const TimingCase& c = GetParam();
  RecordingTrigger* t = nullptr;
  // The pointer taken here stays usable to the end because the table uses just Stop and Restart,
  // which leave the component in place.
  Build("Trigger", [&](GameObject& o) { t = &Recorder(o, "t", c.activated, c.delay, c.after); });
  for (const Step& s : c.steps) {
    Frames(s.frames);
    if (s.use) t->Use(*s.use);
  }
  EXPECT_EQ(t->firedAt, c.firedAt);
}

// Delays are in seconds and expectations in frames, so a delay of 2 counted from the start of play
// is due in frame 2 * 64 = 128.
constexpr int S = kFramesPerSecond;
using U = TriggerUseType;

// In the pause row, 96 frames use up 1.5 s of the 2 s, 50 frames pass without counting, and the
// half second left takes 32 more: 96 + 50 + 32 = 178. In the deactivate row the timer is rewound,
// so the full 128 frames follow: 96 + 50 + 128 = 274. In the row that activates again after a
// stop, the first firing is in frame 64, the use comes after frame 66 and the second firing in
// frame 66 + 64 = 130.
INSTANTIATE_TEST_SUITE_P(
    Uses, TriggerTiming,
    ::testing::Values(
        TimingCase{"NoDelayStopFiresOnceAtTheStartOfPlay", true, 0, After::Stop, {{10}}, {1}},
        TimingCase{"DelayedStartFiresWhenTheTimerRunsOut", true, 2, After::Stop, {{3 * S}}, {2 * S}},
        TimingCase{"RestartOfAnIdleTriggerWaitsTheDelay", false, 2, After::Stop, {{1, U::Restart}, {3 * S}},
                   {1 + 2 * S}},
        TimingCase{"ActivateOfAFreshTriggerWaitsItsFullTimer", false, 2, After::Stop, {{1, U::Activate}, {3 * S}},
                   {1 + 2 * S}},
        TimingCase{"ActivateFiresAtOnceWhenTheTimerAlreadyRanDown", false, 0, After::Stop, {{5, U::Activate}, {5}},
                   {5}},
        TimingCase{"PauseKeepsTheRemainingTime", true, 2, After::Stop,
                   {{S * 3 / 2, U::Pause}, {50, U::Activate}, {S}}, {S * 3 / 2 + 50 + S / 2}},
        TimingCase{"DeactivateRewindsToTheFullDelay", true, 2, After::Stop,
                   {{S * 3 / 2, U::Deactivate}, {50, U::Activate}, {3 * S}}, {S * 3 / 2 + 50 + 2 * S}},
        TimingCase{"RestartWithoutDelayFiresAtOnce", false, 0, After::Stop, {{3, U::Restart}, {3}}, {3}},
        TimingCase{"ExecuteFiresWhateverTheFlagAndLeavesItIdle", false, 1, After::Stop,
                   {{3, U::Execute}, {2 * S}}, {3}},
        TimingCase{"StopMakesALaterActivateWaitTheDelayAgain", true, 1, After::Stop,
                   {{S + 2, U::Activate}, {2 * S}}, {S, S + 2 + S}},
        TimingCase{"RestartAfterExecuteRepeatsEveryDelay", true, 0.5f, After::Restart, {{S * 2}},
                   {S / 2, S, S * 3 / 2, 2 * S}},
        // Due at the start of play and again in that frame's per-frame step, then every frame.
        TimingCase{"RestartAfterExecuteWithoutDelayFiresEveryFrame", true, 0, After::Restart, {{5}},
                   {1, 1, 2, 3, 4, 5}}),
    [](const auto& info) { return info.param.name; });

TEST_F(TriggerTest, UseDispatchesToTheOperationOfThatName) {
  RecordingTrigger* t = nullptr;
  Build("Trigger", [&](GameObject& o) { t = &Recorder(o, "t", true, 2); });
  Frames(S);  // one second counted: one left
  t->Use(U::Pause);
  EXPECT_FALSE(t->activated);
  // 64 steps of 1/64 s take exactly 1 from the delay of 2. The pause must leave that rest alone,
  // and so must the Activate that follows.
  EXPECT_FLOAT_EQ(t->timerCurrent, 1);
  t->Use(U::Activate);
  EXPECT_TRUE(t->activated);
  EXPECT_FLOAT_EQ(t->timerCurrent, 1);
  t->Use(U::Deactivate);
  EXPECT_FALSE(t->activated);
  EXPECT_FLOAT_EQ(t->timerCurrent, 2);
  t->Use(U::Restart);
  EXPECT_TRUE(t->activated);
  // Restart begins the 2 s delay again, so nothing is due yet. Execute below fires without waiting
  // for it.
  EXPECT_EQ(t->fired, 0);
  t->Use(U::Execute);
  EXPECT_EQ(t->fired, 1);
}

// ---- after-execute: leaving the scene ------------------------------------------------------

TEST_F(TriggerTest, AfterExecuteCanRemoveTheTriggerOrItsObject) {
  struct Case {
    After after;
    // What must be left after the firing. objectOn is compared just for an object that still
    // exists.
    bool componentLives, objectLives, objectOn;
  };
  for (const Case& c : {Case{After::DestroyScript, false, true, true}, Case{After::DestroyObject, false, false, false},
                        Case{After::DeactivateObject, true, true, false}}) {
    SCOPED_TRACE(std::string(EnumName(c.after)));
    journal.clear();
    RecordingTrigger* t = nullptr;
    // A quarter second is 16 frames, so the firing and what follows it are over well within the 64
    // frames played below.
    GameObject& o = Build("Trigger", [&](GameObject& g) { t = &Recorder(g, "t", true, 0.25f, c.after); });
    // Handles are taken while both are alive, because t and o may dangle after the frames. A
    // handle tests false once its target is removed.
    Handle<RecordingTrigger> trigger(t);
    Handle<GameObject> object(&o);
    Frames(S);
    // Read through the journal: a removed trigger's memory is gone.
    EXPECT_EQ(journal.size(), 1u) << "fires once, then leaves";
    EXPECT_EQ(static_cast<bool>(trigger), c.componentLives);
    EXPECT_EQ(static_cast<bool>(object), c.objectLives);
    if (object) EXPECT_EQ(object->activeSelf(), c.objectOn);
  }
}

// ---- switched-off objects ------------------------------------------------------------------

TEST_F(TriggerTest, ATriggerOnASwitchedOffObjectNeitherCountsNorStarts) {
  RecordingTrigger* t = nullptr;
  GameObject& o = Build("Trigger", [&](GameObject& g) { t = &Recorder(g, "t", true, 1); });
  Frames(S / 2);
  o.SetActive(false);
  Frames(2 * S);
  EXPECT_EQ(t->fired, 0) << "no counting while off";
  o.SetActive(true);
  // 32 frames were counted before the switch-off and the 128 frames while off add nothing. These
  // 31 bring the count to 63, one short of the 64 that the delay of 1 s needs.
  Frames(S / 2 - 1);
  EXPECT_EQ(t->fired, 0);
  Frames(1);
  EXPECT_EQ(t->fired, 1) << "the half second left runs once the object is on";
}

TEST_F(TriggerTest, ADueTriggerOnAnOffObjectWaitsForTheObjectWhenActivated) {
  RecordingTrigger* t = nullptr;
  GameObject& o = Build("Trigger", [&](GameObject& g) { t = &Recorder(g, "t", false, 0); }, /*active=*/false);
  Frames(3);
  // The delay is 0 and the flag is now set, so the switched-off object is the one thing that holds
  // the firing back.
  t->Activate();
  Frames(3);
  EXPECT_EQ(t->fired, 0) << "neither Activate nor the start of play fires while the object is off";
  o.SetActive(true);
  Frames(1);
  EXPECT_EQ(t->fired, 1) << "due and activated: fires at its start of play";
}

// Unlike Activate, these two uses do not depend on the object being on.
TEST_F(TriggerTest, RestartAndExecuteFireEvenOnAnOffObject) {
  for (U use : {U::Restart, U::Execute}) {
    SCOPED_TRACE(std::string(EnumName(use)));
    RecordingTrigger* t = nullptr;
    Build("Trigger", [&](GameObject& g) { t = &Recorder(g, "t", false, 0); }, /*active=*/false);
    Frames(1);
    // No frame is played between the use and the check, so the firing must happen inside the call
    // itself.
    t->Use(use);
    EXPECT_EQ(t->fired, 1);
  }
}

TEST_F(TriggerTest, ADisabledTriggerIsNotFiredByActivate) {
  RecordingTrigger* t = nullptr;
  Build("Trigger", [&](GameObject& g) { t = &Recorder(g, "t", false, 0); });
  Frames(1);
  t->SetEnabled(false);
  // No frame is played from here on, so the single firing comes from the calls below and not from
  // the per-frame step. The attempt made while disabled must not add a second one.
  t->Activate();
  EXPECT_EQ(t->fired, 0);
  t->SetEnabled(true);
  t->Activate();
  EXPECT_EQ(t->fired, 1);
}

// ---- holders ---------------------------------------------------------------------------------

TEST_F(TriggerTest, AHolderUseReachesTheHoldersOwnTriggersInComponentOrderOnly) {
  GameObject& holder = Build("Holder", [&](GameObject& o) {
    Recorder(o, "first", false, 0);
    o.AddComponent<InventoryModule>();  // not a trigger: passed over
    Recorder(o, "second", false, 0);
  });
  // Parented to the holder, so a use that also went down the hierarchy would put "child" into the
  // journal.
  Build("Child", [&](GameObject& o) { Recorder(o, "child", false, 0); }, true, &holder.transform());
  Frames(1);
  TriggerBase::UseHolder(&holder, U::Execute);
  // Comparing the whole list checks the order and the absence of the child at once.
  EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"}));
  TriggerBase::UseHolder(nullptr, U::Execute);  // an empty holder is passed over
  EXPECT_EQ(journal.size(), 2u);
}

TEST_F(TriggerTest, AnActivatorUsesItsListsInOrder) {
  // The three arrays share one index: entry i is the holder, name and recorder for the i-th list
  // of the activator.
  GameObject* holders[5];
  const char* names[5] = {"activate", "deactivate", "pause", "restart", "execute"};
  RecordingTrigger* targets[5];
  // Targets 1 and 2 start activated, since a deactivate or pause shows just on a running timer.
  // Targets 3 and 4 have no delay, so restart and execute fire at once and reach the journal.
  for (int i = 0; i < 5; ++i) {
    // Counting triggers one second from firing, so that each use leaves a visible mark.
    holders[i] = &Build(names[i], [&](GameObject& o) { targets[i] = &Recorder(o, names[i], i == 1 || i == 2, i >= 3 ? 0 : 1); });
  }
  Frames(S / 2);  // the deactivate and pause targets have counted half a second
  TriggerActivator* a = nullptr;
  Build("Activator", [&](GameObject& o) {
    a = &o.AddComponent<TriggerActivator>();
    // Keeps the activator from firing by itself, so the explicit Execute below is its one run.
    a->activated = false;
    a->activateTriggers = {holders[0]};
    a->deactivateTriggers = {holders[1]};
    a->pauseTriggers = {holders[2]};
    a->restartTriggers = {holders[3]};
    a->executeTriggers = {holders[4]};
  });
  a->Execute();
  // This target still has its 1 s delay ahead, so it is activated without firing and is missing
  // from the journal below.
  EXPECT_TRUE(targets[0]->activated);
  EXPECT_FALSE(targets[1]->activated);
  EXPECT_FLOAT_EQ(targets[1]->timerCurrent, 1) << "deactivated: rewound";
  EXPECT_FALSE(targets[2]->activated);
  // 32 frames of 1/64 s were taken from the delay of 1.
  EXPECT_FLOAT_EQ(targets[2]->timerCurrent, 0.5f) << "paused: the remaining time stays";
  EXPECT_EQ(journal, (std::vector<std::string>{"restart", "execute"}));
}

TEST_F(TriggerTest, AChainOfUndelayedTriggersFiresInOneFrame) {
  GameObject& last = Build("Last", [&](GameObject& o) { Recorder(o, "last", false, 0); });
  GameObject& middle = Build("Middle", [&](GameObject& o) {
    auto& a = o.AddComponent<TriggerActivator>();
    a.activated = false;
    a.restartTriggers = {&last};
    Recorder(o, "middle", false, 0);
  });
  // Last and Middle pass their start of play idle, so that the chain begins with First alone.
  Frames(2);
  Build("First", [&](GameObject& o) {
    // The flag is left at its default here, and with it this activator fires in the first frame it
    // plays.
    auto& a = o.AddComponent<TriggerActivator>();
    a.executeTriggers = {&middle};
  });
  Frames(1);
  // The middle holder's activator comes first on its object, so its chain runs before the
  // middle recorder.
  EXPECT_EQ(journal, (std::vector<std::string>{"last", "middle"}));
  // Two frames were played before First existed, so the whole chain falls into frame 3.
  EXPECT_EQ(last.GetComponent<RecordingTrigger>()->firedAt, (std::vector<int64_t>{3}));
}

// ---- level events --------------------------------------------------------------------------

TEST_F(TriggerTest, LevelEventsUseATriggerOrItsHolderByName) {
  RecordingTrigger *a = nullptr, *b = nullptr;
  Build("Holder", [&](GameObject& o) {
    a = &Recorder(o, "a", false, 0);
    b = &Recorder(o, "b", false, 0);
  });
  Frames(1);
  // known is the expected return value and journal the labels fired by the call.
  struct Case {
    std::string method, argument;
    bool known;
    std::vector<std::string> journal;
  };
  // A plain method name acts on the receiving trigger alone, while UseHolder takes the use from
  // its argument and reaches both triggers of the object. An unknown method or use returns false
  // and fires nothing. Pause is known but fires nothing either, so the return value is what tells
  // it from a failure.
  for (const Case& c : {Case{"Execute", "", true, {"a"}}, Case{"Restart", "", true, {"a"}},
                        Case{"UseHolder", "Execute", true, {"a", "b"}}, Case{"UseHolder", "Jump", false, {}},
                        Case{"Jump", "", false, {}}, Case{"Pause", "", true, {}}}) {
    SCOPED_TRACE(c.method + "(" + c.argument + ")");
    journal.clear();
    EXPECT_EQ(a->ReceiveLevelEvent(c.method, c.argument), c.known);
    EXPECT_EQ(journal, c.journal);
  }
}

}  // namespace
}  // namespace isle::trigger_test
