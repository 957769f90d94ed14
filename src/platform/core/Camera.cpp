#include "platform/core/Camera.h"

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

Vec3 Camera::WorldToScreenPoint(Vec3 world, Vec2 screenSize) const {
  const float aspect = screenSize.y > 0 ? screenSize.x / screenSize.y : 1;
  const Mat4 viewProjection = ProjectionMatrix(aspect) * ViewMatrix();
  float w = 1;
  Vec3 clip = viewProjection.MultiplyPointW(world, w);
  if (w == 0) return {screenSize.x * 0.5f, screenSize.y * 0.5f, 0};
  Vec3 ndc = clip / w;
  return {(ndc.x + 1) * 0.5f * screenSize.x, (ndc.y + 1) * 0.5f * screenSize.y, w};
}

}  // namespace isle
