// The game-wide catalog of the six passive skills: each one's record (stat, amount, bonus and
// tooltip types) with the icon, name and tooltip the skill choice shows. Single instance,
// persistent across scene loads; the entries are level data and never changed at run time
// (learned skills are copies of their records).
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Game.h"
#include "platform/data/Record.h"
#include "player/PlayerSkillData.h"

namespace isle {

class PlayerSkillsManager : public Component {
 public:
  PlayerSkill skillDamage;
  PlayerSkill skillHealth;
  PlayerSkill skillSpeed;
  PlayerSkill skillHealthRegeneration;
  PlayerSkill skillHealthPerHit;
  PlayerSkill skillCritChanse;
  /// The six entries in the order Damage, Health, Speed, HealthRegeneration, HealthPerHit,
  /// CritChanse; filled on creation.
  std::vector<PlayerSkill> skills;

  static PlayerSkillsManager* Instanse(const Game& game) { return game.Instance<PlayerSkillsManager>(); }

  const std::vector<PlayerSkill>& Skills() const { return skills; }
  /// The entry of that kind; null for a value outside the enumeration.
  const PlayerSkill* GetPlayerSkill(PlayerSkillType skillType) const;

  /// Registers as the single catalog (a second one destroys its own object), survives level
  /// loads, fills `skills` and reports entries without an icon or whose record is of another
  /// kind than their place (the entries are kept as they are).
  void Awake() override;

  static void Describe(FieldList<PlayerSkillsManager>& f) {
    f.Add("skillDamage", &PlayerSkillsManager::skillDamage)
        .Add("skillHealth", &PlayerSkillsManager::skillHealth)
        .Add("skillSpeed", &PlayerSkillsManager::skillSpeed)
        .Add("skillHealthRegeneration", &PlayerSkillsManager::skillHealthRegeneration)
        .Add("skillHealthPerHit", &PlayerSkillsManager::skillHealthPerHit)
        .Add("skillCritChanse", &PlayerSkillsManager::skillCritChanse);
  }

 private:
  void CheckEntry(std::string_view field, const PlayerSkill& entry, PlayerSkillType kind) const;
};

}  // namespace isle
