#include "player/PlayerSkillData.h"

#include <cmath>
#include <cstdio>

namespace isle {

namespace {

/// `value` rounded to one decimal place, halves to the even digit, written without a
/// trailing ".0" ("5", "2.5", "-0.4").
std::string OneDecimal(double value) {
  // The default rounding mode rounds halves to even.
  double tenths = std::nearbyint(value * 10);
  if (tenths == 0) tenths = 0;  // no "-0"
  char text[48];
  if (std::fmod(tenths, 10) == 0)
    std::snprintf(text, sizeof text, "%.0f", tenths / 10);
  else
    std::snprintf(text, sizeof text, "%.1f", tenths / 10);
  return text;
}

}  // namespace

UnitStats PlayerSkillData::GetStatsBonus() const {
  UnitStats bonus;
  switch (skillType) {
    case PlayerSkillType::Damage: bonus.attackDamage = value; break;
    case PlayerSkillType::Speed: bonus.attackSpeed = value; break;
    case PlayerSkillType::Health: bonus.health = value; break;
    case PlayerSkillType::HealthRegeneration: bonus.healthRegeneration = value; break;
    case PlayerSkillType::HealthPerHit: bonus.healthPerHit = value; break;
    case PlayerSkillType::CritChanse: bonus.critChanse = value; break;
  }
  return bonus;
}

std::string PlayerSkillData::GetBonusValueTooltip() const {
  switch (tooltipType) {
    case PlayerSkillTooltipType::Absolute: return OneDecimal(value);
    case PlayerSkillTooltipType::Percent: return OneDecimal(static_cast<double>(value) * 100) + "%";
  }
  return {};
}

}  // namespace isle
