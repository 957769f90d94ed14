// One kind of resource with an amount: the unit in which resources are stored, paid, dropped
// and saved.
#pragma once

#include <cstdint>
#include <string>

#include "platform/data/Record.h"
#include "resources/ResourceType.h"
#include "save/RecordRanges.h"

namespace isle {

class ResourceBase {
 public:
  ResourceType name = ResourceType::Oak;
  /// Plain 32-bit amount; negative values are applied arithmetically wherever they are used.
  int32_t amount = 0;

  ResourceBase() = default;
  ResourceBase(ResourceType name, int32_t amount) : name(name), amount(amount) {}
  ResourceBase(const ResourceBase& other) = default;
  ResourceBase& operator=(const ResourceBase& other) = default;

  ResourceType Name() const { return name; }
  void SetName(ResourceType value) { name = value; }
  int32_t Amount() const { return amount; }
  void SetAmount(int32_t value) { amount = value; }

  /// "Oak: 8" (the kind's identifier, or its number when it has none, and the amount).
  std::string ToString() const;

  bool operator==(const ResourceBase& other) const = default;

  /// As a saved amount (an inventory entry, a requirement still to deliver): a kind the game
  /// knows (no other kind is sound: the record cannot be used) and an amount of at least 0.
  void CheckRanges(RangeCheck& check) {
    check.Named("name", name);
    check.AtLeast("amount", amount, 0);
  }

  static void Describe(FieldList<ResourceBase>& f) {
    f.Add("name", &ResourceBase::name).Add("amount", &ResourceBase::amount);
  }
};

/// The identifier of a kind, or its number when the value has no identifier.
std::string ResourceTypeName(ResourceType type);

}  // namespace isle
