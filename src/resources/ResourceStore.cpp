/*
 * Keeps amounts per kind in a list, with a map from kind to list position beside it. IndexOf reads
 * only the map, so methods that look up a kind call EnsureIndex first. Appending records the new
 * position, while removing an entry rebuilds the whole map. The list forms of AddAmount and
 * SetAmount apply their records one after another.
 */
#include "resources/ResourceStore.h"

namespace isle {

// Amounts may be changed through this reference, but adding, removing or reordering entries leaves
// the index out of step.
std::vector<ResourceBase>& ResourceStore::Resources() {
  EnsureIndex();
  return resourcesList;
}

int32_t ResourceStore::TotalAmount() const {
  int32_t total = 0;
  for (const ResourceBase& r : resourcesList) total += r.amount;
  return total;
}

void ResourceStore::AddAmount(const ResourceBase& resource) {
  EnsureIndex();
  int at = IndexOf(resource.name);
  if (at >= 0) {
    resourcesList[at].amount += resource.amount;
    return;
  }
  resourcesList.emplace_back(resource.name, resource.amount);
  // Without this the next lookup would miss the kind and append a second entry.
  resourcesDictionary[resource.name] = static_cast<int>(resourcesList.size()) - 1;
}

void ResourceStore::AddAmount(const std::vector<ResourceBase>& resources) {
  for (const ResourceBase& r : resources) AddAmount(r);
}

bool ResourceStore::RemoveAmount(const ResourceBase& resource) {
  EnsureIndex();
  int at = IndexOf(resource.name);
  // Asking for 0 of an absent kind fails here but passes the check in the list form.
  if (at < 0) return false;
  if (resourcesList[at].amount < resource.amount) return false;
  resourcesList[at].amount -= resource.amount;
  return true;
}

bool ResourceStore::RemoveAmount(const std::vector<ResourceBase>& resources) {
  EnsureIndex();
  // This pass only reads: with 5 Oak and 1 Stone stored, asking for 3 Oak and 2 Stone returns
  // false with the Oak untouched.
  for (const ResourceBase& r : resources) {
    int at = IndexOf(r.name);
    int32_t stored = at < 0 ? 0 : resourcesList[at].amount;
    if (stored < r.amount) return false;
  }
  for (const ResourceBase& r : resources) RemoveAmount(r);
  return true;
}

void ResourceStore::SetAmount(const ResourceBase& resource) {
  EnsureIndex();
  int at = IndexOf(resource.name);
  if (at >= 0) {
    resourcesList[at].amount = resource.amount;
    return;
  }
  resourcesList.emplace_back(resource.name, resource.amount);
  resourcesDictionary[resource.name] = static_cast<int>(resourcesList.size()) - 1;
}

void ResourceStore::SetAmount(const std::vector<ResourceBase>& resources) {
  // For a repeated kind the last record wins, whereas AddAmount sums them.
  for (const ResourceBase& r : resources) SetAmount(r);
}

int32_t ResourceStore::GetAmount(ResourceType resourceName) {
  EnsureIndex();
  int at = IndexOf(resourceName);
  return at < 0 ? 0 : resourcesList[at].amount;
}

void ResourceStore::RemoveType(const ResourceBase& resource) { RemoveType(resource.name); }

void ResourceStore::RemoveType(ResourceType resourceName) {
  EnsureIndex();
  int at = IndexOf(resourceName);
  if (at < 0) return;
  resourcesList.erase(resourcesList.begin() + at);
  resourcesDictionary.erase(resourceName);
  // Later entries have moved: removing the first of three turns positions 1 and 2 into 0 and 1.
  RebuildIndex();
}

ResourceStore ResourceStore::GetCopy() const {
  ResourceStore copy;
  // Only the list is copied; the new store builds its own index on first use.
  copy.resourcesList = resourcesList;
  return copy;
}

void ResourceStore::Clear() {
  resourcesList.clear();
  resourcesDictionary.clear();
}

void ResourceStore::EnsureIndex() {
  if (isInited) return;
  isInited = true;
  RebuildIndex();
}

void ResourceStore::RebuildIndex() {
  resourcesDictionary.clear();
  for (size_t p = 0; p < resourcesList.size(); ++p) resourcesDictionary[resourcesList[p].name] = static_cast<int>(p);
}

int ResourceStore::IndexOf(ResourceType kind) const {
  auto it = resourcesDictionary.find(kind);
  return it == resourcesDictionary.end() ? -1 : it->second;
}

}  // namespace isle
