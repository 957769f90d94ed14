/*
 * Keeps the agent on the graph by correcting its position after movement and by refusing steps
 * that would end off it. Both go through TryClamp, whose empty result ClampToNavmesh turns into
 * the unchanged position and MoveInsideMesh into no movement.
 */
#include "player/PlayerPathfind.h"

namespace isle {

NearestNodeConstraint& PlayerPathfind::CachedConstraint(Game& game) {
  auto& statics = game.Statics<PlayerPathfindStatics>();
  if (!statics.cachedNNConstraint) statics.cachedNNConstraint = NearestNodeConstraint{};
  return *statics.cachedNNConstraint;
}

PlayerPathfind::Clamped PlayerPathfind::ClampToNavmesh(Vec3 position) {
  return TryClamp(position).value_or(Clamped{position, false});
}

std::optional<PlayerPathfind::Clamped> PlayerPathfind::TryClamp(Vec3 position) {
  if (!constrainInsideGraph) return Clamped{position, false};
  NearestNodeConstraint& c = CachedConstraint(game());
  // The constraint is shared between agents, so each query has to set its own masks again.
  c.tagMask = traversableTags;
  c.graphMask = graphMask;
  c.distanceXZ = true;
  c.searchExtents = Vec3{kSearchHalfSize, c.searchExtents.y, kSearchHalfSize};
  std::optional<NearestNode> nearest = GetNearest(position, c);
  if (!nearest) return std::nullopt;
  Vec2 difference = ToMovementPlane(nearest->position) - ToMovementPlane(position);
  float sqr = difference.SqrLength();
  if (sqr <= kOnGraphSqrDistance) return Clamped{position, false};
  // Removes the part along the correction: correction (-0.2, 0) and velocity (3, 1) leave (0, 1).
  // The return above keeps sqr from being 0 in this division.
  planeVelocity_ -= difference * (Vec2::Dot(difference, planeVelocity_) / sqr);
  SetCollisionNormal(difference);
  return Clamped{position + ToWorld(difference, 0), true};
}

void PlayerPathfind::MoveInsideMesh(Vec3 current, Vec3 target) {
  std::optional<Clamped> clamped = TryClamp(target);
  if (!clamped || clamped->positionChanged) return;
  Move(target - current);
}

void PlayerPathfind::LateUpdate() {
  if (!isOnNavMesh()) return;
  Vec3 v = velocity();
  // Must precede the clamp, which subtracts from this value.
  planeVelocity_ = ToMovementPlane(v);
  Clamped c = ClampToNavmesh(transform().position());
  if (c.positionChanged) Teleport(c.position, false);
}

}  // namespace isle
