/*
 * Implements the arithmetic, sums and labelled listings of the two stats records. One table of
 * member pointers per record drives the loops, so a field takes part in the arithmetic, the sum
 * and One() only through its table entry. The calculation on each pair of values is left to
 * GameMaths::MathOperation, while the listings and the gather lookups name their fields directly.
 */
#include "units/UnitStats.h"

#include <array>

namespace isle {

namespace {

// The fields of each record in declared order, so that every operation walks them the same way.
constexpr std::array<float UnitStats::*, UnitStats::kFieldCount> kStatsFields = {
    &UnitStats::attackDamage,       &UnitStats::attackRange, &UnitStats::attackSpeed,
    &UnitStats::movementSpeed,      &UnitStats::health,      &UnitStats::healthRegeneration,
    &UnitStats::armor,              &UnitStats::healthPerHit, &UnitStats::critChanse,
    &UnitStats::critMultiplier};

// A new field needs its entry here and a raised kFieldCount together: too many entries do not
// compile, and too few leave null member pointers, which must not be applied to a record. The same
// holds for the table above.
constexpr std::array<float UnitStatsGather::*, UnitStatsGather::kFieldCount> kGatherFields = {
    &UnitStatsGather::gatherTreeDamage,  &UnitStatsGather::gatherTreeRange,  &UnitStatsGather::gatherTreeSpeed,
    &UnitStatsGather::gatherStoneDamage, &UnitStatsGather::gatherStoneRange, &UnitStatsGather::gatherStoneSpeed};

// The negated test also drops a NaN, since no comparison with it is true. Values 3, 0 and -1 leave
// only 3.
std::vector<StatsString> Listed(std::vector<StatsString> pairs, bool onlyGreaterThenZero) {
  if (onlyGreaterThenZero) std::erase_if(pairs, [](const StatsString& p) { return !(p.second > 0); });
  return pairs;
}

}  // namespace

UnitStats UnitStats::One() {
  UnitStats s;
  for (auto field : kStatsFields) s.*field = 1;
  return s;
}

// Fields of different units are added as bare numbers, and negative ones cancel positive ones, so
// a sum of 0 does not prove an all-zero record.
float UnitStats::AllStatsSum() const {
  float sum = 0;
  for (auto field : kStatsFields) sum += this->*field;
  return sum;
}

void UnitStats::StatsMathOperation(float value, GameMathOperationType operationType) {
  for (auto field : kStatsFields) this->*field = GameMaths::MathOperation(this->*field, value, operationType);
}

void UnitStats::StatsMathOperation(const UnitStats& unitStats, GameMathOperationType operationType) {
  // Read the argument's field before writing ours: the argument may be this very record.
  for (auto field : kStatsFields) {
    float other = unitStats.*field;
    this->*field = GameMaths::MathOperation(this->*field, other, operationType);
  }
}

// The critical chance is scaled before filtering, so 0.25 is listed as 25. Attack range and
// critical multiplier are not listed.
std::vector<StatsString> UnitStats::GetStatsStrings(bool onlyGreaterThenZero) const {
  return Listed({{"Damage", attackDamage},
                 {"Speed", attackSpeed},
                 {"Movement", movementSpeed},
                 {"Health", health},
                 {"Regeneration", healthRegeneration},
                 {"Armor", armor},
                 {"Lifesteal", healthPerHit},
                 {"Crit %", critChanse * 100}},
                onlyGreaterThenZero);
}

UnitStatsGather UnitStatsGather::One() {
  UnitStatsGather s;
  for (auto field : kGatherFields) s.*field = 1;
  return s;
}

float UnitStatsGather::AllStatsSum() const {
  float sum = 0;
  for (auto field : kGatherFields) sum += this->*field;
  return sum;
}

void UnitStatsGather::StatsMathOperation(float value, GameMathOperationType operationType) {
  for (auto field : kGatherFields) this->*field = GameMaths::MathOperation(this->*field, value, operationType);
}

void UnitStatsGather::StatsMathOperation(const UnitStatsGather& unitStats, GameMathOperationType operationType) {
  for (auto field : kGatherFields) {
    // The local copy makes a call with the record itself well defined here too: g.Add(g) turns a
    // gatherTreeDamage of 3 into 6.
    float other = unitStats.*field;
    this->*field = GameMaths::MathOperation(this->*field, other, operationType);
  }
}

std::vector<StatsString> UnitStatsGather::GetStatsStrings(bool onlyGreaterThenZero) const {
  return Listed({{"Chop Damage", gatherTreeDamage},
                 {"Chop Speed", gatherTreeSpeed},
                 {"Mine Damage", gatherStoneDamage},
                 {"Mine Speed", gatherStoneSpeed}},
                onlyGreaterThenZero);
}

// The switch has no default, so a type value outside the two cases falls through to 1, which
// leaves a product unchanged.
float UnitStatsGather::GetGatherDamage(ResourceGatherType resourceType) const {
  switch (resourceType) {
    case ResourceGatherType::Tree: return gatherTreeDamage;
    case ResourceGatherType::Stone: return gatherStoneDamage;
  }
  return 1;
}

float UnitStatsGather::GetGatherSpeed(ResourceGatherType resourceType) const {
  switch (resourceType) {
    case ResourceGatherType::Tree: return gatherTreeSpeed;
    case ResourceGatherType::Stone: return gatherStoneSpeed;
  }
  return 1;
}

// Unlike the listing, this lookup does give access to the ranges; the fallback of 1 means one
// world unit here.
float UnitStatsGather::GetGatherRange(ResourceGatherType resourceType) const {
  switch (resourceType) {
    case ResourceGatherType::Tree: return gatherTreeRange;
    case ResourceGatherType::Stone: return gatherStoneRange;
  }
  return 1;
}

}  // namespace isle
