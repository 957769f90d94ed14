// Varies a monster's look, position and facing when play starts for it, in this order: one of
// `availableModels` chosen uniformly is switched on and every other one off (nothing changes
// when the list is empty); the position moves by up to `randomPositionRadius` horizontally;
// the heading turns to a uniform angle in [0°, 360°], pitch and roll kept.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"

namespace isle {

class UnitRandomModule : public Component {
 public:
  bool randomModel = true;
  /// The unit's alternative models.
  std::vector<Handle<GameObject>> availableModels;
  /// World units; 0 keeps the position.
  float randomPositionRadius = 0;
  bool randomRotation = true;

  void Start() override;

  static void Describe(FieldList<UnitRandomModule>& f) {
    f.Add("randomModel", &UnitRandomModule::randomModel)
        .Add("availableModels", &UnitRandomModule::availableModels)
        .Add("randomPositionRadius", &UnitRandomModule::randomPositionRadius)
        .Add("randomRotation", &UnitRandomModule::randomRotation);
  }
};

}  // namespace isle
