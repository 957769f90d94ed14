/*
 * Runs a scripted character as a machine of four states: inactive, asleep, idle and returning to
 * his workplace. Each state has a method that sets its zone and smile together, and movement and
 * animation where the state needs them. Level events and restored saves both go through SetState
 * to reach these methods. Update moves time on and, during a return, watches for arrival, which
 * leads to Idle and fires the arrival triggers.
 */
#include "characters/UnitAINPSModule.h"

#include <cmath>

#include "characters/CharacterTalk.h"
#include "characters/GameUINPSSmile.h"
#include "frame/base/GameEvents.h"
#include "frame/base/GameSettings.h"
#include "platform/core/Game.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavAgents.h"
#include "triggers/TriggerBase.h"
#include "ui/UIController.h"
#include "ui/UIPopupCustomInfo.h"
#include "units/UnitAnimationModule.h"
#include "units/UnitMovementModule.h"

namespace isle {

void UnitAINPSModule::Awake() {
  movementModule = GetComponent<UnitMovementModule>();
  animationModule = GetComponent<UnitAnimationModule>();
  awakePosition = transform().position();
  awakeRotation = transform().rotation();
}

void UnitAINPSModule::Start() {
  // A record applied before his first frame (his island woke during the level's load) holds
  // the placement to keep.
  if (restoredFromSave_) return;
  // Puts him back where Awake found him, undoing anything that moved him between the two calls.
  transform().SetPosition(awakePosition);
  transform().SetRotation(awakeRotation);
}

void UnitAINPSModule::Update() {
  const float dt = game().time().deltaTime;
  switch (aiState) {
    case UnitAINPSState::Sleep:
    case UnitAINPSState::Idle: stateTime += dt; break;
    case UnitAINPSState::Return:
      stateTime += dt;
      CheckArrival();
      break;
    case UnitAINPSState::Inactive: break;
  }
  if (pathFindCooldown > 0) pathFindCooldown -= dt;
}

// Measures on the ground plane only, so a height difference does not matter. With the fallback
// threshold of 0.15, being off by 0.1 on both x and z is about 0.141 and counts as arrived.
bool UnitAINPSModule::AtWorkplace() const {
  GameObject* target = targetPosition.get();
  if (!target) return false;
  const Vec3 here = transform().position();
  const Vec3 there = target->transform().position();
  const GameSettings* settings = GameSettings::Instanse(game());
  const float threshold = settings ? settings->AIDistanceThreshold : 0.15f;
  return std::hypot(here.x - there.x, here.z - there.z) < threshold;
}

bool UnitAINPSModule::CheckArrival() {
  if (!AtWorkplace()) return false;
  transform().SetRotation(targetPosition->transform().rotation());
  // Idle comes before the triggers so that a trigger which changes his state is not overwritten.
  // Leaving Return also ends the arrival check, so one return fires them once.
  Idle();
  TriggerBase::UseHolder(triggersAfterReturn.get(), TriggerUseType::Activate);
  return true;
}

// Goes through the full state methods instead of assigning aiState, so that a restored or
// commanded state also gets its zone and smile.
void UnitAINPSModule::SetState(UnitAINPSState state) {
  switch (state) {
    case UnitAINPSState::Inactive: Deactivate(); break;
    case UnitAINPSState::Sleep: Sleep(); break;
    case UnitAINPSState::Idle: Idle(); break;
    case UnitAINPSState::Return: Return(); break;
  }
}

// Leaves movement, animation and stateTime as they are.
void UnitAINPSModule::Deactivate() {
  aiState = UnitAINPSState::Inactive;
  SwitchZone(false);
  ShowSmile(false);
}

// The only state that turns on the trigger zone and the smile; the other three switch both off.
void UnitAINPSModule::Sleep() {
  aiState = UnitAINPSState::Sleep;
  stateTime = 0;
  StopMoving();
  if (UnitAnimationModule* a = animationModule.get()) a->PlayAnimation(UnitAnimationType::Sleep);
  SwitchZone(true);
  ShowSmile(true);
}

void UnitAINPSModule::Idle() {
  aiState = UnitAINPSState::Idle;
  stateTime = 0;
  StopMoving();
  if (UnitAnimationModule* a = animationModule.get()) a->PlayAnimation(UnitAnimationType::Idle);
  SwitchZone(false);
  ShowSmile(false);
}

void UnitAINPSModule::Return() {
  // Comes before the workplace check, so a master with nowhere to go is still counted as found.
  SaveCurrentMasterProgress();
  GameObject* target = targetPosition.get();
  if (!target) {
    game().log().Warning(name() + " has no workplace to return to.");
    // Falling back to Idle this way does not fire the arrival triggers.
    Idle();
    return;
  }
  aiState = UnitAINPSState::Return;
  stateTime = 0;
  UnitMovementModule* movement = movementModule.get();
  if (movement) {
    movement->SetMovementType(UnitMovementType::Run);
    movement->SetDestination(target->transform().position());
  }
  if (UnitAnimationModule* a = animationModule.get())
    a->PlayAnimation(UnitAnimationType::Run, movement ? movement->CurrentAnimationMultiplier() : 0.0f);
  SwitchZone(false);
  ShowSmile(false);
}

void UnitAINPSModule::SaveCurrentMasterProgress() {
  // Each master counts once per device, even across level restarts.
  if (game().prefs().GetInt(NPSName, 0) != 0) return;
  // The name itself is the key, so characters sharing NPSName count as one. The mark is set before
  // the event is raised, so a handler that leads back here finds him already counted.
  game().prefs().SetInt(NPSName, 1);
  GameEvents::Raise(game(), MasterFound{.raiser = name(), .masterName = NPSName});
}

void UnitAINPSModule::ShowInfoPopup() {
  // A popup still held blocks a second one; a failed OpenTalk leaves the field empty, so the next
  // call tries again.
  if (currentPopupInfo) return;
  UIPopupCustomInfo* popup = OpenTalk(*this, templatePopupInfo.get(), NPSName, NPSInfo);
  if (!popup) return;
  currentPopupInfo = popup;
}

NPSSaveData UnitAINPSModule::GetSaveData() const {
  NPSSaveData data;
  data.aiState = aiState;
  data.position = transform().position();
  data.rotation = transform().rotation();
  return data;
}

void UnitAINPSModule::SetSaveData(const NPSSaveData& saveData) {
  // An inactive character ignores the record and keeps restoredFromSave_ unset, so Start would
  // still apply his original placement.
  if (!gameObject().activeInHierarchy()) return;
  restoredFromSave_ = true;
  // The agent jumps to the saved place (across water too: the record may put him on another
  // island), or it would pull him back to the old one.
  if (UnitMovementModule* m = movementModule.get())
    if (PathAgent* agent = m->agent.get()) agent->Teleport(saveData.position);
  transform().SetPosition(saveData.position);
  transform().SetRotation(saveData.rotation);
  // Has to follow the placement above: a restored Return sets its destination again from here, and
  // the record holds no path.
  SetState(saveData.aiState);
  // What his arrival switched on is no part of the record: a master back at work brings it
  // again, or it would be lost with the restart.
  if (saveData.aiState == UnitAINPSState::Idle && AtWorkplace())
    TriggerBase::UseHolder(triggersAfterReturn.get(), TriggerUseType::Activate);
}

bool UnitAINPSModule::ReceiveLevelEvent(std::string_view method, std::string_view) {
  if (method == "ShowInfoPopup") {
    ShowInfoPopup();
    return true;
  }
  if (method == "Inactive") return false;  // the command is called Deactivate
  // State names double as commands: "Sleep" parses as it stands, while "Deactivate" is first
  // mapped to "Inactive". An unknown name yields no state and is reported as not handled.
  std::optional<UnitAINPSState> state = EnumFromName<UnitAINPSState>(method == "Deactivate" ? "Inactive" : method);
  if (!state) return false;
  SetState(*state);
  return true;
}

// Zone and smile are both optional; a character without them passes through the same states.
void UnitAINPSModule::SwitchZone(bool on) {
  if (GameObject* zone = triggerZone.get()) zone->SetActive(on);
}

void UnitAINPSModule::ShowSmile(bool on) {
  GameUINPSSmile* smile = npsSmile.get();
  if (!smile) return;
  if (on)
    smile->Activate();
  else
    smile->Deactivate();
}

void UnitAINPSModule::StopMoving() {
  // Without a movement module there is nothing to halt, so Sleep and Idle also work for a
  // character that cannot walk.
  if (UnitMovementModule* m = movementModule.get()) m->Stop();
}

}  // namespace isle
