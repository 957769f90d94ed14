/*
 * Drives a Game by hand, one Frame call at a time, and checks which callbacks its components and
 * systems get, in what order and in which frame. Most tests attach Recorder components that write
 * each callback into a journal, run a frame or send a notification, and compare the journal with
 * an exact list. A journal is usually cleared after the setup frame, so that creation and Start
 * calls don't mix with the calls under test. The remaining tests read state straight from the
 * Game: handles, hierarchy, single instances, clock values, captured log lines and saved
 * preferences.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Game.h"
#include "game_test_access.h"

namespace isle {
namespace {

// Length in seconds of one frame at 60 frames per second, so 60 frames make one second of unscaled
// time.
constexpr double kStep = 1.0 / 60.0;

// Records every lifecycle call as "<label>.<call>" into a shared journal.
struct Journal {
  std::vector<std::string> calls;
  void Add(const std::string& s) { calls.push_back(s); }
  void Clear() { calls.clear(); }
};

class Recorder : public Component {
 public:
  // The journal and label the next recorder takes at construction, so that a creation step
  // that runs inside AddComponent is recorded too.
  static inline Journal* nextJournal = nullptr;
  static inline std::string nextLabel;

  // Both fields copy the static values while the object is being constructed, which is before
  // Awake can run. A Recorder added by a plain AddComponent gets a null journal and so records
  // nothing.
  Journal* journal = nextJournal;
  std::string label = nextLabel;
  // Optional hooks, each run after its own call is logged, so whatever a hook triggers appears
  // later in the journal. On a live, active object Awake has already run by the time AddComponent
  // returns, so setting onAwake afterwards has an effect only while the object is staged or
  // inactive.
  std::function<void(Recorder&)> onAwake, onUpdate, onStart;

  void Log(const char* call) {
    if (journal) journal->Add(label + "." + call);
  }
  void Awake() override {
    Log("Awake");
    if (onAwake) onAwake(*this);
  }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override {
    Log("Start");
    if (onStart) onStart(*this);
  }
  void FixedUpdate() override { Log("FixedUpdate"); }
  void Update() override {
    Log("Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { Log("LateUpdate"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }
  void OnApplicationPause(bool p) override { Log(p ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Log("Quit"); }
};

// Passes the journal and label through the statics because Awake and OnEnable may run inside
// AddComponent, before the caller has a reference to set fields on. The statics are reset
// afterwards so that a later plain AddComponent doesn't inherit them.
Recorder& AddRecorder(GameObject& o, Journal& j, std::string label) {
  Recorder::nextJournal = &j;
  Recorder::nextLabel = std::move(label);
  Recorder& r = o.AddComponent<Recorder>();
  Recorder::nextJournal = nullptr;
  Recorder::nextLabel.clear();
  return r;
}

// Keeps the entries that start with the prefix, in their order; rfind with position 0 can match
// only at the start. Callers include the dot in the prefix, so "a." does not also pick up
// "a2.Start".
std::vector<std::string> Only(const std::vector<std::string>& calls, const std::string& prefix) {
  std::vector<std::string> out;
  for (const auto& c : calls)
    if (c.rfind(prefix, 0) == 0) out.push_back(c);
  return out;
}

TEST(Lifecycle, StagedLoadRunsEveryCreationStepBeforeAnyStartThenFramePhasesInOrder) {
  Game game;
  // With the fixed step equal to the frame step, the single frame below holds one FixedUpdate per
  // recorder, as the expected list requires.
  game.SetFixedDeltaTime(static_cast<float>(kStep));
  Journal j;
  // Staged objects are what a scene load builds; their components wait for activation.
  GameObject& a = GameTestAccess::CreateStaged(game, "A");
  GameObject& b = GameTestAccess::CreateStaged(game, "B", &a.transform());
  Recorder& ra = AddRecorder(a, j, "a");
  AddRecorder(b, j, "b");
  // A component that adds another during its creation step: the new one wakes at once.
  ra.onAwake = [&](Recorder& self) {
    // Only the first recorder carries this hook, and the size check adds "a2" only while "a" is
    // alone on the object.
    if (self.gameObject().GetComponents<Recorder>().size() == 1) AddRecorder(a, j, "a2");
  };
  EXPECT_TRUE(j.calls.empty());
  GameTestAccess::ActivateStaged(game, a);
  // "a2" wakes and enables inside a's Awake, so both of its entries fall between a.Awake and
  // a.OnEnable. The child "b" follows once its parent's components are done.
  EXPECT_EQ(j.calls, (std::vector<std::string>{"a.Awake", "a2.Awake", "a2.OnEnable", "a.OnEnable",
                                                "b.Awake", "b.OnEnable"}));
  j.Clear();
  game.Frame(kStep);
  // Start follows the order in which the components were enabled, so "a2" comes first. In the
  // per-frame phases "a2" comes last, after "b", because it was added after the staged components.
  // Each phase finishes for all three before the next begins.
  EXPECT_EQ(j.calls,
            (std::vector<std::string>{"a2.Start", "a.Start", "b.Start", "a.FixedUpdate",
                                      "b.FixedUpdate", "a2.FixedUpdate", "a.Update", "b.Update",
                                      "a2.Update", "a.LateUpdate", "b.LateUpdate",
                                      "a2.LateUpdate"}));
}

TEST(Lifecycle, ComponentCreatedDuringUpdateJoinsTheNextFrame) {
  Game game;
  Journal j;
  GameObject& o = game.CreateObject("O");
  Recorder& r = AddRecorder(o, j, "r");
  r.onUpdate = [&](Recorder& self) {
    // The frameCount test limits this to the first frame; without it the second frame would create
    // another "N" and add its creation calls to the journal checked below.
    if (self.game().time().frameCount == 1) AddRecorder(self.game().CreateObject("N"), j, "n");
  };
  game.Frame(kStep);
  // Creation calls run at once, inside the Update that made the object, but Start and the frame
  // phases wait for the next frame.
  EXPECT_EQ(Only(j.calls, "n."), (std::vector<std::string>{"n.Awake", "n.OnEnable"}));
  j.Clear();
  game.Frame(kStep);
  EXPECT_EQ(Only(j.calls, "n."),
            (std::vector<std::string>{"n.Start", "n.FixedUpdate", "n.Update", "n.LateUpdate"}));
}

TEST(Lifecycle, DeactivationDisablesSubtreeAndReactivationDoesNotRepeatCreationOrStart) {
  Game game;
  Journal j;
  GameObject& p = game.CreateObject("P");
  GameObject& c = game.CreateObject("C", &p.transform());
  AddRecorder(p, j, "p");
  AddRecorder(c, j, "c");
  // This frame uses up Start for both recorders, so its absence from the list after reactivation
  // shows that it is not repeated.
  game.Frame(kStep);
  j.Clear();
  p.SetActive(false);
  EXPECT_FALSE(c.activeInHierarchy());
  // The child's own flag is untouched by its parent's deactivation, which is why reactivating only
  // the parent brings the child back.
  EXPECT_TRUE(c.activeSelf());
  EXPECT_EQ(j.calls, (std::vector<std::string>{"p.OnDisable", "c.OnDisable"}));
  j.Clear();
  game.Frame(kStep);
  EXPECT_TRUE(j.calls.empty()) << "inactive objects get no per-frame calls";
  p.SetActive(true);
  game.Frame(kStep);
  // The journal was not cleared after SetActive(true), so the list covers both the reactivation
  // and the frame that follows. Neither Awake nor Start may appear in it.
  EXPECT_EQ(Only(j.calls, "c."),
            (std::vector<std::string>{"c.OnEnable", "c.FixedUpdate", "c.Update", "c.LateUpdate"}));
}

TEST(Lifecycle, ObjectCreatedInactiveWakesOnlyWhenActivated) {
  Game game;
  Journal j;
  GameObject& o = game.CreateObject("O");
  // Deactivation has to come before the recorder is added; on an active object Awake would run
  // inside AddComponent.
  o.SetActive(false);
  AddRecorder(o, j, "r");
  game.Frame(kStep);
  EXPECT_TRUE(j.calls.empty());
  o.SetActive(true);
  EXPECT_EQ(j.calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
}

TEST(Lifecycle, AppNotificationsReachActiveEnabledComponentsOnly) {
  Game game;
  Journal j;
  AddRecorder(game.CreateObject("On"), j, "on");
  GameObject& off = game.CreateObject("Off");
  AddRecorder(off, j, "off");
  Recorder& disabled = AddRecorder(game.CreateObject("Dis"), j, "dis");
  game.Frame(kStep);
  off.SetActive(false);
  disabled.SetEnabled(false);
  // Drops the OnDisable entries that the two lines above have just produced.
  j.Clear();
  game.SendPause(true);
  game.SendQuit();
  game.SendQuit();  // the quit path runs once
  EXPECT_EQ(j.calls, (std::vector<std::string>{"on.Pause", "on.Quit"}));
}

TEST(Destroy, HandlesReadEmptyAtOnceAndCallbacksRunAtEndOfFrame) {
  Game game;
  Journal j;
  // The killer is created first, so its Update runs before the victims' in each frame.
  Recorder& killer = AddRecorder(game.CreateObject("K"), j, "k");
  GameObject& p = game.CreateObject("P");
  GameObject& c = game.CreateObject("C", &p.transform());
  Recorder& rp = AddRecorder(p, j, "p");
  AddRecorder(c, j, "c");
  // The handles cover the object to be destroyed, its child and one of its components, to show
  // that destroying the parent empties all three.
  Handle<GameObject> hp(&p), hc(&c);
  Handle<Recorder> hr(&rp);
  game.Frame(kStep);

  // Destroying during Update: handles are empty at once, no later call of the frame reaches
  // the destroyed components, and their callbacks come at the end of the frame.
  killer.onUpdate = [&](Recorder& self) {
    self.game().Destroy(*hp);
    EXPECT_FALSE(hp);
    EXPECT_FALSE(hc) << "children go with their parent";
    EXPECT_FALSE(hr);
  };
  j.Clear();
  game.Frame(kStep);
  auto pc = Only(j.calls, "p.");
  auto cc = Only(j.calls, "c.");
  // FixedUpdate runs before Update in a frame, so the victims still get it. The killer's Update
  // then cuts off their Update and LateUpdate, leaving only the end-of-frame callbacks.
  EXPECT_EQ(pc, (std::vector<std::string>{"p.FixedUpdate", "p.OnDisable", "p.OnDestroy"}));
  EXPECT_EQ(cc, (std::vector<std::string>{"c.FixedUpdate", "c.OnDisable", "c.OnDestroy"}));
  EXPECT_EQ(game.Find("P"), nullptr);
  EXPECT_EQ(game.roots().size(), 1u);
  // The hook dereferences hp, which is empty by now, so it must be removed before another frame
  // runs.
  killer.onUpdate = nullptr;
  j.Clear();
  game.Frame(kStep);
  EXPECT_TRUE(Only(j.calls, "p.").empty());
}

TEST(Destroy, DestroyingAComponentKeepsTheObjectAndItsOtherComponents) {
  Game game;
  Journal j;
  GameObject& o = game.CreateObject("O");
  Recorder& a = AddRecorder(o, j, "a");
  AddRecorder(o, j, "b");
  game.Frame(kStep);
  game.Destroy(a);
  // The lookup skips "a" as soon as Destroy returns, although its callbacks run only in the next
  // frame.
  EXPECT_EQ(o.GetComponent<Recorder>()->label, "b") << "a destroyed component is not found";
  j.Clear();
  game.Frame(kStep);
  EXPECT_EQ(Only(j.calls, "a."), (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
  // The destroyed component leaves the object's list once the frame has carried out the
  // destruction.
  EXPECT_EQ(o.components().size(), 1u);

  // A component destroyed on its own and then with its object hears OnDestroy once.
  Recorder& b = *o.GetComponent<Recorder>();
  game.Destroy(b);
  game.Destroy(o);
  j.Clear();
  game.Frame(kStep);
  EXPECT_EQ(Only(j.calls, "b."), (std::vector<std::string>{"b.OnDisable", "b.OnDestroy"}));
}

// Destroys the next object of a chain from its own destroy callback.
class DestroysNext : public Component {
 public:
  Handle<GameObject> next;
  int* destroyed = nullptr;
  void OnDestroy() override {
    // Each call queues the next link while a flush is running, so a chain needs one pass per link.
    // The last link has an empty handle, which ends the chain.
    ++*destroyed;
    if (next) game().Destroy(*next);
  }
};

TEST(Destroy, AChainLongerThanThePassCapIsWarnedOfAndCarriedOutByTheNextFlush) {
  // One flush runs at most 16 passes, one link of the chain each; what is left waits for the
  // next frame's flush, and the log says how much was left.
  struct Case {
    int length;
    std::vector<int> destroyedAfterFrame;  // running count of OnDestroy calls
    std::vector<bool> warnedInFrame;
  };
  // With 16 passes per flush, 17 links give 16 destroyed and a warning, then 17 and none. 40 links
  // give 16, 32 and 40, with warnings in the first two frames only. A chain of exactly 16 fits in
  // one flush and must not warn.
  for (const Case& c : {Case{16, {16}, {false}}, Case{17, {16, 17}, {true, false}},
                        Case{40, {16, 32, 40}, {true, true, false}}}) {
    SCOPED_TRACE("chain of " + std::to_string(c.length));
    Game game;
    game.log().SetCapture(true);
    game.log().SetQuiet(true);
    int destroyed = 0;
    std::vector<GameObject*> chain;
    for (int i = 0; i < c.length; ++i) {
      GameObject& o = game.CreateObject("Link" + std::to_string(i));
      o.AddComponent<DestroysNext>().destroyed = &destroyed;
      if (!chain.empty()) chain.back()->GetComponent<DestroysNext>()->next = Handle<GameObject>(&o);
      chain.push_back(&o);
    }
    game.Frame(kStep);
    Handle<GameObject> last(chain.back());
    game.Destroy(*chain.front());
    for (size_t frame = 0; frame < c.destroyedAfterFrame.size(); ++frame) {
      // Captured lines are cleared each frame so that an earlier warning cannot satisfy the check
      // for this one.
      game.log().ClearLines();
      game.Frame(kStep);
      EXPECT_EQ(destroyed, c.destroyedAfterFrame[frame]) << "frame " << frame;
      // The message names one object however long the chain is, because a link is queued only when
      // the one before it is destroyed.
      EXPECT_EQ(game.log().Contains("1 objects and 0 components are still queued for destruction "
                                    "after 16 passes"),
                c.warnedInFrame[frame])
          << "frame " << frame;
      for (const LogLine& line : game.log().Lines())
        if (line.text.find("still queued") != std::string::npos)
          EXPECT_EQ(line.level, LogLevel::Warning);
    }
    EXPECT_FALSE(last);
    EXPECT_EQ(game.ObjectCount(), 0u) << "every link is released once the chain has run out";
  }
}

TEST(Handles, CompareByTargetAndCastSafely) {
  Game game;
  GameObject& o = game.CreateObject("O");
  Recorder& r = o.AddComponent<Recorder>();
  Handle<Component> base(&r);
  EXPECT_TRUE(base.As<Recorder>() == Handle<Recorder>(&r));
  // A cast to a type the target does not have yields an empty handle.
  EXPECT_FALSE(Handle<Component>(&r).As<GameObject>());
  Handle<Recorder> empty;
  game.Destroy(o);
  // No frame has run since Destroy: a component's handle empties as soon as its object is
  // destroyed, and handles of different types can be compared.
  EXPECT_TRUE(base == empty) << "a destroyed target equals an empty handle";
}

TEST(Hierarchy, FindFirstComponentsAndReparentKeepingWorldPose) {
  Game game;
  GameObject& root = game.CreateObject("Root");
  root.transform().SetPosition({10, 0, 0});
  GameObject& a = game.CreateObject("A", &root.transform());
  GameObject& a1 = game.CreateObject("A1", &a.transform());
  a1.AddComponent<Recorder>().label = "a1";
  GameObject& b = game.CreateObject("B", &root.transform());
  b.AddComponent<Recorder>().label = "b";
  EXPECT_EQ(root.transform().Find("A/A1"), &a1.transform());
  // The search goes depth first in child order: A1, a grandchild in the first branch, is found
  // before B, a direct child of the root.
  EXPECT_EQ(root.GetComponentInChildren<Recorder>()->label, "a1");
  a.SetActive(false);
  // With A inactive its whole branch is skipped and the search reaches B. Passing true includes
  // inactive objects and finds A1 again.
  EXPECT_EQ(root.GetComponentInChildren<Recorder>()->label, "b");
  EXPECT_EQ(root.GetComponentInChildren<Recorder>(true)->label, "a1");

  b.transform().SetLocalPosition({1, 2, 3});
  b.transform().SetParent(nullptr);
  // Detaching keeps the world pose by default: the root's x of 10 plus the local x of 1 gives 11.
  // Passing false below keeps the local numbers instead, so (11, 2, 3) becomes the position
  // relative to A1.
  EXPECT_EQ(b.transform().position(), Vec3(11, 2, 3));
  EXPECT_EQ(game.roots().back(), &b);
  b.transform().SetParent(&a1.transform(), false);
  EXPECT_EQ(b.transform().localPosition(), Vec3(11, 2, 3));
  EXPECT_FALSE(b.activeInHierarchy()) << "moved under an inactive branch";
  uint64_t before = b.transform().worldVersion();
  root.transform().SetPosition({0, 0, 0});
  EXPECT_GT(b.transform().worldVersion(), before) << "an ancestor's move changes the world version";
}

TEST(Hierarchy, ReparentingUnderOwnDescendantIsRefused) {
  Game game;
  game.log().SetCapture(true);
  game.log().SetQuiet(true);
  GameObject& a = game.CreateObject("A");
  GameObject& b = game.CreateObject("B", &a.transform());
  a.transform().SetParent(&b.transform());
  EXPECT_EQ(a.transform().parent(), nullptr);
  EXPECT_TRUE(game.log().Contains("own descendant"));
}

// A manager following the single-instance rule.
class Manager : public Component {
 public:
  void Awake() override {
    // RegisterInstance returns false when another live instance holds the slot, and it also
    // destroys the duplicate's object. Only the instance that got the slot goes on to be kept
    // across scene loads.
    if (!game().RegisterInstance(*this)) return;
    game().DontDestroyOnLoad(gameObject());
  }
};

TEST(SingleInstance, ADuplicateDestroysItsOwnObjectAndAnEmptiedSlotIsRetaken) {
  Game game;
  GameObject& first = game.CreateObject("First");
  Manager& m1 = first.AddComponent<Manager>();
  GameObject& second = game.CreateObject("Second");
  second.AddComponent<Manager>();
  EXPECT_EQ(game.Instance<Manager>(), &m1);
  EXPECT_FALSE(second.IsAlive());
  game.Frame(kStep);
  game.Destroy(first);
  // No frame runs between Destroy and this check, so the slot reads empty before the destruction
  // is carried out, and the third manager can take it.
  EXPECT_EQ(game.Instance<Manager>(), nullptr) << "a destroyed instance counts as empty";
  Manager& m3 = game.CreateObject("Third").AddComponent<Manager>();
  EXPECT_EQ(game.Instance<Manager>(), &m3);
}

TEST(SingleInstance, ClassWideStateBelongsToOneGame) {
  struct Flags {
    bool blockRebuild = false;
  };
  {
    // This game ends with its scope. The flag set here must not carry over, so the next game
    // starts from the default value of false.
    Game game;
    game.Statics<Flags>().blockRebuild = true;
    EXPECT_TRUE(game.Statics<Flags>().blockRebuild);
  }
  Game fresh;
  EXPECT_FALSE(fresh.Statics<Flags>().blockRebuild);
}

TEST(Time, ScaleStopsGameTimeButNotUnscaledTime) {
  Game game;
  game.SetFixedDeltaTime(0.02f);
  struct FixedCounter : Component {
    int n = 0;
    void FixedUpdate() override { ++n; }
  };
  FixedCounter& f = game.CreateObject("F").AddComponent<FixedCounter>();
  for (int i = 0; i < 60; ++i) game.Frame(kStep);
  EXPECT_NEAR(game.time().time, 1.0, 1e-5);
  // 60 frames of 1/60 s make one second, and 1 / 0.02 = 50 fixed steps. At scale 0 the next 60
  // frames add none, while unscaled time reaches 2 s and the frame count 120.
  EXPECT_EQ(f.n, 50) << "one second of 0.02 s fixed steps";
  game.SetTimeScale(0);
  for (int i = 0; i < 60; ++i) game.Frame(kStep);
  EXPECT_NEAR(game.time().time, 1.0, 1e-5);
  EXPECT_NEAR(game.time().unscaledTime, 2.0, 1e-9);
  EXPECT_EQ(f.n, 50);
  EXPECT_EQ(game.time().frameCount, 120);
}

// A system's step may be the first use of another system, which is added to the loop then (the
// analytics on a first button press during the UI's step): the loop goes on with the list as it
// has grown, and the new system takes its steps from then on.
TEST(GameLifecycle, ASystemAddedDuringTheFrameLoopJoinsItSafely) {
  struct Journal {
    std::vector<std::string> steps;
  };
  struct Late : GameSystem {
    Journal* journal = nullptr;
    void AfterUpdate(Game&) override { journal->steps.push_back("late update"); }
    void AfterLateUpdate(Game&) override { journal->steps.push_back("late late-update"); }
  };
  struct Early : GameSystem {
    Journal* journal = nullptr;
    void AfterUpdate(Game& game) override {
      journal->steps.push_back("early update");
      // Several at once, so the list must grow its storage while it is being walked.
      if (!game.GetSystem<Late>())
        for (int i = 0; i < 8; ++i) {
          auto late = std::make_unique<Late>();
          // The journal must be set before the move, which hands the system over and leaves this
          // pointer null.
          late->journal = journal;
          game.AddSystem(std::move(late));
        }
    }
  };
  Journal journal;
  Game game;
  auto early = std::make_unique<Early>();
  early->journal = &journal;
  game.AddSystem(std::move(early));
  game.Frame(1.0 / 60);
  ASSERT_GE(journal.steps.size(), 10u);
  EXPECT_EQ(journal.steps[0], "early update");
  EXPECT_EQ(journal.steps[1], "late update") << "the new systems step in the frame they were added";
  // Index 0 is the early step and 1 to 8 are the eight new systems' AfterUpdate steps, so index 9
  // is the first AfterLateUpdate of the same frame.
  EXPECT_EQ(journal.steps[9], "late late-update");
}

}  // namespace
}  // namespace isle

namespace isle {
namespace {

TEST(AppNotifications, PauseFocusLossAndQuitCommitWhatComponentsWrote) {
  struct Writer : Component {
    void OnApplicationPause(bool paused) override { game().prefs().SetInt("paused", paused); }
    void OnApplicationFocus(bool focused) override { game().prefs().SetInt("focused", focused); }
    void OnApplicationQuit() override { game().prefs().SetString("bye", "now"); }
  };
  Game game;
  game.CreateObject("W").AddComponent<Writer>();
  game.Frame(1.0 / 60);
  game.SendPause(false);
  // The component's own write on resume is what leaves the unsaved change.
  EXPECT_TRUE(game.prefs().HasUnsavedChanges()) << "resuming does not commit";
  game.SendPause(true);
  // The commit comes after the components' callbacks, so the value written during this pause is
  // saved with it; the same order is checked for focus loss and quit.
  EXPECT_FALSE(game.prefs().HasUnsavedChanges());
  EXPECT_EQ(game.prefs().GetInt("paused"), 1);
  game.SendFocus(false);
  EXPECT_FALSE(game.prefs().HasUnsavedChanges());
  game.SendQuit();
  EXPECT_FALSE(game.prefs().HasUnsavedChanges());
  EXPECT_EQ(game.prefs().GetString("bye"), "now");
}

}  // namespace
}  // namespace isle
