/*
 * Takes payments for a building and closes itself once nothing is owed. `LoadResourceRequirements`
 * copies the debt and opens the zone, and each `AddAmount` lowers it and sends a pickable towards
 * the building's store. When the last resource is paid off, the completion triggers fire and the
 * marking and trigger are hidden. The debt falls when a payment is made, not when the item lands.
 */
#include "buildings/BuildingZone.h"

#include "buildings/BuildingState.h"
#include "platform/core/Game.h"
#include "platform/core/Transform.h"
#include "resources/InventoryModule.h"
#include "resources/PickableItemBase.h"
#include "resources/ResourcesManager.h"
#include "triggers/TriggerBase.h"

namespace isle {

void BuildingZone::InitComponents() {
  // The parts are found by name, one level at a time. A missing core leaves the other two handles
  // empty, and later code skips them.
  buildingZoneCoreObject = Handle<GameObject>(BuildingChild(&gameObject(), "BuildingZoneCore"));
  modelObject = Handle<GameObject>(BuildingChild(buildingZoneCoreObject.get(), "Model"));
  triggerObject = Handle<GameObject>(BuildingChild(buildingZoneCoreObject.get(), "Trigger"));
  componentsInited = true;
}

bool BuildingZone::Covers(Vec3 feet) {
  if (payRadius <= 0) return true;
  if (!componentsInited) InitComponents();
  // The disc lies flat in the marking's space (or the zone's, without a marking); height does
  // not matter: the trigger already holds the player near the ground of the zone.
  const Transform& disc = modelObject ? modelObject->transform() : transform();
  const Vec3 local = disc.InverseTransformPoint(feet);
  // Squared lengths avoid a root, and the edge counts as inside: with radius 2, the local point
  // (2, 5, 0) gives 4 ≤ 4.
  return local.x * local.x + local.z * local.z <= payRadius * payRadius;
}

void BuildingZone::Awake() {
  InitComponents();
  if (GameObject* source = scaleSource.get()) transform().SetLocalScale(source->transform().localScale());
}

void BuildingZone::ShowParts(bool shown) {
  if (GameObject* model = modelObject.get()) model->SetActive(shown);
  if (GameObject* trigger = triggerObject.get()) trigger->SetActive(shown);
}

void BuildingZone::Activate() {
  if (!componentsInited) InitComponents();
  // The parts are switched only when the state changes, so repeated calls do nothing.
  if (isActive) return;
  isActive = true;
  ShowParts(true);
}

void BuildingZone::Deactivate() {
  if (!componentsInited) InitComponents();
  if (!isActive) return;
  isActive = false;
  ShowParts(false);
}

void BuildingZone::LoadResourceRequirements(const ResourceStore& store) {
  // Payments reduce this copy, so the store passed in keeps its amounts.
  resourceRequirements = store.GetCopy();
  const int total = resourceRequirements.TotalAmount();
  if (total <= 0) {
    game().log().Warning("Building Zone " + name() + " : no requirements set.");
    // An empty requirement closes the zone without firing the completion triggers.
    Deactivate();
    return;
  }
  Activate();
  startAmount = static_cast<float>(total);
}

bool BuildingZone::AddAmount(const ResourceBase& resource, Vec3 position) {
  if (!isActive) return false;
  resourceRequirements.RemoveAmount(resource);
  CreatePickableItem(resource, position);
  if (resourceRequirements.GetAmount(resource.name) == 0) {
    // With 10 wood and 5 stone owed, paying the wood drops that entry but leaves a total of 5.
    // Only the stone then completes the zone.
    resourceRequirements.RemoveType(resource.name);
    TryComplete();
  }
  return true;
}

// Returns null when no item can be made. `AddAmount` ignores the result, so the payment still
// counts.
PickableItemBase* BuildingZone::CreatePickableItem(const ResourceBase& resource, Vec3 position) {
  InventoryModule* target = building.get();
  const ResourcesManager* catalog = ResourcesManager::Instanse(game());
  if (!catalog) {
    game().log().Warning(name() + " : no resource catalog; " + resource.ToString() + " is lost.");
    return nullptr;
  }
  GameObject* pickableTemplate = catalog->GetTemplatePickable(resource.name);
  if (!pickableTemplate) return nullptr;
  GameObject& copy = game().Instantiate(*pickableTemplate, position, Quat::Identity());
  PickableItemBase* item = copy.GetComponent<PickableItemBase>();
  if (!item) {
    game().log().Warning(copy.name() + " : the pickable template has no PickableItemBase.");
    return nullptr;
  }
  if (useCustomDropStats) item->InitDropStats(customDropStats);
  // Without a building store the item heads for the zone itself.
  Vec3 centre = target ? target->transform().position() : transform().position();
  Vec3 scatter = game().random().InsideUnitSphere();
  // Scatter is horizontal only: with radius 2, a scatter of (0.5, 0.3, -0.25) shifts the landing
  // by 1 in x and -0.5 in z.
  Vec3 landing{centre.x + scatter.x * randomRadius, centre.y, centre.z + scatter.z * randomRadius};
  item->SetTarget(target, landing, PickItemMode::Remove);
  item->SetAmount(resource.amount);
  return item;
}

void BuildingZone::TryComplete() {
  if (resourceRequirements.TotalAmount() != 0) return;
  // The triggers fire while the zone still counts as active; it is closed afterwards.
  ActivateTriggers(onCompleteTriggers);
  Deactivate();
}

void BuildingZone::ActivateTriggers(const std::vector<Handle<GameObject>>& holders) {
  TriggerBase::UseHolders(holders, TriggerUseType::Activate);
}
void BuildingZone::ActivateTriggers(GameObject* holder) { TriggerBase::UseHolder(holder, TriggerUseType::Activate); }

void BuildingZone::SetBuilding(InventoryModule* buildingStore) { building = Handle<InventoryModule>(buildingStore); }

}  // namespace isle
