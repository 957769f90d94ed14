/*
 * Ties the character component classes to the name strings that data refers to; a string changed
 * here no longer matches data written with the old name.
 */
#include "characters/CharactersRegistration.h"

#include "characters/GameUINPSSmile.h"
#include "characters/UnitAINPSModule.h"
#include "characters/UnitAIOrcBossTutorial.h"
#include "characters/UnitAIPrincess.h"
#include "platform/core/TypeRegistry.h"

namespace isle {

void RegisterCharactersTypes(TypeRegistry& types) {
  types.Register<UnitAINPSModule>("UnitAINPSModule");
  types.Register<UnitAIPrincess>("UnitAIPrincess");
  types.Register<UnitAIOrcBossTutorial>("UnitAIOrcBossTutorial");
  types.Register<GameUINPSSmile>("GameUINPSSmile");
}

}  // namespace isle
