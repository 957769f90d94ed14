/*
 * Each state setter records the new state first, then adjusts what that state needs of her AI,
 * talk zone, bubble and hints, and raises its event. Arrival leads from SetState2 to SetState3,
 * and closing the talk leads to SetState4; the other steps come from outside. Empty handles are
 * skipped, so a level may leave out hints or the bubble.
 */
#include "characters/UnitAIPrincess.h"

#include "audio/AudioManager.h"
#include "characters/CharacterTalk.h"
#include "characters/GameUINPSSmile.h"
#include "platform/core/Game.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "triggers/TriggerZoneNew.h"
#include "ui/UIController.h"
#include "ui/UIPopupCustomInfo.h"
#include "units/UnitAIModule.h"
#include "units/UnitMovementModule.h"

namespace isle {

namespace {

void Switch(const Handle<GameObject>& object, bool on) {
  if (GameObject* o = object.get()) o->SetActive(on);
}

}  // namespace

void UnitAIPrincess::Awake() {
  aiModule = GetComponent<UnitAIModule>();
  movementModule = GetComponent<UnitMovementModule>();
}

void UnitAIPrincess::OnDestroy() {
  OnState1.RemoveAllListeners();
  OnState2.RemoveAllListeners();
  OnState3.RemoveAllListeners();
  OnState4.RemoveAllListeners();
  OnState5.RemoveAllListeners();
  // The callback captures `this`, so it must not stay in the AI's list once she is gone.
  if (UnitAIModule* ai = aiModule.get()) ai->OnTargetAchieved.Remove(arrivalSubscription_);
}

void UnitAIPrincess::SetState1() {
  state = PrincessState::St1_Follow;
  if (UnitAIModule* ai = aiModule.get()) ai->Follow(st1_player.get());
  if (GameUINPSSmile* smile = npsSmile.get()) smile->Deactivate();
  SwitchZone(false);
  // Listeners run before the hints are switched, so a listener that changes one of these four
  // hints is overruled by the lines below.
  Raise(OnState1);
  Switch(hint2, true);
  Switch(hint3, false);
  Switch(hint4, false);
  Switch(hintPortal, false);
}

void UnitAIPrincess::SetState2() {
  state = PrincessState::St2_Run;
  RunTo(st2_targetPosition.get());
  if (UnitAIModule* ai = aiModule.get()) {
    // Entering this state twice must not leave two callbacks, so the earlier one goes first.
    ai->OnTargetAchieved.Remove(arrivalSubscription_);
    arrivalSubscription_ = ai->OnTargetAchieved.Add([this] { SetState3(); });
  }
  Raise(OnState2);
}

void UnitAIPrincess::SetState3() {
  state = PrincessState::St3_Wait;
  // The run of SetState4 reports on the same OnTargetAchieved. Still subscribed, she would fall
  // back into waiting when she reached the second place.
  if (UnitAIModule* ai = aiModule.get()) ai->OnTargetAchieved.Remove(arrivalSubscription_);
  arrivalSubscription_ = 0;
  SwitchZone(true);
  if (GameUINPSSmile* smile = npsSmile.get()) {
    smile->Activate();
    smile->SetFace(GameUINPSSmile::SmileFaceType::Kiss);
  }
  Raise(OnState3);
  Switch(hint2, false);
  Switch(hint3, true);
}

void UnitAIPrincess::ShowInfoPopup() {
  if (currentPopupInfo) return;
  UIPopupCustomInfo* popup = OpenTalk(*this, templatePopupInfo.get(), NPSName, NPSInfo);
  // With no popup there is nothing to close, so she stays in her present state until SetState4 is
  // called some other way.
  if (!popup) return;
  currentPopupInfo = popup;
  // Closing the talk sends her on.
  popup->OnClose.Add([this] { SetState4(); });
}

void UnitAIPrincess::SetState4() {
  state = PrincessState::St4_Run;
  RunTo(st4_targetPosition.get());
  SwitchZone(false);
  if (GameUINPSSmile* smile = npsSmile.get()) smile->SetFace(GameUINPSSmile::SmileFaceType::OpenEyes);
  Raise(OnState4);
}

// Her object goes off last, after the listeners, the cry and the hints have been dealt with. The
// orc's Update then sees her as inactive and leaves her alone.
void UnitAIPrincess::SetState5() {
  state = PrincessState::St5_Stolen;
  if (GameUINPSSmile* smile = npsSmile.get()) smile->SetFace(GameUINPSSmile::SmileFaceType::Cry);
  Raise(OnState5);
  if (UnitAIModule* ai = aiModule.get()) ai->Deactivate();
  if (UnitMovementModule* movement = movementModule.get()) movement->Deactivate();
  PlayHelpSound();
  Switch(hint3, false);
  Switch(hint4, true);
  Switch(hintPortal, true);
  gameObject().SetActive(false);
}

void UnitAIPrincess::PlayHelpSound() {
  AudioManager* audio = AudioManager::instance(game());
  if (!audio) return;
  // Each cry is drawn between normal pitch and 10% higher, so repeats do not sound identical.
  const float pitch = game().random().Range(1.0f, 1.1f);
  audio->Pitch("princess_help", pitch);
  audio->Play("princess_help");
}

// The marker is read once, so moving it later does not redirect her. Without a marker she gets a
// warning and no new goal, yet the calling state still completes and raises its event.
void UnitAIPrincess::RunTo(GameObject* place) {
  UnitAIModule* ai = aiModule.get();
  if (!ai) return;
  if (!place) {
    game().log().Warning(name() + " has no place to run to.");
    return;
  }
  const Vec3 position = place->transform().position();
  const Quat rotation = place->transform().rotation();
  ai->SetBaseState(UnitAIBaseState::Idle, position, rotation);
  ai->Run(position, rotation);
}

void UnitAIPrincess::SwitchZone(bool on) {
  if (TriggerZoneNew* zone = triggerZone.get()) zone->gameObject().SetActive(on);
}

void UnitAIPrincess::Raise(LevelEvent& event) { event.Invoke(game().log(), name()); }

// An unknown name returns false and changes nothing; a known one returns true even if, say, the
// popup could not open.
bool UnitAIPrincess::ReceiveLevelEvent(std::string_view method, std::string_view) {
  if (method == "SetState1") SetState1();
  else if (method == "SetState2") SetState2();
  else if (method == "SetState3") SetState3();
  else if (method == "SetState4") SetState4();
  else if (method == "SetState5") SetState5();
  else if (method == "ShowInfoPopup") ShowInfoPopup();
  else return false;
  return true;
}

}  // namespace isle
