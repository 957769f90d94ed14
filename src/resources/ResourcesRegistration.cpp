/*
 * Fills a type table with this folder's component classes, one name string per class, in a single
 * call that keeps no state of its own.
 */
#include "resources/ResourcesRegistration.h"

#include "resources/FlyingItemMovementModule.h"
#include "resources/InventoryModule.h"
#include "resources/PickableItemBase.h"
#include "resources/ResourceObjectBase.h"
#include "resources/ResourceObjectModules.h"
#include "resources/ResourcesManager.h"
#include "platform/core/TypeRegistry.h"

namespace isle {

// Each string is the key that data files use, so renaming a C++ class must leave its string alone,
// and a new component needs its own line here before data can name it.
void RegisterResourcesTypes(TypeRegistry& types) {
  types.Register<InventoryModule>("InventoryModule");
  types.Register<PlayerInventoryModule>("PlayerInventoryModule");
  types.Register<ResourcesManager>("ResourcesManager");
  types.Register<FlyingItemMovementModule>("FlyingItemMovementModule");
  types.Register<TestFlyingItem>("TestFlyingItem");
  types.Register<PickableItemBase>("PickableItemBase");
  types.Register<ResourceObjectBase>("ResourceObjectBase");
  types.Register<ResourceObjectModel>("ResourceObjectModel");
  types.Register<ResourceObjectAnimationModule>("ResourceObjectAnimationModule");
  types.Register<ResourceObjectStatusBarModule>("ResourceObjectStatusBarModule");
  types.Register<ResourceStateEffectModule>("ResourceStateEffectModule");
}

}  // namespace isle
