/*
 * Keeps the list of learned skills and derives two bonus records from it. Changes made through the
 * methods here end in a full refold followed by a notification. The display queries read the list
 * directly and borrow the presentation types from the catalog.
 */
#include "player/PlayerSkillsModule.h"

#include "platform/core/Game.h"
#include "player/PlayerSkillsManager.h"

namespace isle {

void PlayerSkillsModule::AddSkill(const PlayerSkill& skill) { AddSkill(skill.GetData()); }

void PlayerSkillsModule::AddSkill(const PlayerSkillData& skill) {
  skills.push_back(skill);
  UpdateBonuses();
}

void PlayerSkillsModule::AddSkills(const std::vector<PlayerSkillData>& records) {
  // One fold for the whole list: the same bonuses as a fold per record, without a cost that
  // grows with the square of a long saved list.
  skills.insert(skills.end(), records.begin(), records.end());
  UpdateBonuses();
}

void PlayerSkillsModule::AddSkills(const std::vector<PlayerSkill>& entries) {
  // Refolds and notifies once per entry, so an empty list raises nothing, unlike the overload for
  // records.
  for (const PlayerSkill& entry : entries) AddSkill(entry);
}

void PlayerSkillsModule::ResetSkills() {
  skills.clear();
  UpdateBonuses();
}

int PlayerSkillsModule::GetSkillLevel(PlayerSkillType skillType) const {
  int level = 0;
  for (const PlayerSkillData& s : skills) level += s.skillType == skillType;
  return level;
}

float PlayerSkillsModule::GetSkillBonusValue(PlayerSkillType skillType) const {
  float sum = 0;
  for (const PlayerSkillData& s : skills)
    if (s.skillType == skillType) sum += s.value;
  return sum;
}

PlayerSkillData PlayerSkillsModule::GetSkillBonus(PlayerSkillType skillType) const {
  PlayerSkillData bonus;
  const PlayerSkillsManager* catalog = PlayerSkillsManager::Instanse(game());
  const PlayerSkill* entry = catalog ? catalog->GetPlayerSkill(skillType) : nullptr;
  if (entry) {
    bonus = entry->GetData();
  } else {
    game().log().Warning(name() + " : the skill catalog has no " + std::string(EnumName(skillType)) + " skill.");
    for (const PlayerSkillData& s : skills)
      if (s.skillType == skillType) {
        bonus = s;
        break;
      }
  }
  // Kind and amount are overwritten whatever the source was. Two learned records of 0.05 with a
  // Percent catalog entry give 0.1, shown as "10%"; with none learned the amount is 0, not the
  // catalog's.
  bonus.skillType = skillType;
  bonus.value = GetSkillBonusValue(skillType);
  return bonus;
}

std::string PlayerSkillsModule::GetSkillBonusString(PlayerSkillType skillType) const {
  return GetSkillBonus(skillType).GetBonusValueTooltip();
}

void PlayerSkillsModule::UpdateBonuses() {
  // Starting from zero makes the list the sole source: repeated calls do not accumulate, and
  // anything written straight into these records is lost.
  bonusStatsAbsolute = UnitStats{};
  bonusStatsMultipliers = UnitStats{};
  for (const PlayerSkillData& s : skills) {
    if (s.unitStatsBonusType == UnitStatsBonusType::Multiplier)
      bonusStatsMultipliers.Add(s.GetStatsBonus());
    else
      bonusStatsAbsolute.Add(s.GetStatsBonus());
  }
  // Raised last, so listeners find both records complete.
  OnBonusUpdate.Invoke();
}

}  // namespace isle
