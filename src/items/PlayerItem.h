// Plain item holders as components: an item's name, kind, icon, level, requirements and combat
// bonus on an object, and a tool with its damage, range and speed. The equipment works on
// catalog records (PlayerItemData) instead; these only carry data for scenes that want it.
#pragma once

#include <string>
#include <vector>

#include "items/PlayerItemData.h"
#include "platform/core/Component.h"
#include "platform/data/Record.h"
#include "resources/ResourceBase.h"
#include "units/UnitStats.h"

namespace isle {

class IPlayerItem {
 public:
  virtual ~IPlayerItem() = default;
  virtual const std::string& Name() const = 0;
  virtual PlayerItemType ItemType() const = 0;
  virtual const std::string& Icon() const = 0;
  virtual int Level() const = 0;
  virtual const std::vector<ResourceBase>& ResourcesRequirements() const = 0;
  virtual UnitStats BonusStats() const = 0;
};

class PlayerItem : public Component, public IPlayerItem {
 public:
  PlayerItemData itemData;
  std::string itemName;
  PlayerItemType itemType = PlayerItemType::WeaponMelee;
  std::string icon;
  int level = 0;
  std::vector<ResourceBase> resourcesRequirements;
  UnitStats bonusStats;

  const std::string& Name() const override { return itemName; }
  PlayerItemType ItemType() const override { return itemType; }
  const std::string& Icon() const override { return icon; }
  int Level() const override { return level; }
  const std::vector<ResourceBase>& ResourcesRequirements() const override { return resourcesRequirements; }
  UnitStats BonusStats() const override { return bonusStats; }

  static void Describe(FieldList<PlayerItem>& f) {
    f.Add("itemData", &PlayerItem::itemData)
        .Add("itemName", &PlayerItem::itemName)
        .Add("itemType", &PlayerItem::itemType)
        .Add("icon", &PlayerItem::icon)
        .Add("level", &PlayerItem::level)
        .Add("resourcesRequirements", &PlayerItem::resourcesRequirements)
        .Add("bonusStats", &PlayerItem::bonusStats);
  }
};

class PlayerTool : public PlayerItem {
 public:
  int damage = 1;
  float range = 1;
  float speed = 1;

  virtual int Damage() const { return damage; }
  virtual float Range() const { return range; }
  virtual float Speed() const { return speed; }

  static void Describe(FieldList<PlayerTool>& f) {
    PlayerItem::Describe(f);
    f.Add("damage", &PlayerTool::damage).Add("range", &PlayerTool::range).Add("speed", &PlayerTool::speed);
  }
};

}  // namespace isle
