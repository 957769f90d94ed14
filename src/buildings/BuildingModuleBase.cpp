/*
 * Turns building state changes into virtual calls that derived modules can override.
 */
#include "buildings/BuildingModuleBase.h"

namespace isle {

void BuildingModuleBase::SetBuildingState(BuildingState state) {
  if (state == BuildingState::PostComplete)
    Activate();
  else
    Deactivate();
}

}  // namespace isle
