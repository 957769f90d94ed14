// The wheels of a mill that turn while its factory is in service and stand still otherwise.
#pragma once

#include <vector>

#include "buildings/BuildingProductionModule.h"
#include "frame/level/WheeledCannon.h"
#include "platform/core/Component.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"

namespace isle {

/// Rolls `wheels` forward at `speed` while the production module of `factory` (by default the
/// first one up its own parents) is active, and stops them when it is not. Each frame costs one
/// flag read; the wheels are told only when the flag changes.
class FactoryWheels : public Component {
 public:
  /// The building whose production turns the wheels; optional.
  Handle<GameObject> factory;
  std::vector<Handle<AO_Wheel>> wheels;
  /// The wheels' animation speed factor while turning.
  float speed = 1;

  static void Describe(FieldList<FactoryWheels>& f) {
    f.Add("factory", &FactoryWheels::factory).Add("wheels", &FactoryWheels::wheels).Add("speed", &FactoryWheels::speed);
  }

  void Start() override;
  void Update() override;
  bool Turning() const { return turning_; }

 private:
  Handle<BuildingProductionModule> production_;
  bool turning_ = false;
};

}  // namespace isle
