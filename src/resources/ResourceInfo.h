// One entry of the resource catalog (level data): how a kind looks and what it drops as.
#pragma once

#include <string>

#include "platform/core/References.h"
#include "platform/data/Record.h"
#include "resources/ResourceType.h"

namespace isle {

struct ResourceInfo {
  ResourceType name = ResourceType::Nothing;
  /// The picture shown for the kind in the user interface (an emoji).
  std::string iconSprite;
  /// The name of the material icons drawn in the world use.
  std::string iconMaterial;
  /// Copied when a resource of this kind is dropped as a pickable item.
  Handle<GameObject> templatePickableResource;

  static void Describe(FieldList<ResourceInfo>& f) {
    f.Add("name", &ResourceInfo::name)
        .Add("iconSprite", &ResourceInfo::iconSprite)
        .Add("iconMaterial", &ResourceInfo::iconMaterial)
        .Add("templatePickableResource", &ResourceInfo::templatePickableResource);
  }
};

}  // namespace isle
