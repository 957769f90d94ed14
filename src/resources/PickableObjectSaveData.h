// What the level save keeps of a ground pack (chest) or a pickable buff: whether it is still
// there.
#pragma once

#include "platform/data/Record.h"

namespace isle {

struct PickableObjectSaveData {
  bool isActive = false;

  bool operator==(const PickableObjectSaveData&) const = default;

  static void Describe(FieldList<PickableObjectSaveData>& f) {
    f.Add("isActive", &PickableObjectSaveData::isActive);
  }
};

}  // namespace isle
