#include "platform/core/Camera.h"

#include <cmath>

#include "platform/core/Game.h"
#include "platform/math/Angles.h"

namespace isle {

Camera* Camera::Main(const Game& game) {
  // The answer depends only on tags, activity, enabled flags, the set of cameras and the
  // hierarchy order: all of them move the hierarchy stamp, so a steady frame searches nothing.
  if (game.mainCameraVersion_ == game.HierarchyVersion()) return game.mainCamera_;
  game.mainCamera_ = FindMain(game);
  game.mainCameraVersion_ = game.HierarchyVersion();
  return game.mainCamera_;
}

Camera* Camera::FindMain(const Game& game) {
  for (GameObject* o : game.FindGameObjectsWithTag("MainCamera"))
    for (Camera* c : o->GetComponents<Camera>())
      if (c->isActiveAndEnabled()) return c;
  return nullptr;
}

Mat4 Camera::ViewMatrix() const {
  // The camera looks along its +z (forward) with +x (right) to the right of the screen; view
  // space looks down -z, so forward maps to -z and right to +x.
  const Transform& t = transform();
  Vec3 eye = t.position();
  Vec3 r = t.right().Normalized(), u = t.up().Normalized(), f = t.forward().Normalized();
  Mat4 v;
  v.m[0] = r.x; v.m[4] = r.y; v.m[8] = r.z;
  v.m[1] = u.x; v.m[5] = u.y; v.m[9] = u.z;
  v.m[2] = -f.x; v.m[6] = -f.y; v.m[10] = -f.z;
  v.m[12] = -Vec3::Dot(r, eye);
  v.m[13] = -Vec3::Dot(u, eye);
  v.m[14] = Vec3::Dot(f, eye);
  return v;
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
  return Mat4::Perspective(fieldOfView, aspect, nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world, Vec2 screenSize) const {
  const float aspect = screenSize.y > 0 ? screenSize.x / screenSize.y : 1;
  const Mat4 viewProjection = ProjectionMatrix(aspect) * ViewMatrix();
  float w = 1;
  Vec3 clip = viewProjection.MultiplyPointW(world, w);
  if (w == 0) return {screenSize.x * 0.5f, screenSize.y * 0.5f, 0};
  Vec3 ndc = clip / w;
  return {(ndc.x + 1) * 0.5f * screenSize.x, (ndc.y + 1) * 0.5f * screenSize.y, w};
}

Ray Camera::ScreenPointToRay(Vec2 screenPixels, Vec2 screenSize) const {
  const Transform& t = transform();
  Vec3 eye = t.position();
  // The same axes as ViewMatrix, so that the ray through a pixel is the line the renderer
  // draws at that pixel.
  Vec3 f = t.forward().Normalized();
  Vec3 s = t.right().Normalized();
  Vec3 u = t.up().Normalized();
  Vec3 dir = f;
  if (screenSize.x > 0 && screenSize.y > 0) {
    float ndcX = 2 * screenPixels.x / screenSize.x - 1;
    float ndcY = 2 * screenPixels.y / screenSize.y - 1;
    float tanHalf = std::tan(fieldOfView * 0.5f * kPi / 180);
    float aspect = screenSize.x / screenSize.y;
    dir = f + s * (ndcX * tanHalf * aspect) + u * (ndcY * tanHalf);
  }
  // `dir` has unit depth along f: scaled by the near distance it ends on the near plane.
  return Ray{eye + dir * nearClipPlane, dir.Normalized()};
}

}  // namespace isle
