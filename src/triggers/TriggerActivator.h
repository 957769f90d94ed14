// A trigger whose action uses other triggers: when it fires it activates, deactivates, pauses,
// restarts and executes the triggers of its holder lists, lists in that order, holders in list
// order. One firing can thus start a chain that fires in the same frame.
#pragma once

#include <vector>

#include "triggers/TriggerBase.h"

namespace isle {

class TriggerActivator : public TriggerBase {
 public:
  std::vector<Handle<GameObject>> activateTriggers;
  std::vector<Handle<GameObject>> deactivateTriggers;
  std::vector<Handle<GameObject>> pauseTriggers;
  std::vector<Handle<GameObject>> restartTriggers;
  std::vector<Handle<GameObject>> executeTriggers;

  static void Describe(FieldList<TriggerActivator>& f) {
    TriggerBase::Describe(f);
    f.Add("activateTriggers", &TriggerActivator::activateTriggers)
        .Add("deactivateTriggers", &TriggerActivator::deactivateTriggers)
        .Add("pauseTriggers", &TriggerActivator::pauseTriggers)
        .Add("restartTriggers", &TriggerActivator::restartTriggers)
        .Add("executeTriggers", &TriggerActivator::executeTriggers);
  }

 protected:
  void ExecuteAction() override;

  void UseTriggers(const std::vector<Handle<GameObject>>& triggersParents, TriggerUseType useType) {
    UseHolders(triggersParents, useType);
  }
  void UseTriggers(GameObject* triggersParent, TriggerUseType useType) { UseHolder(triggersParent, useType); }
};

}  // namespace isle
