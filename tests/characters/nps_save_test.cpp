// The scripted master's part of the level record: state and placement out, and back in only
// while his object is switched on.
#include <gtest/gtest.h>

#include "platform/core/Game.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "characters/UnitAINPSModule.h"

namespace isle {
namespace {

// A bare master with no unit, path or animation parts, so these tests cover the module's state and
// placement without movement.
struct Master {
  Game game;
  UnitAINPSModule* nps = nullptr;
  GameObject* zone = nullptr;

  Master() {
    game.log().SetCapture(true);
    game.log().SetQuiet(true);
    GameObject& o = game.CreateObject("Master");
    zone = &game.CreateObject("WakeZone", &o.transform());
    nps = &o.AddComponent<UnitAINPSModule>();
    nps->NPSName = "Smith";
    nps->triggerZone = zone;
    // Return needs a workplace to stay in its state; a master without one would drop to idle.
    nps->targetPosition = &game.CreateObject("Workplace");
  }
};

TEST(NPSRecord, TheRecordHoldsTheStateAndTheWorldPlacement) {
  Master m;
  m.nps->Return();
  // Placed after Return and with no frame in between, so the record must show exactly these
  // values.
  m.nps->transform().SetPosition({3, 1, -7});
  m.nps->transform().SetEulerAngles({0, 90, 0});
  NPSSaveData d = m.nps->GetSaveData();
  EXPECT_EQ(d.aiState, UnitAINPSState::Return);
  EXPECT_EQ(d.position, (Vec3{3, 1, -7}));
  const Quat r = m.nps->transform().rotation();
  // A turn about y alone leaves x and z of the quaternion at zero, so y and w describe it.
  EXPECT_FLOAT_EQ(d.rotation.y, r.y);
  EXPECT_FLOAT_EQ(d.rotation.w, r.w);
}

TEST(NPSRecord, AnActiveMasterTakesPlacementAndStateWithTheStatesEffects) {
  struct Case {
    UnitAINPSState state;
    bool zoneOn;
    // The preference under his name afterwards: only the record of a returning master marks him as
    // found.
    int markedFound;
  };
  const Case cases[] = {{UnitAINPSState::Sleep, true, 0},
                        {UnitAINPSState::Return, false, 1},
                        {UnitAINPSState::Idle, false, 0},
                        {UnitAINPSState::Inactive, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(EnumName(c.state));
    Master m;
    m.nps->Idle();
    // The zone starts opposite to what is expected, so a load that left it alone would fail.
    m.zone->SetActive(!c.zoneOn);
    NPSSaveData d;
    d.aiState = c.state;
    d.position = {-4, 2, 5};
    d.rotation = Quat::Euler({0, 45, 0});
    m.nps->SetSaveData(d);
    EXPECT_EQ(m.nps->aiState, c.state);
    EXPECT_EQ(m.nps->transform().position(), d.position);
    EXPECT_NEAR(m.nps->transform().eulerAngles().y, 45, 1e-3);
    EXPECT_EQ(m.zone->activeSelf(), c.zoneOn);
    EXPECT_EQ(m.game.prefs().GetInt("Smith", 0), c.markedFound);
  }
}

TEST(NPSRecord, AMasterSwitchedOffIgnoresTheRecord) {
  Master m;
  m.nps->Sleep();
  m.nps->transform().SetPosition({1, 0, 1});
  // Switched off after he was put to sleep and placed, so there is a known state to compare with.
  m.nps->gameObject().SetActive(false);
  NPSSaveData d;
  d.aiState = UnitAINPSState::Return;
  d.position = {9, 9, 9};
  m.nps->SetSaveData(d);
  EXPECT_EQ(m.nps->aiState, UnitAINPSState::Sleep);
  EXPECT_EQ(m.nps->transform().position(), (Vec3{1, 0, 1}));
  // Loading a Return state would have set this key, as the case table above shows, so its absence
  // proves that the record had no side effect.
  EXPECT_FALSE(m.game.prefs().HasKey("Smith"));
}

}  // namespace
}  // namespace isle
