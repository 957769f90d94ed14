/*
 * Answers questions about resource kinds from a catalog list. Awake registers the manager with the
 * game and fills a map from that list; GetInfo searches the map, and the icon, material and
 * template getters all go through it. GetNameByIndex and GetAllResources read the list directly,
 * in its order.
 */
#include "resources/ResourcesManager.h"

#include "platform/core/Game.h"

namespace isle {

void ResourcesManager::Awake() {
  game().RegisterInstance(*this);
  game().DontDestroyOnLoad(gameObject());
  resourceIconsDictionary.clear();
  // The map holds copies, so later edits to resourceInfo do not reach GetInfo. emplace keeps the
  // first entry when a kind is listed twice.
  for (const ResourceInfo& info : resourceInfo) resourceIconsDictionary.emplace(info.name, info);
}

const ResourceInfo* ResourcesManager::GetInfo(ResourceType resourceName) const {
  auto it = resourceIconsDictionary.find(resourceName);
  // Points into the map, so it is valid until the map is cleared.
  if (it != resourceIconsDictionary.end()) return &it->second;
  game().log().Warning("ResourceManager : does not contain *" + ResourceTypeName(resourceName) + "*");
  return nullptr;
}

std::string ResourcesManager::GetIconSprite(ResourceType resourceName) const {
  const ResourceInfo* info = GetInfo(resourceName);
  return info ? info->iconSprite : std::string();
}

std::string ResourcesManager::GetIconMaterial(ResourceType resourceName) const {
  const ResourceInfo* info = GetInfo(resourceName);
  return info ? info->iconMaterial : std::string();
}

GameObject* ResourcesManager::GetTemplatePickable(ResourceType resourceName) const {
  const ResourceInfo* info = GetInfo(resourceName);
  // Null means either an unknown kind or an entry without a template; only the first logs a
  // warning.
  return info ? info->templatePickableResource.get() : nullptr;
}

ResourceType ResourcesManager::GetNameByIndex(int index) const {
  if (index < 0 || index >= static_cast<int>(resourceInfo.size())) {
    game().log().Warning("ResourceManager : does not contain index *" + std::to_string(index) + "*");
    return ResourceType::Nothing;
  }
  return resourceInfo[index].name;
}

std::vector<ResourceBase> ResourcesManager::GetAllResources() const {
  std::vector<ResourceBase> all;
  all.reserve(resourceInfo.size());
  // The amount is 1 for every kind, not a stored quantity.
  for (const ResourceInfo& info : resourceInfo) all.emplace_back(info.name, 1);
  return all;
}

}  // namespace isle
