// What the level save keeps of the player: activity, placement (written, never applied: the
// player starts at the level's start position), inventory, level and experience, character
// look, skills taken, the levels of the seven equipped items and the one-time tooltip flags.
// Filled and applied by the player root.
#pragma once

#include <cstdint>
#include <vector>

#include "items/PlayerCharacterType.h"
#include "platform/data/Record.h"
#include "platform/math/Vector.h"
#include "player/PlayerSkillData.h"
#include "player/PlayerTooltipData.h"
#include "resources/ResourceBase.h"
#include "save/RecordRanges.h"

namespace isle {

struct PlayerSaveData {
  /// The highest player level a record may hold: far beyond anything reached in play, low
  /// enough that the level's experience requirement (at most 15 x (level + 1)) and the next
  /// level-up stay well inside int.
  static constexpr int32_t kMaxPlayerLevel = 1000000;

  bool gameObjectActive = false;
  Vec3 position;
  /// Euler angles in degrees.
  Vec3 rotation;
  Vec3 scale;
  /// The inventory entries in store order.
  std::vector<ResourceBase> resourcesStored;
  int32_t playerLevel = 0;
  /// Experience gathered toward the next level.
  float playerExperience = 0;
  PlayerCharacterType characterType = PlayerCharacterType::MaleWhite;
  std::vector<PlayerSkillData> playerSkills;
  int32_t weaponMeleeLevel = 0;
  int32_t treeToolLevel = 0;
  int32_t stoneToolLevel = 0;
  int32_t bodyArmorLevel = 0;
  int32_t helmetLevel = 0;
  int32_t bootsLevel = 0;
  int32_t shieldLevel = 0;
  PlayerTooltipData tooltipData;

  bool operator==(const PlayerSaveData& o) const {
    return gameObjectActive == o.gameObjectActive && position == o.position && rotation == o.rotation &&
           scale == o.scale && resourcesStored == o.resourcesStored && playerLevel == o.playerLevel &&
           playerExperience == o.playerExperience && characterType == o.characterType &&
           playerSkills == o.playerSkills && weaponMeleeLevel == o.weaponMeleeLevel &&
           treeToolLevel == o.treeToolLevel && stoneToolLevel == o.stoneToolLevel &&
           bodyArmorLevel == o.bodyArmorLevel && helmetLevel == o.helmetLevel && bootsLevel == o.bootsLevel &&
           shieldLevel == o.shieldLevel && tooltipData.newResource == o.tooltipData.newResource &&
           tooltipData.firstDeath == o.tooltipData.firstDeath;
  }

  /// The level within 0..kMaxPlayerLevel, the experience within 0 and the level's requirement
  /// (more would level up on restore, possibly for a very long time), item levels from 0 (a
  /// level the catalog lacks is reported when applied), a character of a named kind.
  void CheckRanges(RangeCheck& check);

  static void Describe(FieldList<PlayerSaveData>& f) {
    f.Add("gameObjectActive", &PlayerSaveData::gameObjectActive)
        .Add("position", &PlayerSaveData::position)
        .Add("rotation", &PlayerSaveData::rotation)
        .Add("scale", &PlayerSaveData::scale)
        .Add("resourcesStored", &PlayerSaveData::resourcesStored)
        .Add("playerLevel", &PlayerSaveData::playerLevel)
        .Add("playerExperience", &PlayerSaveData::playerExperience)
        .Add("characterType", &PlayerSaveData::characterType)
        .Add("playerSkills", &PlayerSaveData::playerSkills)
        .Add("weaponMeleeLevel", &PlayerSaveData::weaponMeleeLevel)
        .Add("treeToolLevel", &PlayerSaveData::treeToolLevel)
        .Add("stoneToolLevel", &PlayerSaveData::stoneToolLevel)
        .Add("bodyArmorLevel", &PlayerSaveData::bodyArmorLevel)
        .Add("helmetLevel", &PlayerSaveData::helmetLevel)
        .Add("bootsLevel", &PlayerSaveData::bootsLevel)
        .Add("shieldLevel", &PlayerSaveData::shieldLevel)
        .Add("tooltipData", &PlayerSaveData::tooltipData);
  }
};

}  // namespace isle
