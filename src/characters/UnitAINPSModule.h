// The brain of a scripted master: found asleep somewhere on the island, woken by the player
// (usually through a wake zone and `TriggerNPSCommand`), he runs to his workplace, stands idle
// there and fires what the level attaches to his arrival.
//
//   Sleep   the wake zone on, the smile bubble shown, the `Sleep` animation.
//   Return  running to `targetPosition`; arrival is measured on the ground plane (a workplace
//           marker above or below the ground still counts) against the settings'
//           `AIDistanceThreshold`; there he takes the marker's facing, goes Idle and activates
//           every trigger on `triggersAfterReturn`, once per arrival.
//   Idle    standing, the zone off, the bubble hidden.
//   Inactive  out of play: the zone off, the bubble hidden (movement and animation untouched).
//
// The first `Return` on a device marks him as found in the preference store under his name
// (`NPSName`, integer 1) and raises `MasterFound` on the game-event hub (the quest line hears
// it); later wakes, in this run or after a restart, raise nothing.
//
// A master without a workplace writes one diagnostic line when he is sent there and stays
// idle where he is. Without his movement or animation module the commands still set his state.
//
// His state and placement travel with the level save; restored at work he fires his arrival
// triggers again (what they switched on is not in the record). Level events may call "Deactivate",
// "Sleep", "Idle", "Return" and "ShowInfoPopup" on him by name.
#pragma once

#include <string>

#include "characters/GameUINPSSmile.h"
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

class UIPopupCustomInfo;
class UnitAnimationModule;
class UnitMovementModule;

class UnitAINPSModule : public Component, public LevelEventReceiver {
 public:
  /// The info popup to open (a UIPopupCustomInfo template).
  Handle<GameObject> templatePopupInfo;
  /// The open info popup, empty when none (a destroyed popup counts as closed).
  Handle<UIPopupCustomInfo> currentPopupInfo;
  /// Shown name; also the preference key that marks him as found (1 = found).
  std::string NPSName;
  /// The info popup's text.
  std::string NPSInfo;
  UnitAINPSState aiState = UnitAINPSState::Sleep;
  /// Sibling modules, found on creation.
  Handle<UnitMovementModule> movementModule;
  Handle<UnitAnimationModule> animationModule;
  /// The bubble over his head.
  Handle<GameUINPSSmile> npsSmile;
  /// The zone that lets the player wake him (on only while he sleeps).
  Handle<GameObject> triggerZone;
  /// Trigger holder activated on arrival.
  Handle<GameObject> triggersAfterReturn;
  /// The workplace: destination and final facing.
  Handle<GameObject> targetPosition;
  /// Seconds in the current state.
  float stateTime = 0;
  /// Counts down each frame (seconds); nothing else reads it.
  float pathFindCooldown = 0;
  Vec3 awakePosition{};
  Quat awakeRotation = Quat::Identity();

  /// Takes the modules and remembers the placement.
  void Awake() override;
  /// Puts him back at that placement, unless the level record placed him already.
  void Start() override;
  void Update() override;

  /// Inactive, Sleep, Idle or Return as the commands below; other values change nothing.
  void SetState(UnitAINPSState state);
  void Deactivate();
  void Sleep();
  void Idle();
  /// Marks him found (once per device), then runs to the workplace.
  void Return();
  /// Opens his info popup (header his name, body his info), pausing the game; nothing while
  /// one of his is open.
  void ShowInfoPopup();

  /// The level save's record: the state and the world placement.
  NPSSaveData GetSaveData() const;
  /// Only while his object is active: takes the saved placement, then enters the saved state
  /// through SetState (a master saved running runs on, one saved asleep has his wake zone
  /// on, one saved at work stands idle there and activates his arrival triggers again, since
  /// what they switched on is not in the record). Inactive: nothing changes.
  void SetSaveData(const NPSSaveData& saveData);

  bool ReceiveLevelEvent(std::string_view method, std::string_view argument) override;

  static void Describe(FieldList<UnitAINPSModule>& f) {
    f.Add("templatePopupInfo", &UnitAINPSModule::templatePopupInfo)
        .Add("NPSName", &UnitAINPSModule::NPSName)
        .Add("NPSInfo", &UnitAINPSModule::NPSInfo)
        .Add("aiState", &UnitAINPSModule::aiState)
        .Add("npsSmile", &UnitAINPSModule::npsSmile)
        .Add("triggerZone", &UnitAINPSModule::triggerZone)
        .Add("triggersAfterReturn", &UnitAINPSModule::triggersAfterReturn)
        .Add("targetPosition", &UnitAINPSModule::targetPosition);
  }

 private:
  /// Step 1 of Return: the found-once mark and the hub report.
  void SaveCurrentMasterProgress();
  void SwitchZone(bool on);
  void ShowSmile(bool on);
  void StopMoving();
  /// He stands at his workplace (ground plane, within the arrival distance).
  bool AtWorkplace() const;
  /// The arrival check of Return; true when he arrived this frame.
  bool CheckArrival();

  bool restoredFromSave_ = false;
};

}  // namespace isle
