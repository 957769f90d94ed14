// The common base of the level's scripting triggers: small components that each do one action
// when their timer runs out while they are activated.
//
// A trigger is idle (not activated), counting (activated, time left) or due (activated, no time
// left; it fires at the next start of play, frame or Activate). After each firing its
// `afterExecute` setting decides whether it becomes idle, counts again or leaves the scene.
// Triggers are addressed through the objects that hold them: `UseHolder` applies a use to every
// trigger component on one object (not on its children), in component order.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/References.h"
#include "platform/data/Enum.h"
#include "platform/data/Record.h"
#include "frame/base/LevelEvent.h"

namespace isle {

enum class TriggerUseType { Activate = 0, Deactivate = 1, Pause = 2, Restart = 3, Execute = 4 };
ISLE_ENUM(TriggerUseType, Activate, Deactivate, Pause, Restart, Execute)

enum class TriggerAfterExecute { Stop = 0, Restart = 1, DestroyScript = 2, DestroyObject = 3, DeactivateObject = 4 };
ISLE_ENUM(TriggerAfterExecute, Stop, Restart, DestroyScript, DestroyObject, DeactivateObject)

class TriggerBase : public Component, public LevelEventReceiver {
 public:
  /// While set the timer runs and the trigger may fire.
  bool activated = true;
  /// Seconds from (re)start to firing.
  float timerDefault = 0;
  /// Seconds left until firing.
  float timerCurrent = 0;
  TriggerAfterExecute afterExecute = TriggerAfterExecute::Stop;

  /// Concrete triggers that replace these run the base one within their own.
  void Awake() override;
  void Start() override;
  void Update() override;

  void Use(TriggerUseType actionType);
  /// Sets `activated`; fires at once when the object is on, this component enabled and the
  /// timer already ran down.
  void Activate();
  /// Clears `activated` and rewinds the timer, so the next activation waits the full delay.
  void Deactivate();
  /// Clears `activated`; the remaining time stays.
  void Pause();
  /// Sets `activated` and rewinds the timer; fires at once when there is no delay.
  void Restart();
  /// Fires now, whatever the flag, timer or object state.
  void Execute();

  /// Applies `useType` to every trigger component on `holder` (not its children), in component
  /// order. Holders without triggers are passed over.
  static void UseHolder(GameObject* holder, TriggerUseType useType);
  static void UseHolders(const std::vector<Handle<GameObject>>& holders, TriggerUseType useType);

  /// The level-event methods listed in the header comment; false for any other name (or an
  /// unknown use type given to "UseHolder").
  bool ReceiveLevelEvent(std::string_view method, std::string_view argument) override;

  static void Describe(FieldList<TriggerBase>& f) {
    f.Add("activated", &TriggerBase::activated)
        .Add("timerDefault", &TriggerBase::timerDefault)
        .Add("timerCurrent", &TriggerBase::timerCurrent)
        .Add("afterExecute", &TriggerBase::afterExecute);
  }

 protected:
  /// The trigger's own action; the base has none.
  virtual void ExecuteAction() {}
  /// What the trigger does to itself after each firing, by `afterExecute`.
  virtual void AfterExecute();

  void ResetTimer() { timerCurrent = timerDefault; }
  /// Fires when activated and the timer ran down.
  void TryExecute();
  /// The per-frame step: counts down while activated and fires when due.
  void UpdateTimer();

 private:
  void Fire();
};

}  // namespace isle
