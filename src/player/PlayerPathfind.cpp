#include "player/PlayerPathfind.h"

namespace isle {

NearestNodeConstraint& PlayerPathfind::CachedConstraint(Game& game) {
  auto& statics = game.Statics<PlayerPathfindStatics>();
  if (!statics.cachedNNConstraint) statics.cachedNNConstraint = NearestNodeConstraint{};
  return *statics.cachedNNConstraint;
}

PlayerPathfind::Clamped PlayerPathfind::ClampToNavmesh(Vec3 position) {
  if (!constrainInsideGraph) return {position, false};
  NearestNodeConstraint& c = CachedConstraint(game());
  c.tagMask = traversableTags;
  c.graphMask = graphMask;
  c.distanceXZ = true;
  c.searchExtents = Vec3{kSearchHalfSize, c.searchExtents.y, kSearchHalfSize};
  std::optional<NearestNode> nearest = GetNearest(position, c);
  if (!nearest) return {position, false};
  Vec2 difference = ToMovementPlane(nearest->position) - ToMovementPlane(position);
  float sqr = difference.SqrLength();
  if (sqr <= kOnGraphSqrDistance) return {position, false};
  planeVelocity_ -= difference * (Vec2::Dot(difference, planeVelocity_) / sqr);
  SetCollisionNormal(difference);
  return {position + ToWorld(difference, 0), true};
}

void PlayerPathfind::MoveInsideMesh(Vec3 current, Vec3 target) {
  if (ClampToNavmesh(target).positionChanged) return;
  Move(target - current);
}

void PlayerPathfind::LateUpdate() {
  if (!isOnNavMesh()) return;
  Vec3 v = velocity();
  planeVelocity_ = ToMovementPlane(v);
  Clamped c = ClampToNavmesh(transform().position());
  if (c.positionChanged) Teleport(c.position, false);
}

}  // namespace isle
