/*
 * Implements the parts of an item record that do more than return a field: picking the model for a
 * character look, making the private copy a wearer equips, gathering the bonus labels and listing
 * the stored fields. Model lookup runs in two steps, first the per-look set if the record has one,
 * then the default model.
 */
#include "items/PlayerItemData.h"

#include "items/PlayerModel.h"

namespace isle {

void PlayerItemData::Describe(FieldList<PlayerItemData>& f) {
  f.Add("itemName", &PlayerItemData::itemName)
      .Add("itemType", &PlayerItemData::itemType)
      .Add("model", &PlayerItemData::model)
      .Add("specificModels", &PlayerItemData::specificModels)
      .Add("icon", &PlayerItemData::icon)
      .Add("level", &PlayerItemData::level)
      .Add("resourcesRequirements", &PlayerItemData::resourcesRequirements)
      .Add("bonusStatsAbsolute", &PlayerItemData::bonusStatsAbsolute)
      .Add("bonusStatsMultipliers", &PlayerItemData::bonusStatsMultipliers)
      .Add("bonusStatsGatherAbsolute", &PlayerItemData::bonusStatsGatherAbsolute)
      .Add("bonusStatsGatherMultipliers", &PlayerItemData::bonusStatsGatherMultipliers);
}

void SpecificModels::Describe(FieldList<SpecificModels>& f) {
  f.Add("modelMaleWhite", &SpecificModels::modelMaleWhite)
      .Add("modelMaleBlack", &SpecificModels::modelMaleBlack)
      .Add("modelFemaleWhite", &SpecificModels::modelFemaleWhite)
      .Add("modelFemaleBlack", &SpecificModels::modelFemaleBlack);
}

PlayerItemModel* PlayerItemData::Model() const { return model.get(); }

PlayerItemModel* SpecificModels::GetModel(PlayerCharacterType characterType) const {
  switch (characterType) {
    case PlayerCharacterType::MaleBlack: return modelMaleBlack.get();
    case PlayerCharacterType::FemaleWhite: return modelFemaleWhite.get();
    case PlayerCharacterType::FemaleBlack: return modelFemaleBlack.get();
    default: return modelMaleWhite.get();
  }
}

// The four lists are joined end to end without merging, so an item with both an absolute and a
// multiplier bonus to the same stat yields two entries.
std::vector<StatsString> PlayerItemData::ItemBonusStatsStrings() const {
  std::vector<StatsString> all;
  auto append = [&all](std::vector<StatsString> part) { all.insert(all.end(), part.begin(), part.end()); };
  append(bonusStatsAbsolute.GetStatsStrings(true));
  append(bonusStatsMultipliers.GetStatsStrings(true));
  append(bonusStatsGatherAbsolute.GetStatsStrings(true));
  append(bonusStatsGatherMultipliers.GetStatsStrings(true));
  return all;
}

// Copies field by field, so a field added to the class must be added here too, or equipped items
// would carry its default value. The result is a plain PlayerItemData even when called on a
// derived record.
PlayerItemData PlayerItemData::GetCopy() const {
  PlayerItemData copy;
  copy.itemName = itemName;
  copy.itemType = itemType;
  copy.model = model;
  copy.specificModels = specificModels;
  copy.icon = icon;
  copy.level = level;
  copy.resourcesRequirements = ResourceRequirementsCopy();
  copy.bonusStatsAbsolute = bonusStatsAbsolute;
  copy.bonusStatsMultipliers = bonusStatsMultipliers;
  copy.bonusStatsGatherAbsolute = bonusStatsGatherAbsolute;
  copy.bonusStatsGatherMultipliers = bonusStatsGatherMultipliers;
  return copy;
}

// Rebuilds each requirement from its name and amount alone; anything else a record might hold is
// not carried over.
std::vector<ResourceBase> PlayerItemData::ResourceRequirementsCopy() const {
  std::vector<ResourceBase> copy;
  copy.reserve(resourcesRequirements.size());
  for (const ResourceBase& r : resourcesRequirements) copy.emplace_back(r.Name(), r.Amount());
  return copy;
}

// An empty entry for the look falls through to the default just as a missing set does: with only
// modelFemaleBlack filled, FemaleBlack gets that model and MaleWhite gets `model`. The result can
// still be null when the default is empty.
PlayerItemModel* PlayerItemData::GetModel(PlayerCharacterType characterType) const {
  if (specificModels) {
    if (PlayerItemModel* specific = specificModels->GetModel(characterType)) return specific;
  }
  return model.get();
}

}  // namespace isle
