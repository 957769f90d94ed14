// The kind of a gatherable object: which tool and which gathering stats apply to it.
#pragma once

#include "platform/data/Enum.h"

namespace isle {

enum class ResourceGatherType { Tree = 0, Stone = 1 };
ISLE_ENUM(ResourceGatherType, Tree, Stone)

}  // namespace isle
