// Launching a resource as flying pickables that land in the player's inventory: the factories'
// collection, the gather-all and the wishing well drop their payouts this way.
#pragma once

#include <string>

#include "platform/math/Vector.h"
#include "resources/ResourceBase.h"

namespace isle {

class Game;

/// Creates the kind's pickable item at `origin` + (x, `height`, z) for a random point inside the
/// unit sphere, again and again, each carrying min(`maxAmountPerStack`, what remains) and
/// flying to the player's collect point. `resource` is used up (its amount ends at 0). A kind
/// without a pickable template is reported with `sender`'s name and nothing drops.
void DropPickables(Game& game, const std::string& sender, ResourceBase& resource, int maxAmountPerStack, Vec3 origin,
                   float height);

}  // namespace isle
