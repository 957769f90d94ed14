/*
 * Looks up the production module once in Start, then passes changes of its active flag on to the
 * wheels.
 */
#include "frame/level/FactoryWheels.h"

#include "platform/core/GameObject.h"

namespace isle {

void FactoryWheels::Start() {
  // A factory that is set but has no production module does not fall back to the parents, so the
  // wheels stay still.
  GameObject* building = factory.get();
  production_ = Handle<BuildingProductionModule>(building ? building->GetComponent<BuildingProductionModule>()
                                                          : gameObject().GetComponentInParent<BuildingProductionModule>());
}

void FactoryWheels::Update() {
  BuildingProductionModule* module = production_.get();
  bool inService = module && module->IsActive();
  if (inService == turning_) return;
  turning_ = inService;
  for (Handle<AO_Wheel>& w : wheels) {
    if (AO_Wheel* wheel = w.get()) {
      if (inService)
        wheel->RotateForward(speed);
      else
        wheel->Stop();
    }
  }
}

}  // namespace isle
