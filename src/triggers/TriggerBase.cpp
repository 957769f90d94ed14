/*
 * Runs the trigger's countdown and routes each way of firing through Fire, which performs the
 * action and then the `afterExecute` step. Start, Update, Activate and Restart fire only when
 * their conditions hold, while Execute skips them. Uses arrive directly, through a holder object
 * or as named level events, and end in the same Use switch.
 */
#include "triggers/TriggerBase.h"

#include "platform/core/Game.h"
#include "platform/core/GameObject.h"

#include <optional>

namespace isle {

// Overwrites any `timerCurrent` set in the data, so Start fires at once only when `timerDefault`
// is zero or less.
void TriggerBase::Awake() { ResetTimer(); }

void TriggerBase::Start() { TryExecute(); }

void TriggerBase::Update() { UpdateTimer(); }

void TriggerBase::Use(TriggerUseType actionType) {
  switch (actionType) {
    case TriggerUseType::Activate: Activate(); break;
    case TriggerUseType::Deactivate: Deactivate(); break;
    case TriggerUseType::Pause: Pause(); break;
    case TriggerUseType::Restart: Restart(); break;
    case TriggerUseType::Execute: Execute(); break;
  }
}

void TriggerBase::Activate() {
  activated = true;
  // The timer is not rewound: a trigger paused with 1.5 seconds left goes on from 1.5.
  if (gameObject().activeInHierarchy() && enabled() && timerCurrent <= 0) Fire();
}

void TriggerBase::Deactivate() {
  activated = false;
  ResetTimer();
}

void TriggerBase::Pause() { activated = false; }

void TriggerBase::Restart() {
  activated = true;
  ResetTimer();
  if (timerDefault <= 0) Fire();
}

// AfterExecute still follows, so with Stop a trigger that was counting becomes idle with a full
// timer.
void TriggerBase::Execute() { Fire(); }

bool TriggerBase::ReceiveLevelEvent(std::string_view method, std::string_view argument) {
  auto useOf = [](std::string_view name) { return EnumFromName<TriggerUseType>(name); };
  // "UseHolder" with argument "Pause" pauses every trigger on this object; the method "Pause"
  // pauses this one alone.
  if (method == "UseHolder") {
    std::optional<TriggerUseType> use = useOf(argument);
    if (!use) return false;
    UseHolder(&gameObject(), *use);
    return true;
  }
  std::optional<TriggerUseType> use = useOf(method);
  if (!use) return false;
  Use(*use);
  return true;
}

void TriggerBase::UseHolder(GameObject* holder, TriggerUseType useType) {
  if (holder == nullptr) return;
  // Taken as handles first: a firing may destroy triggers of the same holder.
  std::vector<Handle<TriggerBase>> triggers;
  for (TriggerBase* trigger : holder->GetComponents<TriggerBase>()) triggers.emplace_back(trigger);
  for (auto& trigger : triggers) {
    if (TriggerBase* t = trigger.get()) t->Use(useType);
  }
}

void TriggerBase::UseHolders(const std::vector<Handle<GameObject>>& holders, TriggerUseType useType) {
  for (const auto& holder : holders) UseHolder(holder.get(), useType);
}

void TriggerBase::AfterExecute() {
  switch (afterExecute) {
    case TriggerAfterExecute::Stop:
      activated = false;
      ResetTimer();
      break;
    case TriggerAfterExecute::Restart: ResetTimer(); break;
    case TriggerAfterExecute::DestroyScript: game().Destroy(*this); break;
    case TriggerAfterExecute::DestroyObject: game().Destroy(gameObject()); break;
    // The flag and timer are left as they are, unlike Stop.
    case TriggerAfterExecute::DeactivateObject: gameObject().SetActive(false); break;
  }
}

void TriggerBase::TryExecute() {
  if (activated && timerCurrent <= 0) Fire();
}

void TriggerBase::UpdateTimer() {
  if (!activated) return;
  // With a delay of 1.0 and frames of 0.4 the timer reads 0.6, 0.2, -0.2 and fires on the third
  // frame; a rewind drops the overshoot.
  timerCurrent -= game().time().deltaTime;
  if (timerCurrent <= 0) Fire();
}

void TriggerBase::Fire() {
  ExecuteAction();
  // An action may remove its own trigger (through a chain); a removed trigger does nothing more.
  if (!IsAlive()) return;
  AfterExecute();
}

}  // namespace isle
