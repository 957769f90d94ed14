#include "triggers/TriggerActivator.h"

namespace isle {

void TriggerActivator::ExecuteAction() {
  // Copies: a used trigger may change this activator's lists (or destroy it) while it fires.
  const auto activate = activateTriggers, deactivate = deactivateTriggers, pause = pauseTriggers,
             restart = restartTriggers, execute = executeTriggers;
  UseTriggers(activate, TriggerUseType::Activate);
  UseTriggers(deactivate, TriggerUseType::Deactivate);
  UseTriggers(pause, TriggerUseType::Pause);
  UseTriggers(restart, TriggerUseType::Restart);
  UseTriggers(execute, TriggerUseType::Execute);
}

}  // namespace isle
