// What the level save keeps of one scripted character: its AI state and placement. Filled and
// applied by the character's AI module; applied only while the character's object is active.
#pragma once

#include "platform/data/Enum.h"
#include "platform/data/Record.h"
#include "platform/math/Quat.h"
#include "platform/math/Vector.h"
#include "save/RecordRanges.h"
#include "units/UnitAINPSState.h"

namespace isle {

struct NPSSaveData {
  UnitAINPSState aiState = UnitAINPSState::Inactive;
  /// World position.
  Vec3 position;
  /// World rotation.
  Quat rotation;

  bool operator==(const NPSSaveData&) const = default;

  void CheckRanges(RangeCheck& check) {
    check.NearestNamed("aiState", aiState);
    check.Within("position", position, kSavedPositionLimit);
    check.Rotation("rotation", rotation);
  }

  static void Describe(FieldList<NPSSaveData>& f) {
    f.Add("aiState", &NPSSaveData::aiState)
        .Add("position", &NPSSaveData::position)
        .Add("rotation", &NPSSaveData::rotation);
  }
};

}  // namespace isle
