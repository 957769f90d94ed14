/*
 * Turns a unit's death into pickable items flying to the player. Creation subscribes to the
 * sibling unit's death event, the handler rolls the drop table, and each resulting pack is spawned
 * separately. Catalog and receiver are resolved before the first roll, so a missing one ends the
 * handler with nothing spawned.
 */
#include "units/UnitDropModule.h"

#include "platform/core/Game.h"
#include "platform/core/Transform.h"
#include "platform/math/Quat.h"
#include "resources/PickableItemBase.h"
#include "resources/ResourceObjectBase.h"
#include "resources/ResourcesManager.h"
#include "units/UnitBase.h"

namespace isle {

void UnitDropModule::Awake() {
  unitBase = GetComponent<UnitBase>();
  if (UnitBase* unit = unitBase.get())
    subscription_ = unit->OnDeath.Add([this](UnitBase& u, const std::string& source) { OnDeathExecute(u, source); });
  else
    game().log().Warning(name() + " : UnitDropModule has no unit core; it never drops.");
}

void UnitDropModule::OnDestroy() {
  if (UnitBase* unit = unitBase.get()) unit->OnDeath.Remove(subscription_);
}

void UnitDropModule::OnDeathExecute(UnitBase& deadUnit, const std::string& sourceName) {
  if (unitDrops.empty()) return;
  Game& g = game();
  const ResourcesManager* catalog = ResourcesManager::Instanse(g);
  if (!catalog) {
    g.log().Warning(name() + " : no resource catalog; nothing drops.");
    return;
  }
  const PickableReceiver receiver = PlayerPickableReceiver(g, name());
  if (!receiver.inventory) {
    // Without a player the receiver's look-up has said so; a player without an inventory not.
    if (receiver.target) g.log().Warning(name() + " : the player has no inventory; nothing drops.");
    return;
  }
  Random& random = g.random();
  for (UnitDrop& drop : unitDrops) {
    const GameObject* itemTemplate = catalog->GetTemplatePickable(drop.resourceType);
    if (!itemTemplate) continue;  // the catalog has named the missing kind
    // The strict comparison keeps a chance of 0 from ever dropping, even when the roll is exactly
    // 0.
    if (!(random.Range(0.0f, 1.0f) < drop.dropChanse)) continue;
    if (drop.packsMax < drop.packsMin) drop.packsMax = drop.packsMin;
    // The integer range excludes its upper bound, hence the + 1: packs 2 to 4 call Range(2, 5) and
    // give 2, 3 or 4.
    const int packs = random.Range(drop.packsMin, drop.packsMax + 1);
    for (int i = 0; i < packs; ++i) DropItem(*itemTemplate, drop.amountPerPack, receiver);
  }
}

void UnitDropModule::DropItem(const GameObject& itemTemplate, int amount, const PickableReceiver& receiver) {
  const Vec3 p = game().random().InsideUnitSphere();
  // Only the horizontal part of the random point is used; the height is fixed at 1, so packs never
  // start below the corpse's position.
  const Vec3 at = transform().position() + Vec3{p.x, 1, p.z};
  GameObject& copy = game().Instantiate(itemTemplate, at, Quat::Identity());
  PickableItemBase* item = copy.GetComponent<PickableItemBase>();
  if (!item) {
    game().log().Warning(copy.name() + " has no PickableItemBase.");
    return;
  }
  item->SetTarget(receiver.inventory, receiver.target, PickItemMode::Add);
  item->SetAmount(amount);
}

}  // namespace isle
