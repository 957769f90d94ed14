// The two stats records every fighter and gatherer is made of, combined field by field.
//
// `UnitStats` (combat and survival) and `UnitStatsGather` (chopping and mining) are plain value
// records: copied on assignment, no allocation in their arithmetic. A new record is all zeros;
// a record that serves as a multiplier starts from `One()`, and multiplier bonuses are sums of
// fractions added onto it. Every operation changes the record it is called on, field by field
// in declared order, and leaves its argument untouched.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "frame/base/GameMaths.h"
#include "platform/data/Record.h"
#include "resources/ResourceGatherType.h"

namespace isle {

/// A labelled value of a stats record, as listed in popups.
using StatsString = std::pair<std::string, float>;

struct UnitStats {
  /// Damage of one hit.
  float attackDamage = 0;
  /// Reach of an attack, world units; also where a monster stops chasing and strikes.
  float attackRange = 0;
  /// Attacks per second (interval 1 / attackSpeed seconds).
  float attackSpeed = 0;
  /// Running speed, world units per second.
  float movementSpeed = 0;
  /// Maximum health in a default record, live health in a current one.
  float health = 0;
  /// Health regained per second while below maximum.
  float healthRegeneration = 0;
  /// Flat amount subtracted from every hit taken.
  float armor = 0;
  /// Health the attacker regains for every target a hit strikes ("Lifesteal").
  float healthPerHit = 0;
  /// Probability of a critical hit, 0..1.
  float critChanse = 0;
  /// Factor applied to the damage of a critical hit.
  float critMultiplier = 0;

  static constexpr int kFieldCount = 10;

  /// Every field 1.
  static UnitStats One();
  /// Sum of all ten fields.
  float AllStatsSum() const;

  void StatsMathOperation(float value, GameMathOperationType operationType);
  void StatsMathOperation(const UnitStats& unitStats, GameMathOperationType operationType);
  void Add(float value) { StatsMathOperation(value, GameMathOperationType::Add); }
  void Subtract(float value) { StatsMathOperation(value, GameMathOperationType::Subtract); }
  void Multiply(float value) { StatsMathOperation(value, GameMathOperationType::Multiply); }
  void Divide(float value) { StatsMathOperation(value, GameMathOperationType::Divide); }
  void Add(const UnitStats& s) { StatsMathOperation(s, GameMathOperationType::Add); }
  void Subtract(const UnitStats& s) { StatsMathOperation(s, GameMathOperationType::Subtract); }
  void Multiply(const UnitStats& s) { StatsMathOperation(s, GameMathOperationType::Multiply); }
  void Divide(const UnitStats& s) { StatsMathOperation(s, GameMathOperationType::Divide); }

  /// The eight labelled values ("Damage" ... "Crit %", critical chance in percent); with
  /// `onlyGreaterThenZero` the pairs whose value is not above 0 are left out, order kept.
  std::vector<StatsString> GetStatsStrings(bool onlyGreaterThenZero) const;

  bool operator==(const UnitStats&) const = default;

  static void Describe(FieldList<UnitStats>& f) {
    f.Add("attackDamage", &UnitStats::attackDamage)
        .Add("attackRange", &UnitStats::attackRange)
        .Add("attackSpeed", &UnitStats::attackSpeed)
        .Add("movementSpeed", &UnitStats::movementSpeed)
        .Add("health", &UnitStats::health)
        .Add("healthRegeneration", &UnitStats::healthRegeneration)
        .Add("armor", &UnitStats::armor)
        .Add("healthPerHit", &UnitStats::healthPerHit)
        .Add("critChanse", &UnitStats::critChanse)
        .Add("critMultiplier", &UnitStats::critMultiplier);
  }
};

struct UnitStatsGather {
  /// Damage dealt to a tree per strike.
  float gatherTreeDamage = 0;
  /// Reach of a strike at a tree, world units.
  float gatherTreeRange = 0;
  /// Strikes at a tree per second.
  float gatherTreeSpeed = 0;
  float gatherStoneDamage = 0;
  float gatherStoneRange = 0;
  float gatherStoneSpeed = 0;

  static constexpr int kFieldCount = 6;

  static UnitStatsGather One();
  float AllStatsSum() const;

  void StatsMathOperation(float value, GameMathOperationType operationType);
  void StatsMathOperation(const UnitStatsGather& unitStats, GameMathOperationType operationType);
  void Add(float value) { StatsMathOperation(value, GameMathOperationType::Add); }
  void Subtract(float value) { StatsMathOperation(value, GameMathOperationType::Subtract); }
  void Multiply(float value) { StatsMathOperation(value, GameMathOperationType::Multiply); }
  void Divide(float value) { StatsMathOperation(value, GameMathOperationType::Divide); }
  void Add(const UnitStatsGather& s) { StatsMathOperation(s, GameMathOperationType::Add); }
  void Subtract(const UnitStatsGather& s) { StatsMathOperation(s, GameMathOperationType::Subtract); }
  void Multiply(const UnitStatsGather& s) { StatsMathOperation(s, GameMathOperationType::Multiply); }
  void Divide(const UnitStatsGather& s) { StatsMathOperation(s, GameMathOperationType::Divide); }

  /// "Chop Damage", "Chop Speed", "Mine Damage", "Mine Speed" (ranges are not listed).
  std::vector<StatsString> GetStatsStrings(bool onlyGreaterThenZero) const;

  /// The tree or stone value; 1 for any other type number.
  float GetGatherDamage(ResourceGatherType resourceType) const;
  float GetGatherSpeed(ResourceGatherType resourceType) const;
  float GetGatherRange(ResourceGatherType resourceType) const;

  bool operator==(const UnitStatsGather&) const = default;

  static void Describe(FieldList<UnitStatsGather>& f) {
    f.Add("gatherTreeDamage", &UnitStatsGather::gatherTreeDamage)
        .Add("gatherTreeRange", &UnitStatsGather::gatherTreeRange)
        .Add("gatherTreeSpeed", &UnitStatsGather::gatherTreeSpeed)
        .Add("gatherStoneDamage", &UnitStatsGather::gatherStoneDamage)
        .Add("gatherStoneRange", &UnitStatsGather::gatherStoneRange)
        .Add("gatherStoneSpeed", &UnitStatsGather::gatherStoneSpeed);
  }
};

}  // namespace isle
