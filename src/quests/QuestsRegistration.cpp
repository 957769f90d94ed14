/*
 * Puts two quest types into the caller's type table, each keyed by its class name.
 */
#include "quests/QuestsRegistration.h"

#include "quests/QuestLineManager.h"
#include "platform/core/TypeRegistry.h"

namespace isle {

void RegisterQuestsTypes(TypeRegistry& types) {
  types.Register<QuestLineManager>("QuestLineManager");
  types.Register<UIQuestPanel>("UIQuestPanel");
}

}  // namespace isle
