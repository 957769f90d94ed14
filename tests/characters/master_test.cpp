// A master on a small flat level: woken, he runs to his workplace (reached on the ground plane
// even when its marker floats above), fires his arrival triggers once, reports himself found
// once per device, and comes back from the level record asleep, running or at work.
#include <gtest/gtest.h>

#include <cmath>

#include "../units/unit_ai_fixture.h"
#include "characters/GameUINPSSmile.h"
#include "characters/UnitAINPSModule.h"
#include "frame/base/GameEvents.h"
#include "triggers/TriggerBase.h"
#include "units/UnitAnimationModule.h"

namespace isle {
namespace {

using unit_test::UnitWorld;

/// Counts its firings.
class CountingTrigger : public TriggerBase {
 public:
  int fired = 0;
  std::function<void()> onFire;

 protected:
  // The count goes up before the callback, so onFire already sees its own firing counted.
  void ExecuteAction() override {
    ++fired;
    if (onFire) onFire();
  }
};

/// Hears MasterFound where the quest line would.
class FoundListener : public Component {
 public:
  std::vector<std::string> names;
  // Keeps a string of its own, so the names can be read after the event has passed.
  void OnMasterFound(const MasterFound& e) { names.emplace_back(e.masterName); }
};

// Adds masters to the flat unit world and a listener that stands in for the quest line.
class Masters : public UnitWorld {
 protected:
  FoundListener* found = nullptr;

  Masters() {
    found = &game.CreateObject("Quests").AddComponent<FoundListener>();
    // Subscribed before a test makes its first master, so no report is missed.
    GameEvents::Of(game).Subscribe<&FoundListener::OnMasterFound>(GameEventRank::Quests, *found);
  }

  struct Master {
    UnitAINPSModule* nps;
    GameObject* zone;
    GameObject* workplace;
    CountingTrigger* trigger;
    GameUINPSSmile* smile;
  };

