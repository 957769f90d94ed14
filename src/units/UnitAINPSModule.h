// The brain of a scripted master: found asleep somewhere on the island, woken by the player,
// he runs to his workplace and stands idle there.
//
// So far the commands and the state they set; the state machine that acts on them joins later
// (no movement, animation, arrival check or info popup yet). What the commands already do
// beyond the state: the wake zone is switched on only while he sleeps, and the first `Return`
// on a device marks him as found in the preference store under his name. His state and
// placement travel with the level save.
//
// Level events may call "Deactivate", "Sleep", "Idle" and "Return" on him by name.
#pragma once

#include <string>

#include "frame/base/LevelEvent.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/References.h"
#include "platform/data/Enum.h"
#include "platform/data/Record.h"
#include "platform/math/Quat.h"
#include "platform/math/Vector.h"
#include "units/NPSSaveData.h"
#include "units/UnitAINPSState.h"

namespace isle {

class UnitAINPSModule : public Component, public LevelEventReceiver {
 public:
  /// Shown name; also the preference key that marks him as found (1 = found).
  std::string NPSName;
  std::string NPSInfo;
  UnitAINPSState aiState = UnitAINPSState::Sleep;
  /// The zone that lets the player wake him.
  Handle<GameObject> triggerZone;
  /// Trigger holder activated on arrival.
  Handle<GameObject> triggersAfterReturn;
  /// The workplace: destination and final facing.
  Handle<GameObject> targetPosition;
  /// Seconds in the current state.
  float stateTime = 0;
  Vec3 awakePosition{};
  Quat awakeRotation = Quat::Identity();

  /// Remembers the placement.
  void Awake() override;

  /// Inactive, Sleep, Idle or Return as the commands below; other values change nothing.
  void SetState(UnitAINPSState state);
  /// State := Inactive; the wake zone off.
  void Deactivate();
  /// State := Sleep; the wake zone on.
  void Sleep();
  /// State := Idle; the wake zone off.
  void Idle();
  /// Marks him found (once per device), state := Return; the wake zone off.
  void Return();

  /// The level save's record: the state and the world placement.
  NPSSaveData GetSaveData() const;
  /// Only while his object is active: takes the saved placement, then enters the saved state
  /// through SetState (a master saved running runs on, one saved asleep has his wake zone
  /// on). Inactive: nothing changes.
  void SetSaveData(const NPSSaveData& saveData);

  bool ReceiveLevelEvent(std::string_view method, std::string_view argument) override;

  static void Describe(FieldList<UnitAINPSModule>& f) {
    f.Add("NPSName", &UnitAINPSModule::NPSName)
        .Add("NPSInfo", &UnitAINPSModule::NPSInfo)
        .Add("aiState", &UnitAINPSModule::aiState)
        .Add("triggerZone", &UnitAINPSModule::triggerZone)
        .Add("triggersAfterReturn", &UnitAINPSModule::triggersAfterReturn)
        .Add("targetPosition", &UnitAINPSModule::targetPosition);
  }

 private:
  void SwitchZone(bool on);
};

}  // namespace isle
