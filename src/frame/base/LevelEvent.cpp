/*
 * Runs the calls configured in data, then the listeners added by code. Each target is resolved
 * just before its own call, so one destroyed by an earlier call is logged and skipped.
 */
#include "frame/base/LevelEvent.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace isle {

void LevelEvent::Invoke(Log& log, std::string_view owner) {
  // Copied: a call may change the owner's configuration (or destroy the owner) while it runs.
  const std::vector<LevelEventCall> configured = calls;
  for (const LevelEventCall& call : configured) {
    Component* target = call.target.get();
    if (!target) {
      log.Warning(std::string(owner) + " : level event call *" + call.method + "* has no target.");
      continue;
    }
    if (call.method == "GameObject.SetActive") {
      // Any argument other than the exact text "false" switches the object on.
      target->gameObject().SetActive(call.argument != "false");
      continue;
    }
    auto* receiver = dynamic_cast<LevelEventReceiver*>(target);
    // A target that is no receiver and one that rejects the name log the same warning.
    if (!receiver || !receiver->ReceiveLevelEvent(call.method, call.argument)) {
      log.Warning(std::string(owner) + " : " + target->name() + " has no level method *" + call.method + "*.");
    }
  }
  listeners_.Invoke();
}

}  // namespace isle
