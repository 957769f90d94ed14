// Timed stats bonuses: the buff record, its stored definition, and the module on the player
// character that holds the active buffs.
//
// A `UnitBuff` is shared by whoever holds it (`std::shared_ptr`); `GetCopy` makes an
// independent one. `UnitBuffScriptable` is a stored definition (game content on a template
// object) that only ever hands out fresh, full-length copies. `UnitBuffModule` counts the active
// buffs down in game time and keeps running sums of their bonuses, recomputed only when the set
// of active buffs changes (add or expiry); a steady frame costs one subtraction per buff.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"
#include "platform/data/Enum.h"
#include "platform/data/Record.h"
#include "units/UnitBuffEffects.h"
#include "units/UnitStats.h"
#include "units/UnitStatsTypes.h"

namespace isle {

enum class UnitBuffTimeType { Limited = 0, Unlimited = 1 };
ISLE_ENUM(UnitBuffTimeType, Limited, Unlimited)

/// `Unique`: a new buff replaces an active one of the same name; `Stackable`: copies add up.
enum class UnitBuffStackType { Unique = 0, Stackable = 1 };
ISLE_ENUM(UnitBuffStackType, Unique, Stackable)

class UnitBuff {
 public:
  /// Identity of a unique buff (compared ordinally).
  std::string name;
  /// Carried and copied; every buff counts down the same way whatever its kind.
  UnitBuffTimeType timeType = UnitBuffTimeType::Limited;
  /// Full duration, seconds.
  float timeDefault = 0;
  /// Remaining duration, seconds.
  float timeLeft = 0;
  /// `Absolute`: the bonuses add to the stats; `Multiplier`: they are fractions added onto the
  /// multipliers.
  UnitStatsBonusType bonusType = UnitStatsBonusType::Absolute;
  UnitBuffStackType stackType = UnitBuffStackType::Unique;
  UnitStats bonusStats;
  UnitStatsGather bonusStatsGather;
  /// Shown by the booster tab (an emoji, as other icons are).
  std::string icon;
  UnitBuffEffects buffEffects;

  const std::string& Name() const { return name; }
  void SetName(std::string value) { name = std::move(value); }
  UnitBuffTimeType TimeType() const { return timeType; }
  void SetTimeType(UnitBuffTimeType value) { timeType = value; }
  float TimeDefault() const { return timeDefault; }
  void SetTimeDefault(float value) { timeDefault = value; }
  float TimeLeft() const { return timeLeft; }
  void SetTimeLeft(float value) { timeLeft = value; }
  UnitStatsBonusType BonusType() const { return bonusType; }
  void SetBonusType(UnitStatsBonusType value) { bonusType = value; }
  UnitBuffStackType StackType() const { return stackType; }
  void SetStackType(UnitBuffStackType value) { stackType = value; }
  const UnitStats& BonusStats() const { return bonusStats; }
  void SetBonusStats(const UnitStats& value) { bonusStats = value; }
  const UnitStatsGather& BonusStatsGather() const { return bonusStatsGather; }
  void SetBonusStatsGather(const UnitStatsGather& value) { bonusStatsGather = value; }
  const std::string& Icon() const { return icon; }
  void SetIcon(std::string value) { icon = std::move(value); }
  const UnitBuffEffects& BuffEffects() const { return buffEffects; }
  void SetBuffEffects(const UnitBuffEffects& value) { buffEffects = value; }

  /// The sum of all sixteen bonus fields.
  float BuffPower() const { return bonusStats.AllStatsSum() + bonusStatsGather.AllStatsSum(); }
  /// `timeLeft` -= `seconds`.
  void UpdateTime(float seconds) { timeLeft -= seconds; }
  /// `timeLeft` := `timeDefault`.
  void Reset() { timeLeft = timeDefault; }
  /// A new record with every field copied.
  std::shared_ptr<UnitBuff> GetCopy() const { return std::make_shared<UnitBuff>(*this); }

  static void Describe(FieldList<UnitBuff>& f) {
    f.Add("name", &UnitBuff::name)
        .Add("timeType", &UnitBuff::timeType)
        .Add("timeDefault", &UnitBuff::timeDefault)
        .Add("timeLeft", &UnitBuff::timeLeft)
        .Add("bonusType", &UnitBuff::bonusType)
        .Add("stackType", &UnitBuff::stackType)
        .Add("bonusStats", &UnitBuff::bonusStats)
        .Add("bonusStatsGather", &UnitBuff::bonusStatsGather)
        .Add("icon", &UnitBuff::icon)
        .Add("buffEffects", &UnitBuff::buffEffects);
  }
};

/// A stored buff definition; the stored record itself is never handed out.
class UnitBuffScriptable : public Component {
 public:
  UnitBuff buffData;

  /// A copy of `buffData` with `timeLeft` := `timeDefault`.
  std::shared_ptr<UnitBuff> BuffData() const {
    auto copy = buffData.GetCopy();
    copy->Reset();
    return copy;
  }

  static void Describe(FieldList<UnitBuffScriptable>& f) { f.Add("buffData", &UnitBuffScriptable::buffData); }
};

/// Buffs are runtime state only: not level data, not saved, not copied with the object.
class UnitBuffModule : public Component {
 public:
  /// Active buffs in the order added.
  std::vector<std::shared_ptr<UnitBuff>> playerStackableBuffs;
  std::vector<std::shared_ptr<UnitBuff>> playerUniqueBuffs;
  /// Sums over the active buffs of each bonus kind; the multiplier sums start at zero (the
  /// consumer adds them onto `One`).
  UnitStats bonusStatsAbsolute;
  UnitStats bonusStatsMultipliers;
  UnitStatsGather bonusStatsGatherAbsolute;
  UnitStatsGather bonusStatsGatherMultipliers;
  /// Each switch on while any active buff has it on.
  UnitBuffEffects buffEffects;
  /// After the sums were recomputed.
  CallbackList<> OnBonusUpdate;
  /// After `buffEffects` was recomputed.
  CallbackList<> OnBuffEffectsUpdate;

  const std::vector<std::shared_ptr<UnitBuff>>& PlayerUniqueBuffs() const { return playerUniqueBuffs; }
  UnitStats BonusStatsAbsolute() const { return bonusStatsAbsolute; }
  UnitStats BonusStatsMultipliers() const { return bonusStatsMultipliers; }
  UnitStatsGather BonusStatsGatherAbsolute() const { return bonusStatsGatherAbsolute; }
  UnitStatsGather BonusStatsGatherMultipliers() const { return bonusStatsGatherMultipliers; }
  UnitBuffEffects BuffEffects() const { return buffEffects; }

  /// The sums start at zero (and `OnBonusUpdate` is raised once).
  void Awake() override { UpdateBonuses(); }
  /// Counts every buff down by the frame's game time; expired ones leave.
  void Update() override { UpdateBuffs(); }
  void OnDestroy() override {
    OnBonusUpdate.Clear();
    OnBuffEffectsUpdate.Clear();
  }

  /// Activates `buff`; the module keeps the record itself, so pass a fresh copy. A unique buff
  /// replaces every active unique buff of the same name. Null: a diagnostic line.
  void AddBuff(std::shared_ptr<UnitBuff> buff);
  void AddBuff(const std::vector<std::shared_ptr<UnitBuff>>& buffs);

  void UpdateBuffs();
  void UpdateBonuses();
  void UpdateBuffEffects();
};

}  // namespace isle
