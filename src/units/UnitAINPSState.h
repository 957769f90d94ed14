// The states of a scripted character (a master waiting to be found, walking home, at home).
#pragma once

#include "platform/data/Enum.h"

namespace isle {

enum class UnitAINPSState { Inactive = 0, Sleep = 1, Idle = 2, Return = 3 };
ISLE_ENUM(UnitAINPSState, Inactive, Sleep, Idle, Return)

}  // namespace isle
