// The geometry and the physics query shared by every search for targets in front of a
// character: the player's gathering and attack, a monster's strike and its look-out for enemies.
//
// A search of radius r looks at the sphere of radius r centred half a radius ahead of and half
// a radius above the character's feet, ahead meaning the character's heading on the ground
// (yaw about the vertical axis; (sin yaw, cos yaw) on x and z). Only layer 7 (the target
// layer) is asked, trigger colliders included.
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
