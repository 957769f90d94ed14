/*
 * Holds a scripted character's state and switches its wake zone to match. Level events and saved
 * records both go through SetState to the command of that state, so each route has the same side
 * effects as a direct call.
 */
#include "units/UnitAINPSModule.h"

#include "platform/core/Game.h"
#include "platform/core/Transform.h"

namespace isle {

void UnitAINPSModule::Awake() {
  awakePosition = transform().position();
  awakeRotation = transform().rotation();
}

void UnitAINPSModule::SetState(UnitAINPSState state) {
  switch (state) {
    case UnitAINPSState::Inactive: Deactivate(); break;
    case UnitAINPSState::Sleep: Sleep(); break;
    case UnitAINPSState::Idle: Idle(); break;
    case UnitAINPSState::Return: Return(); break;
  }
}

// Leaves stateTime as it stands, while the other three commands restart it at 0.
void UnitAINPSModule::Deactivate() {
  aiState = UnitAINPSState::Inactive;
  SwitchZone(false);
}

void UnitAINPSModule::Sleep() {
  aiState = UnitAINPSState::Sleep;
  stateTime = 0;
  SwitchZone(true);
}

void UnitAINPSModule::Idle() {
  aiState = UnitAINPSState::Idle;
  stateTime = 0;
  SwitchZone(false);
}

void UnitAINPSModule::Return() {
  // Each master counts once per device, even across level restarts. The find-master quest
  // joins with the quest line's quest kinds.
  if (game().prefs().GetInt(NPSName, 0) == 0) game().prefs().SetInt(NPSName, 1);
  aiState = UnitAINPSState::Return;
  stateTime = 0;
  SwitchZone(false);
}

NPSSaveData UnitAINPSModule::GetSaveData() const {
  NPSSaveData data;
  data.aiState = aiState;
  data.position = transform().position();
  data.rotation = transform().rotation();
  return data;
}

void UnitAINPSModule::SetSaveData(const NPSSaveData& saveData) {
  if (!gameObject().activeInHierarchy()) return;
  transform().SetPosition(saveData.position);
  transform().SetRotation(saveData.rotation);
  // Calling SetState instead of assigning aiState also sets the zone. The record holds no
  // stateTime, so the count restarts at 0 unless the saved state is Inactive.
  SetState(saveData.aiState);
}

bool UnitAINPSModule::ReceiveLevelEvent(std::string_view method, std::string_view) {
  if (method == "Inactive") return false;  // the command is called Deactivate
  // The command and the enumerator differ in this one name, so it is swapped before the lookup; an
  // unknown name gives no state and the event is reported as not handled.
  std::optional<UnitAINPSState> state = EnumFromName<UnitAINPSState>(method == "Deactivate" ? "Inactive" : method);
  if (!state) return false;
  SetState(*state);
  return true;
}

void UnitAINPSModule::SwitchZone(bool on) {
  if (GameObject* zone = triggerZone.get()) zone->SetActive(on);
}

}  // namespace isle
