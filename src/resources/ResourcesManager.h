// The game-wide resource catalog: for every kind its icon, world material and pickable
// template. Single instance, persistent across scene loads; the catalog itself is level data
// and is indexed once, on creation.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Game.h"
#include "resources/ResourceBase.h"
#include "resources/ResourceInfo.h"

namespace isle {

class ResourcesManager : public Component {
 public:
  /// The catalog in level-data order; each kind at most once.
  std::vector<ResourceInfo> resourceInfo;

  static ResourcesManager* Instanse(Game& game) { return game.Instance<ResourcesManager>(); }

  void Awake() override;

  /// The kind's icon, or "" (with a diagnostic line) when the catalog lacks the kind.
  std::string GetIconSprite(ResourceType resourceName) const;
  /// The kind's world material name, or "" (with a diagnostic line).
  std::string GetIconMaterial(ResourceType resourceName) const;
  /// The kind's pickable template, or null (with a diagnostic line).
  GameObject* GetTemplatePickable(ResourceType resourceName) const;
  /// The kind's whole entry, or null (with a diagnostic line).
  const ResourceInfo* GetInfo(ResourceType resourceName) const;
  /// The kind of the catalog entry at `index`; Nothing (with a diagnostic line) out of range.
  ResourceType GetNameByIndex(int index) const;
  /// One record (kind, 1) per catalog entry, in catalog order.
  std::vector<ResourceBase> GetAllResources() const;

  static void Describe(FieldList<ResourcesManager>& f) { f.Add("resourceInfo", &ResourcesManager::resourceInfo); }

 private:
  std::unordered_map<ResourceType, ResourceInfo> resourceIconsDictionary;
};

}  // namespace isle
