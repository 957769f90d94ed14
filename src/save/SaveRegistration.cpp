/*
 * Enters the GameStatistics component in the type table it is given.
 */
#include "save/SaveRegistration.h"

#include "save/GameStatistics.h"
#include "platform/core/TypeRegistry.h"

namespace isle {

void RegisterSaveTypes(TypeRegistry& types) {
  types.Register<GameStatistics>("GameStatistics");
}

}  // namespace isle
