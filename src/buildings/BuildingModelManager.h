// The model of a building (or of one upgrade tier): a set of stage objects shown one at a time
// as construction progresses, and the obstacle box that cuts the building's footprint out of the
// navigation mesh.
//
// Layout: the first child carries the `DynamicCollider` (box collider and mesh cut); every
// further child is one stage with a `BuildingStateScript`, in growth order (first = bare site,
// last = finished building). Components are looked up on first use, so the layout may be built
// before or after the manager is added.
#pragma once

#include <vector>

#include "buildings/BuildingStateScript.h"
#include "frame/base/DynamicCollider.h"
#include "platform/core/Component.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"

namespace isle {

class BuildingModelManager : public Component {
 public:
  Handle<DynamicCollider> dynamicCollider;
  /// The stages in growth order (filled on first use).
  std::vector<Handle<BuildingStateScript>> states;
  /// Index of the stage shown.
  int currentState = 0;
  /// A stage has been shown at least once.
  bool inited = false;
  bool componentsInited = false;

  void Awake() override { InitComponents(); }

  /// Shows / hides the whole model.
  void Activate();
  void Deactivate();
  /// Shows the stage for `progress` in [0, 1] (clamped): the first stage at exactly 0, the last
  /// only at exactly 1, otherwise floor(progress × (count − 1)).
  void SetProgress(float progress);
  void SetFirstState() { SetProgress(0); }
  void SetLastState() { SetProgress(1); }
  /// Shows the stage at `index` (clamped) and hides the others, and sets the obstacle box as
  /// that stage wants it. Without stages: a diagnostic line and no change.
  void SetState(int index);
  int StageCount() const { return static_cast<int>(states.size()); }

  void InitComponents();

  static void Describe(FieldList<BuildingModelManager>& f) {
    f.Add("currentState", &BuildingModelManager::currentState);
  }
};

}  // namespace isle
