// The tutorial's orc boss, staged on top of the monster AI of its unit. Hidden at first (its
// object switches itself off on creation):
//
//   1  it appears (object on, the appear effect);
//   2  the camera glides to it; it runs to the princess (on the player's team and not
//      non-combat, so the player cannot fight it);
//   3  reaching her, it lifts her on its shoulder (the princess in the world is stolen) and
//      runs to `st3_targetPosition`;
//   4  there it is gone (object off, the disappear effect), the camera glides back to the
//      player and the exit portal opens.
//
// The princess stands on the point it runs to, and two agents of the crowd never share a point,
// so stage 2 also ends as soon as it is within `kCatchDistance` of her (on the ground plane).
//
// Level events start 1 and 2 ("SetState1", "SetState2"); 3 and 4 follow on the AI's
// OnTargetAchieved. The portal is reached through its level-event method "OpenPortal", so
// this layer does not include the level flow that owns it.
#pragma once

#include "characters/UnitAIPrincess.h"
#include "frame/base/LevelEvent.h"
#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"

namespace isle {

class UnitAIModule;
class UnitBase;
class UnitMovementModule;

class UnitAIOrcBossTutorial : public Component, public LevelEventReceiver {
 public:
  Handle<GameObject> templateAppearEffect;
  Handle<GameObject> templateDisappearEffect;
  /// The princess model it carries (a child, off until it has her).
  Handle<GameObject> princessOnShoulder;
  Handle<UnitAIPrincess> princessInWorld;
  /// The exit portal's component (LoadMainScene), opened by the level event "OpenPortal".
  Handle<Component> loadMainScene;
  Handle<GameObject> st3_targetPosition;
  /// Sibling modules, found on creation.
  Handle<UnitBase> unitBase;
  Handle<UnitAIModule> aiModule;
  Handle<UnitMovementModule> movementModule;

  /// Seconds of the camera's glide to the orc, and back to the player.
  static constexpr float kCameraToOrc = 0.5f;
  static constexpr float kCameraToPlayer = 1.0f;
  /// Metres (ground plane) from the princess at which it has her.
  static constexpr float kCatchDistance = 1.6f;

  void Awake() override;
  void OnDestroy() override;
  /// While running to the princess: catches her within kCatchDistance.
  void Update() override;

  void SetState1();
  void SetState2();
  /// It reached the princess.
  void SetState3();
  /// It reached the exit.
  void SetState4();
  /// "SetState1" ... "SetState4".
  bool ReceiveLevelEvent(std::string_view method, std::string_view argument) override;

  static void Describe(FieldList<UnitAIOrcBossTutorial>& f) {
    f.Add("templateAppearEffect", &UnitAIOrcBossTutorial::templateAppearEffect)
        .Add("templateDisappearEffect", &UnitAIOrcBossTutorial::templateDisappearEffect)
        .Add("princessOnShoulder", &UnitAIOrcBossTutorial::princessOnShoulder)
        .Add("princessInWorld", &UnitAIOrcBossTutorial::princessInWorld)
        .Add("loadMainScene", &UnitAIOrcBossTutorial::loadMainScene)
        .Add("st3_targetPosition", &UnitAIOrcBossTutorial::st3_targetPosition);
  }

 private:
  /// A copy of `effect` one unit above the orc, unrotated; nothing without a template.
  void CreateEffect(const Handle<GameObject>& effect);
  void FollowWithCamera(GameObject* target, float time);
  void Unsubscribe();

  CallbackList<>::Id arrivalSubscription_ = 0;
  /// Running to the princess (stage 2).
  bool chasing_ = false;
};

}  // namespace isle
