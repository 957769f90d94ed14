#include "platform/core/Camera.h"

#include <cmath>

#include "platform/core/Game.h"
#include "platform/math/Angles.h"

namespace isle {

Camera* Camera::Main(const Game& game) {
  // The cameras are kept on their kind stamp: they come and go rarely, unlike the objects of
  // a fight, so a frame with effects and texts coming and going searches nothing. Which one is
  // the main one (tag, activity, enabled flag) is read afresh from the few there are; in walk
  // order, the first answer is the one a search of the "MainCamera" objects would give.
  const uint64_t version = game.KindVersion<Camera>();
  if (game.camerasVersion_ != version) {
    game.FindObjectsOfType(game.cameras_, true);
    game.camerasVersion_ = version;
  }
  for (Camera* c : game.cameras_)
    if (c->isActiveAndEnabled() && c->gameObject().CompareTag("MainCamera")) return c;
  return nullptr;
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
