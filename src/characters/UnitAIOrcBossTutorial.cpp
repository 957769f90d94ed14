/*
 * Walks the orc through its stages with one arrival subscription that is swapped at each step.
 * SetState2 runs it to the princess, SetState3 runs it to the exit, and the unit AI's
 * OnTargetAchieved carries it from one to the next. The distance check in Update is a second way
 * into SetState3, so `chasing_` and the subscription are both cleared there.
 */
#include "characters/UnitAIOrcBossTutorial.h"

#include <cmath>

#include "camera/CameraCommand.h"
#include "camera/CameraController.h"
#include "characters/UnitAIPrincess.h"
#include "platform/core/Game.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "resources/PlayerBase.h"
#include "units/UnitAIModule.h"
#include "units/UnitBase.h"
#include "units/UnitMovementModule.h"

namespace isle {

void UnitAIOrcBossTutorial::Awake() {
  unitBase = GetComponent<UnitBase>();
  aiModule = GetComponent<UnitAIModule>();
  movementModule = GetComponent<UnitMovementModule>();
  gameObject().SetActive(false);
  if (GameObject* p = princessOnShoulder.get()) p->SetActive(false);
}

void UnitAIOrcBossTutorial::OnDestroy() { Unsubscribe(); }

void UnitAIOrcBossTutorial::Update() {
  if (!chasing_) return;
  UnitAIPrincess* princess = princessInWorld.get();
  // SetState5 switches her object off, so a princess already stolen cannot be caught again.
  if (!princess || !princess->gameObject().activeInHierarchy()) return;
  const Vec3 a = transform().position(), b = princess->transform().position();
  // Height is ignored: 1.0 along x and 1.2 along z give about 1.56, which is a catch, even if she
  // stands on a step.
  if (std::hypot(a.x - b.x, a.z - b.z) < kCatchDistance) SetState3();
}

// SetState2, SetState3 and SetState4 go through here before moving on, so repeating a stage
// replaces the callback instead of adding a second one.
void UnitAIOrcBossTutorial::Unsubscribe() {
  if (UnitAIModule* ai = aiModule.get()) ai->OnTargetAchieved.Remove(arrivalSubscription_);
  arrivalSubscription_ = 0;
}

void UnitAIOrcBossTutorial::SetState1() {
  gameObject().SetActive(true);
  CreateEffect(templateAppearEffect);
}

// Switches the object on itself, so it also works when stage 1 was skipped. Without an AI or a
// princess the camera and team changes still happen, but no chase starts.
void UnitAIOrcBossTutorial::SetState2() {
  FollowWithCamera(&gameObject(), kCameraToOrc);
  gameObject().SetActive(true);
  if (UnitBase* unit = unitBase.get()) {
    unit->SetNonCombat(false);
    unit->SetUnitTeam(UnitTeam::Player);
  }
  UnitAIModule* ai = aiModule.get();
  UnitAIPrincess* princess = princessInWorld.get();
  if (!ai) return;
  if (!princess) {
    game().log().Warning(name() + " has no princess to carry off.");
    return;
  }
  // Her place is read once. If she moves, the run still ends at the old point, while Update
  // measures to where she is now.
  const Vec3 position = princess->transform().position();
  const Quat rotation = princess->transform().rotation();
  ai->SetBaseState(UnitAIBaseState::Idle, position, rotation);
  ai->Run(position, rotation);
  Unsubscribe();
  arrivalSubscription_ = ai->OnTargetAchieved.Add([this] { SetState3(); });
  chasing_ = true;
}

void UnitAIOrcBossTutorial::SetState3() {
  // Whichever of arrival and distance comes first ends the chase, so the other cannot enter this
  // stage again.
  chasing_ = false;
  Unsubscribe();
  UnitAIModule* ai = aiModule.get();
  if (ai) arrivalSubscription_ = ai->OnTargetAchieved.Add([this] { SetState4(); });
  if (GameObject* p = princessOnShoulder.get()) p->SetActive(true);
  if (UnitAIPrincess* princess = princessInWorld.get()) princess->SetState5();
  // Checked only now, so the swap from the walking princess to the carried one happens even
  // without an AI.
  if (!ai) return;
  GameObject* exit = st3_targetPosition.get();
  if (!exit) {
    game().log().Warning(name() + " has no way out.");
    return;
  }
  const Vec3 position = exit->transform().position();
  const Quat rotation = exit->transform().rotation();
  ai->SetBaseState(UnitAIBaseState::Idle, position, rotation);
  ai->Run(position, rotation);
}

void UnitAIOrcBossTutorial::SetState4() {
  Unsubscribe();
  PlayerBase* player = PlayerBase::Instanse(game());
  FollowWithCamera(player ? &player->gameObject() : nullptr, kCameraToPlayer);
  gameObject().SetActive(false);
  // The handle holds a plain Component, so the cast finds its event interface. An empty handle, a
  // component without that interface and a refused event all end in the same warning.
  auto* portal = dynamic_cast<LevelEventReceiver*>(loadMainScene.get());
  if (!portal || !portal->ReceiveLevelEvent("OpenPortal", ""))
    game().log().Warning(name() + " has no exit portal to open.");
  CreateEffect(templateDisappearEffect);
}

void UnitAIOrcBossTutorial::CreateEffect(const Handle<GameObject>& effect) {
  GameObject* source = effect.get();
  if (!source) return;
  game().Instantiate(*source, transform().position() + Vec3{0, 1, 0}, Quat::Identity());
}

void UnitAIOrcBossTutorial::FollowWithCamera(GameObject* target, float time) {
  CameraController* camera = CameraController::Instanse(game());
  if (!camera || !target) return;
  camera->AddCommand(CameraCommand::CommandSetFollow(target, time));
}

// True means the name was known, not that the stage could do all its work. The argument is
// ignored.
bool UnitAIOrcBossTutorial::ReceiveLevelEvent(std::string_view method, std::string_view) {
  if (method == "SetState1") SetState1();
  else if (method == "SetState2") SetState2();
  else if (method == "SetState3") SetState3();
  else if (method == "SetState4") SetState4();
  else return false;
  return true;
}

}  // namespace isle
