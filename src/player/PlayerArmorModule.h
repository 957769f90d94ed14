// A placeholder on the player object where armor behaviour would live; it has no fields and
// does nothing (armor reaches the stats through the equipped items).
#pragma once

#include "platform/core/Component.h"

namespace isle {

class PlayerArmorModule : public Component {};

}  // namespace isle
