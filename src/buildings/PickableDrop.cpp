/*
 * Splits an amount of one resource into stacks and launches each as its own item toward the
 * player's inventory. The template is looked up first, so a missing one leaves the amount
 * untouched; after that the loop runs the amount down to 0.
 */
#include "buildings/PickableDrop.h"

#include <algorithm>

#include "platform/core/Game.h"
#include "resources/PickableItemBase.h"
#include "resources/ResourceObjectBase.h"
#include "resources/ResourcesManager.h"

namespace isle {

void DropPickables(Game& game, const std::string& sender, ResourceBase& resource, int maxAmountPerStack, Vec3 origin,
                   float height) {
  ResourcesManager* catalog = ResourcesManager::Instanse(game);
  GameObject* source = catalog ? catalog->GetTemplatePickable(resource.name) : nullptr;
  if (!source) {
    game.log().Warning(sender + " has no pickable template for " + ResourceTypeName(resource.name) + ".");
    return;
  }
  if (resource.amount <= 0) return;
  const PickableReceiver receiver = PlayerPickableReceiver(game, sender);
  // A limit of 0 or less becomes 1, since a stack of 0 would keep the loop running forever.
  const int stackLimit = std::max(maxAmountPerStack, 1);
  while (resource.amount > 0) {
    Vec3 r = game.random().InsideUnitSphere();
    GameObject& copy = game.Instantiate(*source, origin + Vec3{r.x, height, r.z}, Quat::Identity());
    // With a limit of 10, an amount of 25 leaves as 10, 10 and 5.
    const int stack = std::min(stackLimit, resource.amount);
    resource.amount -= stack;
    auto* item = copy.GetComponent<PickableItemBase>();
    if (!item) {
      game.log().Warning(copy.name() + " : the pickable template has no PickableItemBase.");
      continue;
    }
    item->SetTarget(receiver.inventory, receiver.target, PickItemMode::Add);
    item->SetAmount(stack);
  }
}

}  // namespace isle
