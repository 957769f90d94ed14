// The player's learned passive skills and the stat bonuses they add up to.
//
// Every level-up gives one skill (the skill choice); the same kind may be learned any number of
// times and its amounts add up. The learned list is folded into an absolute record and a
// multiplier record (fractions that the stats composition adds onto 1, so two skills of 0.1
// give ×1.2); skills give no gathering bonuses, so the two gathering records stay zero. Every
// change raises `OnBonusUpdate`, after which the stats are recomposed late in the frame.
//
// The display values of a kind (its level, summed bonus and text) take their bonus and tooltip
// types from the game-wide catalog (`PlayerSkillsManager`).
#pragma once

#include <string>
#include <vector>

#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"
#include "platform/data/Record.h"
#include "player/PlayerSkillData.h"
#include "units/UnitStats.h"

namespace isle {

class PlayerSkillsModule : public Component {
 public:
  /// The learned skills, in the order learned.
  std::vector<PlayerSkillData> skills;
  UnitStats bonusStatsAbsolute;
  UnitStats bonusStatsMultipliers;
  /// Always zero: skills raise no gathering stats.
  UnitStatsGather bonusStatsGatherAbsolute;
  UnitStatsGather bonusStatsGatherMultipliers;
  /// Raised after every recomputation of the bonus records.
  CallbackList<> OnBonusUpdate;

  const std::vector<PlayerSkillData>& Skills() const { return skills; }
  int SkillsCount() const { return static_cast<int>(skills.size()); }
  UnitStats BonusStatsAbsolute() const { return bonusStatsAbsolute; }
  UnitStats BonusStatsMultipliers() const { return bonusStatsMultipliers; }
  UnitStatsGather BonusStatsGatherAbsolute() const { return bonusStatsGatherAbsolute; }
  UnitStatsGather BonusStatsGatherMultipliers() const { return bonusStatsGatherMultipliers; }

  /// Learns a copy of the catalog entry's record.
  void AddSkill(const PlayerSkill& skill);
  /// Learns `skill`.
  void AddSkill(const PlayerSkillData& skill);
  /// Learns the records in order, appended to those already learned (a restored save). The
  /// bonuses are folded once, after the last.
  void AddSkills(const std::vector<PlayerSkillData>& records);
  /// Learns each catalog entry's record in order.
  void AddSkills(const std::vector<PlayerSkill>& entries);
  /// Forgets every learned skill.
  void ResetSkills();

  /// How many learned records have that kind.
  int GetSkillLevel(PlayerSkillType skillType) const;
  /// A record of that kind with the catalog entry's bonus and tooltip types and, as value, the
  /// sum of the learned values of the kind (0 when none is learned). Without a catalog entry
  /// the types of the kind's first learned record serve (the defaults when none), and a
  /// diagnostic line says so.
  PlayerSkillData GetSkillBonus(PlayerSkillType skillType) const;
  float GetSkillBonusValue(PlayerSkillType skillType) const;
  /// The display text of `GetSkillBonus` ("6", "10%").
  std::string GetSkillBonusString(PlayerSkillType skillType) const;

  /// Folds the learned list into the two bonus records and raises `OnBonusUpdate`.
  void UpdateBonuses();

  void OnDestroy() override { OnBonusUpdate.Clear(); }

  static void Describe(FieldList<PlayerSkillsModule>& f) { f.Add("skills", &PlayerSkillsModule::skills); }
};

}  // namespace isle
