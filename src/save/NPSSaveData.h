// What the level save keeps of one scripted character: its AI state and placement. Filled and
// applied by the character's AI module; applied only while the character's object is active.
//
// So far `UnitAINPSState` is declared here, because the level save is the first code that needs
// it; the units subsystem uses this declaration rather than a second one.
#pragma once

#include "platform/data/Enum.h"
#include "platform/data/Record.h"
#include "platform/math/Quat.h"
#include "platform/math/Vector.h"

namespace isle {

enum class UnitAINPSState { Inactive = 0, Sleep = 1, Idle = 2, Return = 3 };
ISLE_ENUM(UnitAINPSState, Inactive, Sleep, Idle, Return)

struct NPSSaveData {
  UnitAINPSState aiState = UnitAINPSState::Inactive;
  /// World position.
  Vec3 position;
  /// World rotation.
  Quat rotation;

  bool operator==(const NPSSaveData&) const = default;

  static void Describe(FieldList<NPSSaveData>& f) {
    f.Add("aiState", &NPSSaveData::aiState)
        .Add("position", &NPSSaveData::position)
        .Add("rotation", &NPSSaveData::rotation);
  }
};

}  // namespace isle
