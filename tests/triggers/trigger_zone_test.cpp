/*
 * Checks two kinds of trigger zone built from the same object layout. TriggerZoneNew is tested
 * with moving bodies: the physics step of a frame decides who is inside, and the zone raises its
 * enter, stay and exit lists from that. TriggerZone is mostly driven by direct calls to its enter
 * and exit methods, which use lists of holders. Frames must be played after a body is moved or
 * destroyed before the zone reacts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/Collider.h"
#include "trigger_fixture.h"
#include "triggers/TriggerZone.h"
#include "triggers/TriggerZoneNew.h"

namespace isle::trigger_test {
namespace {

// A zone laid out as in the level: the root with the zone component and its rigid body, the
// core with "Model" and "Trigger" (a 4 m box volume at the root's position).
class ZoneTest : public TriggerTest {
 protected:
  // Builds the layout while the root is switched off and adds the zone component last, so the core
  // and its children already exist when its creation step looks for them. The optional setup runs
  // before that step too.
  template <class Zone>
  Zone& MakeZone(const std::function<void(Zone&)>& setup = {}) {
    Zone* zone = nullptr;
    Build("Zone", [&](GameObject& root) {
      root.AddComponent<Rigidbody>();
      GameObject& core = game.CreateObject("TriggerZoneCore", &root.transform());
      game.CreateObject("Model", &core.transform());
      GameObject& trigger = game.CreateObject("Trigger", &core.transform());
      trigger.SetTag("TriggerZone");
      auto& box = trigger.AddComponent<BoxCollider>();
      // Centred on the root, the box reaches from -2 to 2 on each axis.
      box.SetSize({4, 4, 4});
      box.SetTrigger(true);
      zone = &root.AddComponent<Zone>();
      if (setup) setup(*zone);
    });
    return *zone;
  }
  /// A body of that tag 20 m away (with or without a rigid body of its own).
  GameObject& Body(const std::string& tag, bool rigidbody = true) {
    return Build(tag, [&](GameObject& o) {
      o.SetTag(tag);
      // Far outside the box, so a test decides itself when the body enters, by moving it.
      o.transform().SetPosition({20, 0, 0});
      if (rigidbody) o.AddComponent<Rigidbody>();
      o.AddComponent<SphereCollider>().SetRadius(0.5f);
    });
  }
};

// ---- TriggerZoneNew ------------------------------------------------------------------------

class ZoneNewTest : public ZoneTest {
 protected:
  // Listeners count the raised events, and one frame is played so that the zone is past its start
  // of play before a test brings in a body.
  void SetUp() override {
    zone = &MakeZone<TriggerZoneNew>([](TriggerZoneNew& z) { z.TagFilterArray = {"Player"}; });
    zone->OnEnter.AddListener([this] { ++enters; });
    zone->OnStay.AddListener([this] { ++stays; });
    zone->OnExit.AddListener([this] { ++exits; });
    Frames(1);
  }
  TriggerZoneNew* zone = nullptr;
  int enters = 0, stays = 0, exits = 0;
};

TEST_F(ZoneNewTest, FindsItsPartsOnCreation) {
  ASSERT_TRUE(zone->triggerZoneCoreObject);
  EXPECT_EQ(zone->modelObject->name(), "Model");
  EXPECT_EQ(zone->triggerObject->name(), "Trigger");
  ASSERT_TRUE(zone->trigger);
  // The collider the zone found must be the one on the "Trigger" child.
  EXPECT_EQ(&zone->trigger->gameObject(), zone->triggerObject.get());
}

TEST_F(ZoneNewTest, ThePlayerEnteringRaisesEnterOnceThenStaysUntilItLeaves) {
  GameObject& player = Body("Player");
  Frames(1);
  EXPECT_FALSE(zone->IsActive()) << "nobody inside";
  // With its radius of 0.5 the sphere spans 0 to 1 on the x axis, fully inside the box.
  player.transform().SetPosition({0.5f, 0, 0});
  Frames(1);
  EXPECT_EQ(enters, 1);
  // The frame of entry raises a stay as well as the enter, so five more frames bring the count to
  // 6.
  EXPECT_EQ(stays, 1);
  EXPECT_TRUE(zone->IsActive());
  ASSERT_EQ(zone->collidersInside.size(), 1u);
  Frames(5);
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(stays, 6);
  player.transform().SetPosition({20, 0, 0});
  Frames(1);
  EXPECT_EQ(exits, 1);
  EXPECT_TRUE(zone->collidersInside.empty());
  EXPECT_FALSE(zone->IsActive());
  Frames(3);
  EXPECT_EQ(exits, 1);
  // Still 6: neither the frame of leaving nor those after it raise a stay.
  EXPECT_EQ(stays, 6);
}

TEST_F(ZoneNewTest, ABodyDestroyedInsideLeavesAtTheNextFrame) {
  GameObject& player = Body("Player");
  player.transform().SetPosition({0, 0, 0});
  Frames(2);
  ASSERT_EQ(enters, 1);
  ASSERT_TRUE(zone->IsActive());
  game.Destroy(player);
  Frames(1);
  // The exit must be raised even though the body is gone and never moved out of the volume.
  EXPECT_EQ(exits, 1);
  EXPECT_FALSE(zone->IsActive());
  EXPECT_TRUE(zone->collidersInside.empty());
}

// A body counts when its tag is in the filter and it has a rigid body of its own. The zone's own
// rigid body does not make up for a missing one.
TEST_F(ZoneNewTest, OnlyBodiesOfAFilteredTagCount) {
  struct Case {
    std::string tag;
    bool rigidbody;
    int enters;
  };
  for (const Case& c : {Case{"Player", true, 1}, Case{"Unit", true, 0}, Case{"Player", false, 0}}) {
    SCOPED_TRACE(c.tag + (c.rigidbody ? " with" : " without") + " a rigid body");
    // The counter belongs to the fixture and would otherwise carry over from the case before.
    enters = 0;
    GameObject& body = Body(c.tag, c.rigidbody);
    body.transform().SetPosition({0, 0, 0});
    Frames(2);
    EXPECT_EQ(enters, c.enters);
    EXPECT_EQ(zone->IsActive(), c.enters > 0);
    // Empties the zone before the next case, since a body left inside would keep IsActive true.
    game.Destroy(body);
    Frames(2);
  }
}

TEST_F(ZoneTest, AZoneWithAnEmptyFilterAcceptsNothing) {
  auto& zone = MakeZone<TriggerZoneNew>();
  GameObject& player = Body("Player");
  // An empty filter means no tag is accepted, not that all are. The check is called directly, so
  // no frame is needed.
  EXPECT_FALSE(zone.CheckCollider(*player.GetComponent<Collider>()));
}

TEST_F(ZoneTest, ConfiguredCallsOfTheListsReachTriggers) {
  RecordingTrigger* onEnter = nullptr;
  RecordingTrigger* onExit = nullptr;
  // The recorders are built first because the zone's call lists below store pointers to them.
  Build("Holder", [&](GameObject& o) {
    onEnter = &Recorder(o, "enter", false, 0);
    onExit = &Recorder(o, "exit", false, 0);
  });
  auto& zone = MakeZone<TriggerZoneNew>([&](TriggerZoneNew& z) {
    z.TagFilterArray = {"Player"};
    // The entry holds target, method and argument, like the calls written in level data.
    z.OnEnter.calls.push_back({onEnter, "Execute", ""});
    z.OnExit.calls.push_back({onExit, "Execute", ""});
  });
  GameObject& player = Body("Player");
  player.transform().SetPosition({0, 0, 0});
  Frames(2);
  // Two frames were played with the player inside, yet the enter call went out once.
  EXPECT_EQ(journal, (std::vector<std::string>{"enter"}));
  game.Destroy(player);
  Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"enter", "exit"}));
  EXPECT_FALSE(zone.IsActive());
}

// ---- TriggerZone -----------------------------------------------------------------------------

TEST_F(ZoneTest, EnteringTwiceActivatesTheEnterHoldersTwice) {
  RecordingTrigger* entered = nullptr;
  RecordingTrigger* enterOff = nullptr;
  RecordingTrigger* exited = nullptr;
  GameObject& enterHolder = Build("EnterHolder", [&](GameObject& o) { entered = &Recorder(o, "enter", false, 0); });
  GameObject& offHolder = Build("OffHolder", [&](GameObject& o) { enterOff = &Recorder(o, "off", true, 5); });
  GameObject& exitHolder = Build("ExitHolder", [&](GameObject& o) { exited = &Recorder(o, "exit", false, 0); });
  auto& zone = MakeZone<TriggerZone>([&](TriggerZone& z) {
    z.onEnterActivateTriggers = {&enterHolder};
    z.onEnterDeactivateTriggers = {&offHolder};
    z.onExitActivateTriggers = {&exitHolder};
  });
  // The "off" trigger counts down from 5 to 4 in these 64 frames, so the later value of 5 shows
  // that it was rewound and not just stopped.
  Frames(kFramesPerSecond);
  // The lists are used without looking at a collider, so null will do. The enter trigger has no
  // delay and therefore fires inside each call.
  zone.ExecuteOnEnter(nullptr);
  zone.ExecuteOnEnter(nullptr);
  EXPECT_EQ(entered->fired, 2) << "no bookkeeping of who is inside";
  EXPECT_FALSE(enterOff->activated);
  EXPECT_FLOAT_EQ(enterOff->timerCurrent, 5);
  EXPECT_EQ(exited->fired, 0);
  zone.ExecuteOnExit(nullptr);
  EXPECT_EQ(exited->fired, 1);
  EXPECT_EQ(entered->fired, 2);
}

TEST_F(ZoneTest, DeactivatingAZoneHidesItsModelAndVolume) {
  auto& zone = MakeZone<TriggerZone>();
  ASSERT_TRUE(zone.modelObject && zone.triggerObject);
  // This zone is active with nobody inside: here the state is switched by Activate and Deactivate,
  // whereas TriggerZoneNew reports whether a body is in it.
  EXPECT_TRUE(zone.IsActive());
  zone.Deactivate();
  EXPECT_FALSE(zone.IsActive());
  EXPECT_FALSE(zone.modelObject->activeSelf());
  EXPECT_FALSE(zone.triggerObject->activeSelf());
  zone.Activate();
  EXPECT_TRUE(zone.IsActive());
  EXPECT_TRUE(zone.modelObject->activeSelf());
  EXPECT_TRUE(zone.triggerObject->activeSelf());
}

TEST_F(ZoneTest, AZoneWithoutItsCoreSaysSo) {
  // Build switches the object on, which runs the creation step, so the message is logged without a
  // frame being played. It begins with the object's name.
  Build("Bare", [](GameObject& o) { o.AddComponent<TriggerZone>(); });
  EXPECT_EQ(LogCount("Bare has no TriggerZoneCore."), 1);
}

}  // namespace
}  // namespace isle::trigger_test
