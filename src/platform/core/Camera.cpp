#include "platform/core/Camera.h"

#include <cmath>

#include "platform/core/Game.h"

namespace isle {

Camera* Camera::Main(const Game& game) {
  for (GameObject* o : game.FindGameObjectsWithTag("MainCamera"))
    for (Camera* c : o->GetComponents<Camera>())
      if (c->isActiveAndEnabled()) return c;
  return nullptr;
}

Mat4 Camera::ViewMatrix() const {
  const Transform& t = transform();
  Vec3 eye = t.position();
  return Mat4::LookAt(eye, eye + t.forward(), t.up());
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
  return Mat4::Perspective(fieldOfView, aspect, nearClipPlane, farClipPlane);
}

Ray Camera::ScreenPointToRay(Vec2 screenPixels, Vec2 screenSize) const {
  const Transform& t = transform();
  Vec3 eye = t.position();
  // The same axes as ViewMatrix, so that the ray through a pixel is the line the renderer
  // draws at that pixel.
  Vec3 f = t.forward().Normalized();
  Vec3 s = Vec3::Cross(f, t.up()).Normalized();
  Vec3 u = Vec3::Cross(s, f);
  Vec3 dir = f;
  if (screenSize.x > 0 && screenSize.y > 0) {
    float ndcX = 2 * screenPixels.x / screenSize.x - 1;
    float ndcY = 2 * screenPixels.y / screenSize.y - 1;
    float tanHalf = std::tan(fieldOfView * 0.5f * 3.14159265358979f / 180);
    float aspect = screenSize.x / screenSize.y;
    dir = f + s * (ndcX * tanHalf * aspect) + u * (ndcY * tanHalf);
  }
  // `dir` has unit depth along f: scaled by the near distance it ends on the near plane.
  return Ray{eye + dir * nearClipPlane, dir.Normalized()};
}

}  // namespace isle
