/*
 * Bounds a saved player record field by field, correcting values in place through the given
 * checker; a kind of character without a name becomes MaleWhite.
 */
#include "player/PlayerSaveData.h"

#include "player/PlayerExperienceModule.h"

namespace isle {

void PlayerSaveData::CheckRanges(RangeCheck& check) {
  check.Within("position", position, kSavedPositionLimit);
  check.Each("resourcesStored", resourcesStored);
  check.Clamp("playerLevel", playerLevel, 0, kMaxPlayerLevel);
  // Must follow the level clamp, because the upper bound is computed from the level just
  // corrected, not from the raw saved one.
  check.Clamp("playerExperience", playerExperience, 0.0f,
              PlayerExperienceModule::GetExperienceRequirement(playerLevel));
  check.NamedOr("characterType", characterType, PlayerCharacterType::MaleWhite);
  check.Each("playerSkills", playerSkills);
  check.AtLeast("weaponMeleeLevel", weaponMeleeLevel, 0);
  check.AtLeast("treeToolLevel", treeToolLevel, 0);
  check.AtLeast("stoneToolLevel", stoneToolLevel, 0);
  check.AtLeast("bodyArmorLevel", bodyArmorLevel, 0);
  check.AtLeast("helmetLevel", helmetLevel, 0);
  check.AtLeast("bootsLevel", bootsLevel, 0);
  check.AtLeast("shieldLevel", shieldLevel, 0);
}

}  // namespace isle