  /// A master asleep at `at` with his wake zone, smile bubble, workplace marker at `work` (none
  /// when `withWorkplace` is false) and a counting trigger on his arrival holder.
  Master MakeMaster(Vec3 at, Vec3 work, bool withWorkplace = true, std::string name = "Master Woodcutter") {
    Master m{};
    GameObject& place = Point(work, "Workplace");
    // The marker is turned by 90 degrees so that taking over its facing differs from keeping the
    // unturned one he starts with.
    place.transform().SetRotation(Quat::Euler({0, 90, 0}));
    m.workplace = &place;
    GameObject& holder = game.CreateObject("On Arrival");
    m.trigger = &holder.AddComponent<CountingTrigger>();
    m.trigger->activated = false;

    GameObject& o = game.CreateObject(name);
    // He stays switched off while his parts are added and linked, and is switched on only when the
    // module has its zone, smile and workplace.
    o.SetActive(false);
    o.SetTag("NPS");
    o.transform().SetPosition(at);
    UnitBase& u = o.AddComponent<UnitBase>();
    u.unitStatsDefault.health = 100;
    u.unitStatsDefault.movementSpeed = 4;
    u.nonCombat = true;
    o.AddComponent<Rigidbody>();
    o.AddComponent<PathAgent>();
    o.AddComponent<UnitMovementModule>();
    o.AddComponent<UnitAnimationModule>();
    GameObject& core = game.CreateObject("UnitCore", &o.transform());
    core.AddComponent<UnitCore>();
    GameObject& model = game.CreateObject("Model", &core.transform());
    model.AddComponent<Animator>().SetController(unit_test::UnitController());
    m.zone = &game.CreateObject("WakeZone", &o.transform());
    GameObject& bubble = game.CreateObject("Smile", &o.transform());
    m.smile = &bubble.AddComponent<GameUINPSSmile>();
    UnitAINPSModule& nps = o.AddComponent<UnitAINPSModule>();
    nps.NPSName = name;
    nps.triggerZone = m.zone;
    nps.npsSmile = m.smile;
    nps.triggersAfterReturn = &holder;
    if (withWorkplace) nps.targetPosition = &place;
    o.SetActive(true);
    m.nps = &nps;
    // Two frames let his parts start before he is put to sleep. Sleep then turns on the zone and
    // the smile.
    Frames(2);
    m.nps->Sleep();
    return m;
  }
};

TEST_F(Masters, AWokenMasterRunsToAWorkplaceAboveTheGroundAndFiresHisTriggersOnce) {
  // The marker floats 2.5 above the ground, and the way on the ground plane is sqrt(64 + 9), about
  // 8.5. At speed 4 that is a little over two seconds of running.
  Master m = MakeMaster({0, 0, 0}, {8, 2.5f, 3});
  EXPECT_TRUE(m.zone->activeSelf());
  EXPECT_TRUE(m.smile->gameObject().activeSelf());
  Quat rotationThen{};
  // The rotation is taken at the moment of firing, so the check below shows that he already faces
  // the right way when his triggers run, and not just some time later.
  m.trigger->onFire = [&] { rotationThen = m.nps->transform().rotation(); };
  m.nps->Return();
  EXPECT_EQ(m.nps->aiState, UnitAINPSState::Return);
  EXPECT_FALSE(m.zone->activeSelf()) << "the wake zone is off once he is up";
  EXPECT_FALSE(m.smile->gameObject().activeSelf());
  EXPECT_EQ(m.nps->animationModule->currentAnimation, UnitAnimationType::Run);

  ASSERT_TRUE(Until([&] { return m.nps->aiState == UnitAINPSState::Idle; }, 10)) << "he arrives";
  EXPECT_LT(Ground(At(*m.nps), At(*m.workplace)), 0.15f);
  // Without this check, a master lifted up to his marker would also pass the distance test above,
  // which looks at the ground plane only.
  EXPECT_GT(std::abs(At(*m.nps).y - At(*m.workplace).y), 1.0f) << "the marker floats; he stands on the ground";
  EXPECT_EQ(m.trigger->fired, 1);
  EXPECT_EQ(m.nps->animationModule->currentAnimation, UnitAnimationType::Idle);
  EXPECT_LT(Quat::Angle(rotationThen, m.workplace->transform().rotation()), 0.5f)
      << "he takes the workplace's facing as he arrives";

  // Waits on at the workplace, since a trigger tied to being there and not to arriving would fire
  // again.
  Seconds(3);
  EXPECT_EQ(m.trigger->fired, 1) << "standing at work fires nothing more";
}

TEST_F(Masters, FindingAMasterIsReportedOncePerDevice) {
  Master m = MakeMaster({0, 0, 0}, {6, 0, 0});
  m.nps->Return();
  // Back to sleep and up again: the second waking finds the preference already set and reports
  // nothing.
  m.nps->Sleep();
  m.nps->Return();
  ASSERT_EQ(found->names.size(), 1u) << "waking him twice counts once";
  EXPECT_EQ(found->names[0], "Master Woodcutter");
  EXPECT_EQ(game.prefs().GetInt("Master Woodcutter", 0), 1);

  // A restart keeps the preference store: the same master in a new level reports nothing.
  Master again = MakeMaster({0, 0, 4}, {6, 0, 4});
  again.nps->Return();
  EXPECT_EQ(found->names.size(), 1u);

  // Another master is his own count.
  Master mason = MakeMaster({0, 0, -4}, {6, 0, -4}, true, "Master Mason");
  mason.nps->Return();
  ASSERT_EQ(found->names.size(), 2u);
  EXPECT_EQ(found->names[1], "Master Mason");
}

// Return cannot start a run without a target. He turns idle where he stands, his arrival triggers
// stay quiet, and one log line names him.
TEST_F(Masters, AMasterWithoutAWorkplaceSaysSoAndStaysIdle) {
  Master m = MakeMaster({2, 0, 2}, {8, 0, 0}, false);
  m.nps->Return();
  EXPECT_EQ(m.nps->aiState, UnitAINPSState::Idle);
  EXPECT_EQ(LogCount("Master Woodcutter has no workplace to return to."), 1);
  Seconds(2);
  EXPECT_LT(Ground(At(*m.nps), {2, 0, 2}), 0.05f);
  EXPECT_EQ(m.trigger->fired, 0);
  EXPECT_EQ(found->names.size(), 1u) << "he was found all the same";
}

TEST_F(Masters, TheLevelRecordBringsHimBackAsleepRunningOrAtWork) {
  // One saved state, where he stood, whether his wake zone must be on after loading, and how often
  // his triggers have fired by the end.
  struct Case {
    UnitAINPSState saved;
    Vec3 at;
    bool zoneOn;
    int firedAfter;
  };
  const Case cases[] = {
      {UnitAINPSState::Sleep, {3, 0, -2}, true, 0},
      {UnitAINPSState::Idle, {10, 0, 0}, false, 1},  // back at work: what he brought comes back
      {UnitAINPSState::Return, {5, 0, 0}, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.saved));
    Master m = MakeMaster({0, 0, 0}, {10, 0, 0});
    // The record is filled by hand, so each case loads exactly the state it names on a master who
    // was just asleep at the origin.
    NPSSaveData d;
    d.aiState = c.saved;
    d.position = c.at;
    d.rotation = Quat::Euler({0, 90, 0});
    m.nps->SetSaveData(d);
    EXPECT_EQ(m.nps->aiState, c.saved);
    EXPECT_EQ(m.zone->activeSelf(), c.zoneOn);
    // Two frames may already have carried the running master a little from the saved place, hence
    // the wider limit of 0.3 for all cases.
    Frames(2);
    EXPECT_LT(Ground(At(*m.nps), c.at), 0.3f) << "he is where the record puts him";
    // The result is left unchecked because the sleeping master does not become idle; for him this
    // simply waits the time out.
    Until([&] { return m.nps->aiState == UnitAINPSState::Idle; }, 5);
    Seconds(1);
    // Read after another second, so a late or repeated firing would show up in the count.
    EXPECT_EQ(m.trigger->fired, c.firedAfter);
    if (c.saved == UnitAINPSState::Sleep) EXPECT_LT(Ground(At(*m.nps), c.at), 0.05f) << "asleep he stays";
    else EXPECT_LT(Ground(At(*m.nps), At(*m.workplace)), 0.15f) << "he ends at work";
    // Each case builds a master with the same name, so the last one is removed before the next is
    // made.
    game.Destroy(m.nps->gameObject());
    Frames(1);
  }
}

TEST_F(Masters, TheSmileShowsTheFaceAskedForAndNothingForAnUnknownNumber) {
  Master m = MakeMaster({0, 0, 0}, {4, 0, 0});
  GameObject& faces = game.CreateObject("Faces", &m.smile->transform());
  // Makes an image that carries one emoji. Its address is what the smile's face fields and
  // availableFaces hold.
  auto face = [&](const char* emoji) {
    GameObject& o = game.CreateObject(emoji, &faces.transform());
    Image& image = o.AddComponent<Image>();
    image.emoji = emoji;
    return &image;
  };
  m.smile->imageFace = &game.CreateObject("Face", &m.smile->transform()).AddComponent<Image>();
  m.smile->faceKiss = face("\U0001F618");
  m.smile->faceCry = face("\U0001F62D");
  m.smile->SetFace(GameUINPSSmile::SmileFaceType::Kiss);
  EXPECT_EQ(m.smile->imageFace->emoji, "\U0001F618");
  // No face has this number. The shown face must stay as it was, here and for a known type without
  // an image.
  m.smile->SetFace(static_cast<GameUINPSSmile::SmileFaceType>(42));
  m.smile->SetFace(GameUINPSSmile::SmileFaceType::Angel);  // no image for it
  EXPECT_EQ(m.smile->imageFace->emoji, "\U0001F618");
  m.smile->SetRandomFace();
  EXPECT_EQ(m.smile->imageFace->emoji, "\U0001F618") << "no available faces: nothing";
  // With a single available face, the random choice has a certain result.
  m.smile->availableFaces = {m.smile->faceCry};
  m.smile->SetRandomFace();
  EXPECT_EQ(m.smile->imageFace->emoji, "\U0001F62D");
}

}  // namespace
}  // namespace isle
