/*
 * Sets up the six skill entries as one game-wide catalog and answers lookups by kind. Creation
 * registers the instance, copies the entries into a list and logs entries that look misconfigured.
 * Lookups return pointers to the named fields, not to the copies in the list.
 */
#include "player/PlayerSkillsManager.h"

#include <string>

namespace isle {

void PlayerSkillsManager::Awake() {
  // A refused duplicate stops here, so its list stays empty and its entries are not checked.
  if (!game().RegisterInstance(*this)) return;
  game().DontDestroyOnLoad(gameObject());
  // This order is not the enumeration's: index 1 holds Health, while Speed has the value 1, so
  // never index the list by kind.
  skills = {skillDamage, skillHealth, skillSpeed, skillHealthRegeneration, skillHealthPerHit, skillCritChanse};
  CheckEntry("skillDamage", skillDamage, PlayerSkillType::Damage);
  CheckEntry("skillHealth", skillHealth, PlayerSkillType::Health);
  CheckEntry("skillSpeed", skillSpeed, PlayerSkillType::Speed);
  CheckEntry("skillHealthRegeneration", skillHealthRegeneration, PlayerSkillType::HealthRegeneration);
  CheckEntry("skillHealthPerHit", skillHealthPerHit, PlayerSkillType::HealthPerHit);
  CheckEntry("skillCritChanse", skillCritChanse, PlayerSkillType::CritChanse);
}

void PlayerSkillsManager::CheckEntry(std::string_view field, const PlayerSkill& entry, PlayerSkillType kind) const {
  const std::string label = "PlayerSkillsManager : " + std::string(field) + " (" + entry.name + ")";
  if (entry.icon.empty()) game().log().Warning(label + " has no icon.");
  // A mismatch is only logged; lookup goes by field, so the entry is still returned for the
  // field's kind.
  if (entry.skillData.skillType != kind)
    game().log().Warning(label + " raises " + std::string(EnumName(entry.skillData.skillType)) + ", not " +
                         std::string(EnumName(kind)) + ".");
}

const PlayerSkill* PlayerSkillsManager::GetPlayerSkill(PlayerSkillType skillType) const {
  switch (skillType) {
    case PlayerSkillType::Damage: return &skillDamage;
    case PlayerSkillType::Speed: return &skillSpeed;
    case PlayerSkillType::Health: return &skillHealth;
    case PlayerSkillType::HealthRegeneration: return &skillHealthRegeneration;
    case PlayerSkillType::HealthPerHit: return &skillHealthPerHit;
    case PlayerSkillType::CritChanse: return &skillCritChanse;
  }
  return nullptr;
}

}  // namespace isle
