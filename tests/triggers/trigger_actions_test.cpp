/*
 * Checks what the trigger actions do to the level when they fire. A test builds an object carrying
 * one action, left idle, and either calls Execute or switches it on and steps frames, then looks
 * at the objects, the journal, the preferences or the log. ActionTest supplies the builders, and
 * the derived fixtures add ready-made units, spinners and movers. Objects of one test share a
 * game, so tests that loop over cases build fresh ones each time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "items/PlayerItemModule.h"
#include "platform/core/Transform.h"
#include "player/Player.h"
#include "resources/InventoryModule.h"
#include "rewards/ResourceGroundPack.h"
#include "trigger_fixture.h"
#include "triggers/actions/TriggerActions.h"
#include "triggers/TriggerMotions.h"
#include "units/UnitAIModule.h"
#include "characters/UnitAINPSModule.h"
#include "units/UnitBase.h"

namespace isle::trigger_test {
namespace {

using After = TriggerAfterExecute;
using enum ResourceType;
// Frames(S) is one second of play. The quarter-second timings divide it by 4, so it has to be a
// multiple of 4 for their frame counts to be exact.
constexpr int S = kFramesPerSecond;

class ActionTest : public TriggerTest {
 protected:
  /// A trigger of type T on its own object, idle until used (unless `setup` says otherwise).
  template <class T>
  T& Make(const std::function<void(T&)>& setup = {}, const std::function<void(GameObject&)>& more = {}) {
    T* t = nullptr;
    Build(std::string("Trigger"), [&](GameObject& o) {
      // Companions such as an inventory join the object before the trigger does, so they are in
      // place by the time setup runs.
      if (more) more(o);
      t = &o.AddComponent<T>();
      // Cleared before setup, which can therefore switch the trigger on again.
      t->activated = false;
      if (setup) setup(*t);
    });
    return *t;
  }
  // A bare player with the inventory and item modules, which are the parts these actions reach.
  Player& MakePlayer() {
    Player* p = nullptr;
    Build("Player", [&](GameObject& o) {
      p = &o.AddComponent<Player>();
      o.AddComponent<PlayerInventoryModule>();
      o.AddComponent<PlayerItemModule>();
    });
    return *p;
  }
  GameObject& Plain(const std::string& name) { return game.CreateObject(name); }
};

// ---- every action is a trigger ---------------------------------------------------------------

// Each registered action fires by the base's rules and then applies its after-execute setting.
TEST_F(ActionTest, EveryActionIsARegisteredTriggerThatAppliesItsAfterExecute) {
  // Types are looked up by name in the registry, so an action that was never registered fails here
  // too.
  for (const char* type : {"TriggerActivator", "TriggerAddResources", "TriggerCustomEvent", "TriggerGetScale",
                           "TriggerNPSCommand", "TriggerNavMeshRebuild", "TriggerObjectSwitcher",
                           "TriggerPlayerSetTool", "TriggerRotate", "TriggerTransformModify", "TriggerUnitCommand",
                           "ResourceGroundPack"}) {
    SCOPED_TRACE(type);
    const ComponentType* info = game.types().Find(type);
    ASSERT_NE(info, nullptr);
    GameObject& o = Build(type, [&](GameObject& g) {
      // Passes on the registered per-frame calls along with the component. The cast to a reference
      // throws if the type isn't a trigger, which gtest reports as a failure.
      auto& t = dynamic_cast<TriggerBase&>(g.AddComponent(info->create(), info->calls));
      t.activated = false;
      t.afterExecute = After::DeactivateObject;
    });
    // No targets are configured, so each action runs on its default fields and must still reach
    // its after-execute step; the object going inactive is the proof.
    o.GetComponent<TriggerBase>()->Execute();
    EXPECT_FALSE(o.activeSelf());
  }
  const ComponentType* marker = game.types().Find("TriggerInstantiateObjects");
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->calls, 0u) << "no per-frame behaviour";
}

// The chest keeps its own per-frame work (the respawn countdown) and still counts as a trigger.
TEST_F(ActionTest, AGroundPackFiresByItsTimer) {
  GameObject& chest = Build("Chest", [](GameObject& o) {
    o.AddComponent<InventoryModule>();
    auto& pack = o.AddComponent<ResourceGroundPack>();
    pack.timerDefault = 0.25f;
    pack.afterExecute = After::DeactivateObject;
  });
  // A timer of 0.25 s runs out on frame S / 4. Stopping one frame earlier shows that the chest
  // doesn't fire too soon.
  Frames(S / 4 - 1);
  EXPECT_TRUE(chest.activeSelf());
  Frames(1);
  EXPECT_FALSE(chest.activeSelf());
}

// ---- TriggerAddResources ---------------------------------------------------------------------

TEST_F(ActionTest, AddResourcesHandsOutItsInventoryOnEveryFiringUnlessCleared) {
  struct Case {
    bool clear;
    int oak, stone;
    size_t left;
  };
  // With 3 oak and 2 stone in stock, three firings hand out 9 and 6 when the stock is kept. When
  // it is cleared, the first firing gives 3 and 2, and the later two find nothing. The last number
  // is how many entries remain in the trigger's inventory.
  for (const Case& c : {Case{false, 9, 6, 2}, Case{true, 3, 2, 0}}) {
    SCOPED_TRACE(c.clear ? "cleared" : "kept");
    Player& player = MakePlayer();
    auto& t = Make<TriggerAddResources>(
        [&](TriggerAddResources& a) {
          a.clearInventoryAfterUse = c.clear;
          a.activated = true;
          a.timerDefault = 0.25f;
          // Restart arms the timer again after each firing; without it there would be one
          // hand-out, not three.
          a.afterExecute = After::Restart;
        },
        [](GameObject& o) { o.AddComponent<InventoryModule>().AddAmount(std::vector<ResourceBase>{{Oak, 3}, {Stone, 2}}); });
    Frames(S * 3 / 4);  // three firings
    EXPECT_EQ(player.inventoryModule->GetAmount(Oak), c.oak);
    EXPECT_EQ(player.inventoryModule->GetAmount(Stone), c.stone);
    EXPECT_EQ(t.GetComponent<InventoryModule>()->Resources().size(), c.left);
    // The next case makes another player in the same game. The old player and trigger are
    // destroyed and a frame is run, so that neither takes part in it.
    game.Destroy(player.gameObject());
    game.Destroy(t.gameObject());
    Frames(1);
  }
}

TEST_F(ActionTest, AddResourcesWithoutAPlayerSaysSo) {
  auto& t = Make<TriggerAddResources>({}, [](GameObject& o) { o.AddComponent<InventoryModule>(); });
  t.Execute();
  EXPECT_EQ(LogCount("Trigger : the player has no inventory."), 1);
}

// ---- TriggerCustomEvent ----------------------------------------------------------------------

TEST_F(ActionTest, CustomEventRaisesItsConfiguredCalls) {
  RecordingTrigger* target = nullptr;
  GameObject& holder = Build("Holder", [&](GameObject& o) {
    target = &Recorder(o, "target", false, 0);
    // No configured call names this one; it gets into the journal because UseHolder runs the
    // triggers on the whole holder.
    Recorder(o, "other", false, 0);
  });
  auto& t = Make<TriggerCustomEvent>([&](TriggerCustomEvent& e) {
    // One call that works, one without a target and one naming an unknown method. The two bad ones
    // are each logged and skipped, and the listener added in code still runs once.
    e.CustomFunctions.calls = {{target, "UseHolder", "Execute"},
                               {nullptr, "Execute", ""},
                               {holder.GetComponent<RecordingTrigger>(), "Fly", ""}};
  });
  int code = 0;
  t.CustomFunctions.AddListener([&] { ++code; });
  t.Execute();
  EXPECT_EQ(journal, (std::vector<std::string>{"target", "other"}));
  EXPECT_EQ(code, 1);
  EXPECT_EQ(LogCount("Trigger : level event call *Execute* has no target."), 1);
  EXPECT_EQ(LogCount("Trigger : Holder has no level method *Fly*."), 1);
}

// ---- TriggerGetScale -------------------------------------------------------------------------

TEST_F(ActionTest, GetScaleCopiesTheSourcesLocalScale) {
  GameObject& source = Plain("Source");
  // Three different factors, so mixed-up axes would show.
  source.transform().SetLocalScale({2, 3, 4});
  auto& t = Make<TriggerGetScale>([&](TriggerGetScale& g) { g.sourceTransform = &source; });
  t.Execute();
  EXPECT_EQ(t.transform().localScale(), (Vec3{2, 3, 4}));
}

// ---- TriggerNPSCommand -----------------------------------------------------------------------

TEST_F(ActionTest, NPSCommandPutsEveryCharacterIntoTheTargetState) {
  struct Case {
    UnitAINPSState state;
    bool zoneOn;
  };
  // Of these states, Sleep is the one that switches the wake zone on; the other three switch it
  // off.
  for (const Case& c : {Case{UnitAINPSState::Inactive, false}, Case{UnitAINPSState::Sleep, true},
                        Case{UnitAINPSState::Idle, false}, Case{UnitAINPSState::Return, false}}) {
    SCOPED_TRACE(std::string(EnumName(c.state)));
    std::vector<Handle<UnitAINPSModule>> masters;
    std::vector<GameObject*> zones;
    for (int i = 0; i < 2; ++i) {
      GameObject& zone = Plain("WakeZone");
      // The zone starts in the opposite of the expected state, so the final check can't pass by
      // itself.
      zone.SetActive(!c.zoneOn);
      zones.push_back(&zone);
      Build("Master" + std::to_string(i), [&](GameObject& o) {
        auto& m = o.AddComponent<UnitAINPSModule>();
        // The name is also the preference key read below, and preferences last through the whole
        // test. Adding the state keeps one case from reading what another wrote.
        m.NPSName = "Master" + std::to_string(i) + std::string(EnumName(c.state));
        m.triggerZone = &zone;
        m.targetPosition = &Plain("Workplace");
        // Starts in a state other than the target: Sleep, or Idle when Sleep is the command.
        m.aiState = c.state == UnitAINPSState::Sleep ? UnitAINPSState::Idle : UnitAINPSState::Sleep;
        masters.emplace_back(&m);
      });
    }
    auto& t = Make<TriggerNPSCommand>([&](TriggerNPSCommand& n) {
      n.npsUnits = masters;
      n.targetState = c.state;
    });
    t.Execute();
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(masters[i]->aiState, c.state);
      EXPECT_EQ(zones[i]->activeSelf(), c.zoneOn);
      EXPECT_EQ(game.prefs().GetInt(masters[i]->NPSName), c.state == UnitAINPSState::Return ? 1 : 0)
          << "found only once he returns";
    }
  }
}

// ---- TriggerObjectSwitcher -------------------------------------------------------------------

TEST_F(ActionTest, ObjectSwitcherSwitchesItsListsAndDropsRemovedEntries) {
  GameObject& a = Plain("A");
  GameObject& gone = Plain("Gone");
  GameObject& c = Plain("C");
  GameObject& d = Plain("D");
  a.SetActive(false);
  c.SetActive(false);
  auto& t = Make<TriggerObjectSwitcher>([&](TriggerObjectSwitcher& s) {
    s.activateObjects = {&a, &gone, &c};
    // The null entry and the object destroyed below both sit at position 1 of their list, which is
    // why the same message is expected twice.
    s.deactivateObjects = {&d, nullptr};
  });
  // Destroyed after the trigger was set up, so its handle goes stale while it is still in the
  // list.
  game.Destroy(gone);
  t.Execute();
  EXPECT_TRUE(a.activeSelf());
  EXPECT_TRUE(c.activeSelf());
  EXPECT_FALSE(d.activeSelf());
  EXPECT_EQ(t.activateObjects, (std::vector<Handle<GameObject>>{&a, &c}));
  EXPECT_EQ(t.deactivateObjects, (std::vector<Handle<GameObject>>{&d}));
  EXPECT_EQ(LogCount("Trigger - Trigger : item 1 is null."), 2) << "once per list";
  // The first run removed the dead entries from both lists, so a second run has nothing left to
  // report.
  t.Execute();
  EXPECT_EQ(LogCount("Trigger - Trigger : item 1 is null."), 2) << "removed entries are not reported again";
}

// ---- TriggerPlayerSetTool --------------------------------------------------------------------

TEST_F(ActionTest, PlayerSetToolEquipsACopyThroughThePlayersItemModule) {
  Player& player = MakePlayer();
  // Lets the player's start of play pass before the counter is attached, so that one change means
  // the trigger's own.
  Frames(1);
  int changes = 0;
  player.ItemModule()->OnItemChange += [&] { ++changes; };
  auto& t = Make<TriggerPlayerSetTool>([](TriggerPlayerSetTool& s) {
    s.templateTool.itemName = "Golden Axe";
    s.templateTool.itemType = PlayerItemType::TreeTool;
  });
  t.Execute();
  PlayerItemData* axe = player.ItemModule()->TreeTool();
  ASSERT_NE(axe, nullptr);
  EXPECT_EQ(axe->Name(), "Golden Axe");
  EXPECT_NE(axe, &t.templateTool) << "a private copy";
  EXPECT_EQ(changes, 1);
}

// ---- TriggerUnitCommand ----------------------------------------------------------------------

class UnitCommandTest : public ActionTest {
 protected:
  // Writes the starting state straight into the field, with no command involved.
  UnitAIModule& Unit(const std::string& name, UnitAIState state = UnitAIState::Sleep) {
    UnitAIModule* u = nullptr;
    Build(name, [&](GameObject& o) {
      u = &o.AddComponent<UnitAIModule>();
      u->aiState = state;
    });
    return *u;
  }
};

TEST_F(UnitCommandTest, PatrolMakesEveryUnitWalkTheTriggersOwnRoute) {
  std::vector<Handle<UnitAIModule>> units{&Unit("A"), &Unit("B"), &Unit("C")};
  GameObject& p1 = Plain("P1");
  GameObject& p2 = Plain("P2");
  auto& t = Make<TriggerUnitCommand>([&](TriggerUnitCommand& c) {
    c.units = units;
    c.commandType = UnitAIState::Patrol;
    c.targets->assign({&p1, &p2});
  });
  t.Execute();
  for (auto& u : units) {
    EXPECT_EQ(u->aiState, UnitAIState::Patrol);
    EXPECT_EQ(u->patrolPoints.get(), t.targets.get()) << "the route is shared, not copied";
  }
  // Added after the trigger fired, yet all three units see a route of 3 points. Changing the
  // trigger's targets later therefore changes the route of units already on patrol.
  t.targets->push_back(&Plain("P3"));
  for (auto& u : units) EXPECT_EQ(u->patrolPoints->size(), 3u);
}

TEST_F(UnitCommandTest, EachCommandEntersItsState) {
  struct Case {
    UnitAIState command;
    bool withTarget;
    UnitAIState expected;
  };
  using enum UnitAIState;
  // Units start in Walk, so an expected Walk means the command left the unit alone. That holds for
  // Follow and Chase without a target, and for Run, Death and Respawn even with one.
  const Case cases[] = {
      {Inactive, false, Inactive}, {Sleep, false, Sleep},    {Idle, false, Idle},     {Return, false, Return},
      {Attack, false, Attack},     {Follow, true, Follow},   {Follow, false, Walk},   {Chase, true, Chase},
      {Chase, false, Walk},        {Walk, true, Walk},       {Run, true, Walk},       {Death, true, Walk},
      {Respawn, true, Walk},
      // A route of one point leaves the unit idle.
      {Patrol, true, Idle},
  };
  // Carries a UnitBase because Chase stores that component as its target, while Follow stores the
  // object itself.
  GameObject& target = Build("Target", [](GameObject& o) { o.AddComponent<UnitBase>(); });
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EnumName(c.command)) + (c.withTarget ? " with a target" : " without targets"));
    UnitAIModule& unit = Unit("Unit", Walk);  // a state no command here enters
    auto& t = Make<TriggerUnitCommand>([&](TriggerUnitCommand& u) {
      u.units = {&unit};
      u.commandType = c.command;
      if (c.withTarget) u.targets->push_back(&target);
    });
    t.Execute();
    EXPECT_EQ(unit.aiState, c.expected);
    if (c.expected == Follow) EXPECT_EQ(unit.followTarget.get(), &target);
    if (c.expected == Chase) EXPECT_EQ(unit.currentTarget.get(), target.GetComponent<UnitBase>());
  }
}

// ---- TriggerRotate ---------------------------------------------------------------------------

class RotateTest : public ActionTest {
 protected:
  // Speeds up by 90 degrees per second each second, so with direction 1 the limit of 180 is
  // reached just as the 2 s run out. The size of the direction scales that rate, and its sign
  // gives the sense of the turn.
  TriggerRotate& Spinner(GameObject& object, float direction) {
    return Make<TriggerRotate>([&](TriggerRotate& r) {
      r.activated = true;  // fires at the start of play
      r.modifiedObjects = {&object};
      r.rotationAcceleration = 90;
      r.rotationDirection = direction;
      r.rotationSpeedMax = 180;
      r.rotationTimeDefault = 2;
    });
  }
  /// Heading in (-180, 180].
  static float Heading(const GameObject& o) {
    // An angle of 350 becomes -10, so a turn the other way can be compared with a negative number.
    float y = o.transform().eulerAngles().y;
    return y > 180 ? y - 360 : y;
  }
};

TEST_F(RotateTest, SpinsUpForItsTimeThenCoastsToAStop) {
  GameObject& bridge = Plain("Bridge");
  // The tilt of 10 degrees is there to show that turning the heading leaves the other axes alone.
  bridge.transform().SetEulerAngles({10, 0, 0});
  auto& r = Spinner(bridge, 1);
  Frames(2 * S);
  EXPECT_FLOAT_EQ(r.rotationSpeed, 180) << "the maximum after 2 s";
  // One second of coasting takes 180 down to 90. The tolerance leaves room for the frame in which
  // spinning up changes to coasting.
  Frames(S);
  EXPECT_NEAR(r.rotationSpeed, 90, 1.5f) << "falling by 90 per second";
  // One more second would bring the speed to 0; the spare second shows that it stays there and
  // doesn't swing below.
  Frames(2 * S);
  EXPECT_EQ(r.rotationSpeed, 0);
  const float stopped = Heading(bridge);
  Frames(10);
  EXPECT_EQ(Heading(bridge), stopped);
  EXPECT_NEAR(bridge.transform().eulerAngles().x, 10, 1e-3f) << "only the heading turns";
}

TEST_F(RotateTest, TheDirectionDecidesTheSense) {
  struct Case {
    float direction;
    float sign;
  };
  for (const Case& c : {Case{1, 1}, Case{-1, -1}}) {
    SCOPED_TRACE(c.direction);
    GameObject& bridge = Plain("Bridge");
    auto& r = Spinner(bridge, c.direction);
    Frames(S / 2);
    // n frames of spin-up turn by a·dt²·n(n+1)/2.
    const float n = S / 2.0f, dt = 1.0f / S;
    // The speed is raised before the turn within a frame, so frame k turns by 90·dt·k·dt and the
    // sum has n + 1, not n. Half a second gives 11.25 degrees plus 22.5 / S for that extra half
    // frame.
    EXPECT_NEAR(Heading(bridge), c.sign * 90 * dt * dt * n * (n + 1) / 2, 1e-2f);
    EXPECT_FLOAT_EQ(r.rotationSpeed, c.sign * 45);
    // Another 1.5 s of spinning up and 2 s of coasting make 3.5 s, so 4 s is enough to come to
    // rest.
    Frames(4 * S);
    EXPECT_EQ(r.rotationSpeed, 0) << "coasts to a stop from either side";
  }
}

TEST_F(RotateTest, CoastingSlowsByTheDirectionsSize) {
  GameObject& bridge = Plain("Bridge");
  auto& r = Spinner(bridge, 2);
  // At direction 2 the rate is 180 per second, so the limit is reached after 1 s and has to hold
  // for the other.
  Frames(2 * S);
  EXPECT_FLOAT_EQ(r.rotationSpeed, 180) << "twice the rate reaches the maximum sooner";
  // Half a second at 180 per second takes 90 off the 180; at the plain rate it would be 135.
  Frames(S / 2);
  EXPECT_NEAR(r.rotationSpeed, 90, 3) << "and coasts down at twice the rate";
}

// ---- TriggerTransformModify ------------------------------------------------------------------

class TransformModifyTest : public ActionTest {
 protected:
  // Starts moving by itself at the start of play. The process time stays at the component's
  // default unless the extra setup changes it, and the tests that leave it alone count on one
  // second.
  TriggerTransformModify& Mover(GameObject& object, bool smooth, const std::function<void(TriggerTransformModify&)>& more = {}) {
    return Make<TriggerTransformModify>([&](TriggerTransformModify& m) {
      m.activated = true;
      m.modifiedObjects = {&object};
      m.smoothFunction = smooth;
      if (more) more(m);
    });
  }
};

TEST_F(TransformModifyTest, RisesByThePositionOverTheProcessTime) {
  struct Case {
    bool smooth;
    float expected, tolerance;
  };
  // The smoothed move covers 4/3 of the configured 5, about 6.67, so switching a mover to smooth
  // also changes where it ends.
  for (const Case& c : {Case{false, 5, 1e-4f}, Case{true, 5 * 4 / 3.0f, 0.01f}}) {
    SCOPED_TRACE(c.smooth ? "smoothed" : "even");
    GameObject& o = Plain("Lift");
    auto& m = Mover(o, c.smooth, [](TriggerTransformModify& t) { t.position = {0, 5, 0}; });
    Frames(S / 2);
    EXPECT_TRUE(m.inProcess);
    // Half the time gives half the way, 2.5, in the even case alone; the smoothed move isn't
    // linear.
    if (!c.smooth) EXPECT_NEAR(o.transform().position().y, 2.5f, 1e-4f);
    Frames(S / 2);
    EXPECT_FALSE(m.inProcess);
    EXPECT_NEAR(o.transform().position().y, c.expected, c.tolerance);
    Frames(10);
    EXPECT_NEAR(o.transform().position().y, c.expected, c.tolerance) << "stops when done";
  }
}

TEST_F(TransformModifyTest, WithoutProcessTimeTheWholeChangeComesAtOnce) {
  GameObject& o = Plain("Lift");
  // Smoothing is on, yet the expected rise is 5 and not 6.67: with no process time the change is
  // applied whole, without the smoothing factor.
  auto& m = Mover(o, true, [](TriggerTransformModify& t) {
    t.position = {0, 5, 0};
    t.processTimeDefault = 0;
  });
  Frames(3);
  EXPECT_FALSE(m.inProcess);
  EXPECT_NEAR(o.transform().position().y, 5, 1e-5f);
}

TEST_F(TransformModifyTest, MovesInOwnAxesTurnsAndScales) {
  GameObject& o = Plain("Gate");
  o.transform().SetEulerAngles({0, 90, 0});
  Mover(o, false, [](TriggerTransformModify& t) {
    // Direction follows the object's own axes as they turn, unlike a move along fixed world axes,
    // which would end at x 0, z 2.
    t.direction = {0, 0, 2};  // forward of an object facing +x
    t.rotation = {0, 45, 0};
    t.scale = {1, 1, 1};
  });
  Frames(S);
  // The heading turns from 90 to 135 degrees while the object moves forward, so the path
  // bends from +x toward -z: 2·∫sin and 2·∫cos of the heading over the second.
  Vec3 p = o.transform().position();
  // The heading turns π/4 in the second. The sine averages sin 45° / (π/4) = 0.9003 and the cosine
  // (sin 135° - 1) / (π/4) = -0.3729, each times the speed of 2. Frames move in straight steps,
  // hence the wider tolerance.
  EXPECT_NEAR(p.x, 2 * 0.9003f, 0.03f);
  EXPECT_NEAR(p.z, 2 * -0.3729f, 0.03f);
  EXPECT_NEAR(o.transform().eulerAngles().y, 135, 1e-2f);
  // Scale is added to the current one, 1 + 1 = 2; multiplying by the configured 1 would have left
  // the size unchanged.
  EXPECT_NEAR(o.transform().localScale().x, 2, 1e-4f);
  EXPECT_NEAR(o.transform().localScale().z, 2, 1e-4f);
}

}  // namespace
}  // namespace isle::trigger_test
