// A component wrapping one resource store: the player's inventory, and the base of buildings
// (whose store holds what they still require). Every operation forwards to the store; the
// operations are virtual so that an owner can give removal its own meaning (a building
// treats delivered items as reduced requirements).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/data/Record.h"
#include "resources/ResourceStore.h"

namespace isle {

class InventoryModule : public Component {
 public:
  /// Created empty; level data may preset it and the level save restores it.
  ResourceStore resourceStore;

  virtual void AddAmount(const ResourceBase& resource) { resourceStore.AddAmount(resource); }
  virtual void AddAmount(const std::vector<ResourceBase>& resources) { resourceStore.AddAmount(resources); }
  virtual int32_t GetAmount(const ResourceBase& resource) { return resourceStore.GetAmount(resource.name); }
  virtual int32_t GetAmount(ResourceType resource) { return resourceStore.GetAmount(resource); }
  virtual bool RemoveAmount(const ResourceBase& resource) { return resourceStore.RemoveAmount(resource); }
  virtual bool RemoveAmount(const std::vector<ResourceBase>& resources) { return resourceStore.RemoveAmount(resources); }
  virtual void SetAmount(const ResourceBase& resource) { resourceStore.SetAmount(resource); }
  virtual void SetAmount(const std::vector<ResourceBase>& resources) { resourceStore.SetAmount(resources); }
  virtual void Clear() { resourceStore.Clear(); }

  /// The store's live entry list.
  std::vector<ResourceBase>& Resources() { return resourceStore.Resources(); }
  /// A new list of copies of the entries, in order.
  std::vector<ResourceBase> ResourcesCopy() { return resourceStore.Resources(); }
  /// A copy of the whole store.
  ResourceStore ResourceStoreCopy() const { return resourceStore.GetCopy(); }
  int32_t TotalAmount() const { return resourceStore.TotalAmount(); }

  static void Describe(FieldList<InventoryModule>& f) { f.Add("resourceStore", &InventoryModule::resourceStore); }
};

/// The player's inventory; the same as any inventory.
class PlayerInventoryModule : public InventoryModule {
 public:
  static void Describe(FieldList<PlayerInventoryModule>& f) { InventoryModule::Describe(f); }
};

}  // namespace isle
