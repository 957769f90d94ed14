// What the level save keeps of a ground pack (chest) or a pickable buff: whether it is still
// there.
#pragma once

#include "platform/data/Record.h"
#include "save/RecordRanges.h"

namespace isle {

struct PickableObjectSaveData {
  bool isActive = false;

  bool operator==(const PickableObjectSaveData&) const = default;

  /// A flag only: every value is valid.
  void CheckRanges(RangeCheck&) {}

  static void Describe(FieldList<PickableObjectSaveData>& f) {
    f.Add("isActive", &PickableObjectSaveData::isActive);
  }
};

}  // namespace isle
