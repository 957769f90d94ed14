// The tutorial's princess, staged on top of the monster AI of her unit:
//
//   St1_Follow  she follows the player (`st1_player`); hint2 shows the way.
//   St2_Run     she runs ahead to `st2_targetPosition` ...
//   St3_Wait    ... and waits there for a talk: her talk zone on, a kiss in her bubble, hint3.
//               The talk is her info popup (`ShowInfoPopup`, usually from the zone); closing it
//               sends her on.
//   St4_Run     she runs on to `st4_targetPosition`, eyes open.
//   St5_Stolen  the orc boss took her (it calls SetState5): she cries for help and is gone
//               (her object off, her AI and agent out of play); hint4 and the portal's hint on.
//
// Each state raises its level-configured listener list (`OnState1` ... `OnState5`) as it is
// entered. Level events may call "SetState1" ... "SetState5" and "ShowInfoPopup" on her.
#pragma once

#include <string>

#include "characters/GameUINPSSmile.h"
#include "frame/base/LevelEvent.h"
#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"
#include "triggers/TriggerZoneNew.h"

namespace isle {

class UIPopupCustomInfo;
class UnitAIModule;
class UnitMovementModule;

class UnitAIPrincess : public Component, public LevelEventReceiver {
 public:
  enum class PrincessState { St1_Follow = 0, St2_Run = 1, St3_Wait = 2, St4_Run = 3, St5_Stolen = 4 };

  /// The info popup of the talk (a UIPopupCustomInfo template).
  Handle<GameObject> templatePopupInfo;
  /// Her talk zone (its object on only while she waits).
  Handle<TriggerZoneNew> triggerZone;
  Handle<GameUINPSSmile> npsSmile;
  /// Sibling modules, found on creation.
  Handle<UnitAIModule> aiModule;
  Handle<UnitMovementModule> movementModule;
  /// The open info popup, empty when none.
  Handle<UIPopupCustomInfo> currentPopupInfo;
  /// The object she follows at first (the player).
  Handle<GameObject> st1_player;
  Handle<GameObject> st2_targetPosition;
  Handle<GameObject> st4_targetPosition;
  /// Hint markers of the story's steps.
  Handle<GameObject> hint2;
  Handle<GameObject> hint3;
  Handle<GameObject> hint4;
  Handle<GameObject> hintPortal;
  std::string NPSName;
  std::string NPSInfo;
  LevelEvent OnState1;
  LevelEvent OnState2;
  LevelEvent OnState3;
  LevelEvent OnState4;
  LevelEvent OnState5;
  PrincessState state = PrincessState::St1_Follow;

  void Awake() override;
  void Start() override { SetState1(); }
  void OnDestroy() override;

  void SetState1();
  void SetState2();
  /// Arrival at the first place (heard on the AI's OnTargetAchieved).
  void SetState3();
  void SetState4();
  /// Called by the orc boss that carries her off.
  void SetState5();
  /// The talk: her info popup, pausing the game; closing it calls SetState4. Nothing while one
  /// of hers is open.
  void ShowInfoPopup();

  bool ReceiveLevelEvent(std::string_view method, std::string_view argument) override;

  static void Describe(FieldList<UnitAIPrincess>& f) {
    f.Add("templatePopupInfo", &UnitAIPrincess::templatePopupInfo)
        .Add("triggerZone", &UnitAIPrincess::triggerZone)
        .Add("npsSmile", &UnitAIPrincess::npsSmile)
        .Add("st1_player", &UnitAIPrincess::st1_player)
        .Add("st2_targetPosition", &UnitAIPrincess::st2_targetPosition)
        .Add("st4_targetPosition", &UnitAIPrincess::st4_targetPosition)
        .Add("hint2", &UnitAIPrincess::hint2)
        .Add("hint3", &UnitAIPrincess::hint3)
        .Add("hint4", &UnitAIPrincess::hint4)
        .Add("hintPortal", &UnitAIPrincess::hintPortal)
        .Add("NPSName", &UnitAIPrincess::NPSName)
        .Add("NPSInfo", &UnitAIPrincess::NPSInfo)
        .Add("OnState1", &UnitAIPrincess::OnState1)
        .Add("OnState2", &UnitAIPrincess::OnState2)
        .Add("OnState3", &UnitAIPrincess::OnState3)
        .Add("OnState4", &UnitAIPrincess::OnState4)
        .Add("OnState5", &UnitAIPrincess::OnState5);
  }

 private:
  void SwitchZone(bool on);
  /// Makes `place` her post (resting idle) and runs her there.
  void RunTo(GameObject* place);
  void PlayHelpSound();
  void Raise(LevelEvent& event);

  CallbackList<>::Id arrivalSubscription_ = 0;
};

}  // namespace isle
