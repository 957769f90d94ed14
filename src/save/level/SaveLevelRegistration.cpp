/*
 * Binds the level save component to the name that data files use.
 */
#include "save/level/SaveLevelRegistration.h"

#include "save/level/GameLevelSave.h"
#include "platform/core/TypeRegistry.h"

namespace isle {

void RegisterSaveLevelTypes(TypeRegistry& types) {
  types.Register<GameLevelSave>("GameLevelSave");
}

}  // namespace isle
