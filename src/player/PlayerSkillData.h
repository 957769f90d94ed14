// A passive skill as a small record: which stat it raises, by how much, whether the amount is
// absolute or a multiplier fraction, and how its amount is shown. The learned list of the
// player and the level save hold these records; the catalog entry (`PlayerSkill`) adds the
// icon, name and tooltip a popup shows.
#pragma once

#include <string>

#include "platform/core/CallbackList.h"
#include "platform/data/Enum.h"
#include "platform/data/Record.h"
#include "save/RecordRanges.h"
#include "units/UnitStats.h"
#include "units/UnitStatsTypes.h"

namespace isle {

/// The stat a skill raises: Damage attackDamage, Speed attackSpeed (the attack rate, not the
/// walking speed), Health health, HealthRegeneration healthRegeneration, HealthPerHit
/// healthPerHit, CritChanse critChanse.
enum class PlayerSkillType {
  Damage = 0,
  Speed = 1,
  Health = 2,
  HealthRegeneration = 3,
  HealthPerHit = 4,
  CritChanse = 5
};
ISLE_ENUM(PlayerSkillType, Damage, Speed, Health, HealthRegeneration, HealthPerHit, CritChanse)

/// How a skill's value is shown: as it stands or as a percentage.
enum class PlayerSkillTooltipType { Absolute = 0, Percent = 1 };
ISLE_ENUM(PlayerSkillTooltipType, Absolute, Percent)

/// One skill taken: which stat, by how much, and how the bonus combines and is shown.
struct PlayerSkillData {
  /// The largest amount a saved skill may carry either way: far beyond any catalog entry, small
  /// enough that a sum of many stays finite.
  static constexpr float kMaxSavedValue = 1000000.0f;

  PlayerSkillType skillType = PlayerSkillType::Damage;
  float value = 0;
  UnitStatsBonusType unitStatsBonusType = UnitStatsBonusType::Absolute;
  PlayerSkillTooltipType tooltipType = PlayerSkillTooltipType::Absolute;

  bool operator==(const PlayerSkillData&) const = default;

  /// A stats record with `value` in the field of `skillType` and 0 elsewhere (all 0 for a
  /// type outside the enumeration).
  UnitStats GetStatsBonus() const;
  PlayerSkillData GetCopy() const { return *this; }
  /// The amount as shown: Absolute the value rounded to one decimal ("5", "2.5"), Percent the
  /// value × 100 so rounded with "%" ("5%"); halves round to the even digit. Empty for any
  /// other tooltip type.
  std::string GetBonusValueTooltip() const;
  std::string BonusValueTooltip() const { return GetBonusValueTooltip(); }

  /// Skills are kept, not applied: any unnamed kind falls back to the first one; an amount
  /// beyond kMaxSavedValue (or not a number) is cut to the bound.
  void CheckRanges(RangeCheck& check) {
    check.Clamp("value", value, -kMaxSavedValue, kMaxSavedValue);
    check.NamedOr("skillType", skillType, PlayerSkillType::Damage);
    check.NamedOr("unitStatsBonusType", unitStatsBonusType, UnitStatsBonusType::Absolute);
    check.NamedOr("tooltipType", tooltipType, PlayerSkillTooltipType::Absolute);
  }

  static void Describe(FieldList<PlayerSkillData>& f) {
    f.Add("skillType", &PlayerSkillData::skillType)
        .Add("value", &PlayerSkillData::value)
        .Add("unitStatsBonusType", &PlayerSkillData::unitStatsBonusType)
        .Add("tooltipType", &PlayerSkillData::tooltipType);
  }
};

/// A catalog entry: the skill's record and how the choice shows it. `icon` is an emoji, as
/// every icon of the interface is.
struct PlayerSkill {
  PlayerSkillData skillData;
  std::string icon;
  std::string name;
  std::string tooltip;

  UnitStats GetStatsBonus() const { return skillData.GetStatsBonus(); }
  /// A copy of the record.
  PlayerSkillData GetData() const { return skillData; }
  /// Stores a copy of `data`.
  void SetData(const PlayerSkillData& data) { skillData = data; }
  std::string BonusValueTooltip() const { return skillData.GetBonusValueTooltip(); }

  static void Describe(FieldList<PlayerSkill>& f) {
    f.Add("skillData", &PlayerSkill::skillData)
        .Add("icon", &PlayerSkill::icon)
        .Add("name", &PlayerSkill::name)
        .Add("tooltip", &PlayerSkill::tooltip);
  }
};

/// Reports the skill a card of the skill choice was clicked for.
using PlayerSkillEvent = CallbackList<const PlayerSkill&>;

}  // namespace isle
