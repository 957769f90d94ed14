/*
 * Places the player's search sphere and reduces the colliders found in a sphere to distinct tagged
 * rigid bodies.
 */
#include "units/UnitTargetSearch.h"

#include <algorithm>

#include "frame/base/GameMaths.h"
#include "platform/core/Game.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"

namespace isle::UnitTargetSearch {

Vec3 SearchCentre(const Transform& character, float radius) {
  Vec2 forward = GameMaths::DegreeToVector2(character.eulerAngles().y);
  // Heading 90° with radius 2 gives forward (1, 0), so the centre moves by (1, 1, 0).
  return character.position() + Vec3{forward.x * radius / 2, radius / 2, forward.y * radius / 2};
}

const std::vector<Rigidbody*>& FindTaggedBodies(Game& game, Vec3 centre, float radius, std::string_view tag,
                                                SearchBuffers& buffers) {
  std::vector<Rigidbody*>& bodies = buffers.bodies;
  // The buffer is reused, so results of the previous search are dropped here.
  bodies.clear();
  PhysicsSystem::Of(game).OverlapSphere(centre, radius, kTargetLayerMask, QueryTriggers::Collide, buffers.touching);
  for (Collider* c : buffers.touching) {
    if (!c->gameObject().CompareTag(tag)) continue;
    Rigidbody* body = c->attachedRigidbody();
    // A body with three matching colliders is listed once, at its first one.
    if (!body || std::find(bodies.begin(), bodies.end(), body) != bodies.end()) continue;
    bodies.push_back(body);
  }
  return bodies;
}

}  // namespace isle::UnitTargetSearch
