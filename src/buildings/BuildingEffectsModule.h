// The completion effects of a building: a copy of an effect template at the building's
// "BuildingCore/EffectsPosition", the "building_upgrade" sound and a light haptic impact.
// Effects stay off while the level suppresses them (the first moments of a level, while it is
// set up and restored); in a scene without a level bootstrap nothing suppresses them.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"

namespace isle {

class BuildingEffectsModule : public Component {
 public:
  /// Copied when construction completes / when an upgrade tier is reached (may be empty).
  Handle<GameObject> templateConstructionComplete;
  Handle<GameObject> templateUpgradeComplete;
  Handle<GameObject> buildingCore;
  Handle<GameObject> effectsPosition;
  bool componentsInited = false;

  void Awake() override { InitComponents(); }

  void CreateConstructionComplete();
  void CreateUpgradeComplete();
  /// The copy (without the gate), or null when the template is empty.
  GameObject* CreateEffect(const GameObject* effectTemplate);

  void InitComponents();

  static void Describe(FieldList<BuildingEffectsModule>& f) {
    f.Add("templateConstructionComplete", &BuildingEffectsModule::templateConstructionComplete)
        .Add("templateUpgradeComplete", &BuildingEffectsModule::templateUpgradeComplete);
  }

 private:
  bool EffectsAllowed() const;
};

}  // namespace isle
