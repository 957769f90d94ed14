// One level of one equipment item: an immutable catalog definition. The catalog
// (`PlayerItemsManager`) owns these records and never changes them; whatever the player wears is
// a private copy made with `GetCopy`, so an equipped item can be altered without touching the
// catalog. Models and the icon are shared between a record and its copies (templates are
// copied when shown, never modified).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "items/PlayerItemType.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"
#include "items/PlayerCharacterType.h"
#include "resources/ResourceBase.h"
#include "units/UnitStats.h"

namespace isle {

class PlayerItemModel;

/// Per-look models of an item; an empty entry means "use the item's default model".
struct SpecificModels {
  Handle<PlayerItemModel> modelMaleWhite;
  Handle<PlayerItemModel> modelMaleBlack;
  Handle<PlayerItemModel> modelFemaleWhite;
  Handle<PlayerItemModel> modelFemaleBlack;

  /// The entry of that look; any value that is not MaleBlack, FemaleWhite or FemaleBlack reads
  /// `modelMaleWhite`. May be null.
  PlayerItemModel* GetModel(PlayerCharacterType characterType) const;

  static void Describe(FieldList<SpecificModels>& f);
};

class PlayerItemData {
 public:
  /// Display name; also the tool name reported to analytics.
  std::string itemName;
  PlayerItemType itemType = PlayerItemType::WeaponMelee;
  /// Default model template (a character model for body armor).
  Handle<PlayerItemModel> model;
  /// Per-look models, or none.
  std::optional<SpecificModels> specificModels;
  /// Icon shown in the user interface (an emoji, as resource icons are).
  std::string icon;
  /// Equals the record's index in the catalog list of its kind.
  int level = 0;
  /// Paid at the upgrade station to obtain this level.
  std::vector<ResourceBase> resourcesRequirements;
  UnitStats bonusStatsAbsolute;
  /// Fractions added onto 1 by the stats composition (0.1 means +10 %).
  UnitStats bonusStatsMultipliers;
  UnitStatsGather bonusStatsGatherAbsolute;
  UnitStatsGather bonusStatsGatherMultipliers;

  PlayerItemData() = default;
  PlayerItemData(const PlayerItemData&) = default;
  PlayerItemData& operator=(const PlayerItemData&) = default;
  virtual ~PlayerItemData() = default;

  virtual const std::string& Name() const { return itemName; }
  virtual PlayerItemType ItemType() const { return itemType; }
  virtual PlayerItemModel* Model() const;
  virtual const std::string& Icon() const { return icon; }
  virtual int Level() const { return level; }
  /// The list itself (not a copy).
  virtual std::vector<ResourceBase>& ResourcesRequirements() { return resourcesRequirements; }
  virtual const std::vector<ResourceBase>& ResourcesRequirements() const { return resourcesRequirements; }
  virtual UnitStats BonusStatsAbsolute() const { return bonusStatsAbsolute; }
  virtual UnitStats BonusStatsMultipliers() const { return bonusStatsMultipliers; }
  virtual UnitStatsGather BonusStatsGatherAbsolute() const { return bonusStatsGatherAbsolute; }
  virtual UnitStatsGather BonusStatsGatherMultipliers() const { return bonusStatsGatherMultipliers; }
  /// The labelled positive bonuses for the upgrade popup: combat absolute, combat multipliers,
  /// gathering absolute, gathering multipliers, each in its record's label order.
  virtual std::vector<StatsString> ItemBonusStatsStrings() const;

  /// A new record with the same values, its own requirements list and its own bonus records;
  /// models and icon are shared.
  PlayerItemData GetCopy() const;
  /// A new list with a new record per requirement.
  std::vector<ResourceBase> ResourceRequirementsCopy() const;
  /// The model shown for that look: the look's specific model when one is set, else `model`.
  PlayerItemModel* GetModel(PlayerCharacterType characterType) const;

  static void Describe(FieldList<PlayerItemData>& f);
};

/// The stored asset the catalog lists hold: one definition.
struct PlayerItemScriptable {
  PlayerItemData itemData;

  const PlayerItemData& ItemData() const { return itemData; }

  static void Describe(FieldList<PlayerItemScriptable>& f) { f.Add("itemData", &PlayerItemScriptable::itemData); }
};

}  // namespace isle
