// The physics query behind every search for units and resource objects: the player's gathering
// and attack searches, a monster's wake-up search and its attack.
//
// Only layer 7 (the target layer) is asked, trigger colliders included; a collider counts when
// its object carries the tag asked for and it has an attached rigid body, and each rigid body
// is reported once, in the order first met.
//
// `SearchCentre` is the geometry of the player's searches: a search of radius r looks at the
// sphere of radius r centred half a radius ahead of and half a radius above the character's
// feet, ahead meaning the character's heading on the ground (yaw about the vertical axis;
// (sin yaw, cos yaw) on x and z). A monster searches around its own position.
#pragma once

#include <string_view>
#include <vector>

#include "platform/math/Vector.h"

namespace isle {

class Collider;
class Game;
class Rigidbody;
class Transform;

namespace UnitTargetSearch {

/// The physics layer target volumes are on, and its query mask.
inline constexpr int kTargetLayer = 7;
inline constexpr unsigned kTargetLayerMask = 1u << kTargetLayer;

/// Centre of the search sphere of radius `radius` for a character at `character`'s pose.
Vec3 SearchCentre(const Transform& character, float radius);

/// Lists a search fills and keeps between searches, so a repeated search allocates nothing
/// once they have grown.
struct SearchBuffers {
  std::vector<Collider*> touching;
  std::vector<Rigidbody*> bodies;
};

/// The distinct rigid bodies, in query order, of the colliders overlapping the sphere on the
/// target layer whose object carries `tag` and that have an attached rigid body; the list is
/// `buffers.bodies`, valid until the next search with the same buffers.
const std::vector<Rigidbody*>& FindTaggedBodies(Game& game, Vec3 centre, float radius, std::string_view tag,
                                                SearchBuffers& buffers);

}  // namespace UnitTargetSearch
}  // namespace isle
