// The marked patch of ground beside a building under construction where the player deposits
// resources. The zone keeps its own copy of what is still to be deposited (so that resources
// already on their way are not asked for twice); each deposited batch is taken off the copy and
// launched as a flying item that lands in the building and reduces the building's store there.
// The zone completes (fires its triggers and switches off) when its copy is empty, the
// building a moment later, when the last batch lands.
//
// Layout: the zone's object holds this and the rigid body of its trigger; child
// "BuildingZoneCore" holds "Model" (the visible marking) and "Trigger" (the trigger collider,
// tagged "BuildingZone", through which the player's build module finds the zone).
//
// The zone pays where its marking is drawn: the trigger only tells the build module that the
// player is near; a deposit is made while the player's feet stand on the disc of `payRadius`
// around the marking's centre (measured in the marking's own space, so a scaled zone pays on
// its scaled disc). A `payRadius` of 0 pays wherever the trigger reaches.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"
#include "platform/math/Vector.h"
#include "frame/base/FlyingItemStats.h"
#include "resources/ResourceStore.h"

namespace isle {

class InventoryModule;
class PickableItemBase;

class BuildingZone : public Component {
 public:
  Handle<GameObject> buildingZoneCoreObject, modelObject, triggerObject;
  /// The store of the owning building, where the launched items land (set by the building
  /// when it finds its parts).
  Handle<InventoryModule> building;
  /// When set, the zone takes this object's local scale on creation.
  Handle<GameObject> scaleSource;
  /// The zone's own copy of what is still to be deposited.
  ResourceStore resourceRequirements;
  bool isActive = true;
  /// Launch items with `customDropStats` instead of the game-wide default.
  bool useCustomDropStats = false;
  PickableItemDropStats customDropStats;
  /// Metres: horizontal scatter of the landing points around the building.
  float randomRadius = 1;
  /// Trigger holders activated when everything has been deposited.
  std::vector<Handle<GameObject>> onCompleteTriggers;
  /// Total of the requirements when they were last loaded.
  float startAmount = 0;
  /// Metres in the marking's space: the radius of the drawn disc that pays (0: the trigger).
  float payRadius = 0;
  bool componentsInited = false;

  /// The copy's live entry list.
  std::vector<ResourceBase>& ResourceRequirements() { return resourceRequirements.Resources(); }
  /// Units of each kind one deposit may move: truncate(startAmount / 20 + 1).
  int ResourceFillSpeed() const { return static_cast<int>(startAmount / 20.0f + 1.0f); }
  bool IsActive() const { return isActive; }
  /// Whether a player standing at `feet` (world) stands on the paying disc.
  bool Covers(Vec3 feet);

  void Awake() override;

  /// Shows the marking and the trigger / hides them; nothing when already in that state.
  void Activate();
  void Deactivate();
  /// Takes a fresh copy of `store`. An empty copy switches the zone off (with a diagnostic
  /// line) and keeps `startAmount`; otherwise the zone switches on and `startAmount` is the
  /// copy's total.
  void LoadResourceRequirements(const ResourceStore& store);
  /// Deposits one batch brought from `position` (the player's): false when the zone is
  /// inactive; otherwise the batch is taken off the copy and launched, a kind that reached 0
  /// leaves the copy, and the zone tries to complete. Callers offer only what the copy covers.
  bool AddAmount(const ResourceBase& resource, Vec3 position);
  /// Launches the flying item for a batch toward the building (mode Remove); null when the
  /// kind has no pickable template or there is no building.
  PickableItemBase* CreatePickableItem(const ResourceBase& resource, Vec3 position);
  /// With nothing left in the copy: fires the completion triggers and switches off.
  void TryComplete();
  void ActivateTriggers(const std::vector<Handle<GameObject>>& holders);
  void ActivateTriggers(GameObject* holder);
  void SetBuilding(InventoryModule* buildingStore);

  void InitComponents();

  static void Describe(FieldList<BuildingZone>& f) {
    f.Add("scaleSource", &BuildingZone::scaleSource)
        .Add("resourceRequirements", &BuildingZone::resourceRequirements)
        .Add("isActive", &BuildingZone::isActive)
        .Add("useCustomDropStats", &BuildingZone::useCustomDropStats)
        .Add("customDropStats", &BuildingZone::customDropStats)
        .Add("randomRadius", &BuildingZone::randomRadius)
        .Add("onCompleteTriggers", &BuildingZone::onCompleteTriggers)
        .Add("startAmount", &BuildingZone::startAmount)
        .Add("payRadius", &BuildingZone::payRadius);
  }

 private:
  void ShowParts(bool shown);
};

}  // namespace isle
