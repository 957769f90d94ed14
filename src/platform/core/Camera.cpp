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
  // View space: x along the camera's right, y along its up, looking down -z. Built from the
  // transform's own axes so that the camera's right (+x of its object) is the screen's right;
  // Mat4::LookAt's side vector is forward x up, which would mirror the picture.
  const Transform& t = transform();
  const Vec3 eye = t.position();
  const Vec3 s = t.right(), u = t.up(), f = t.forward();
  Mat4 r;
  r.m[0] = s.x; r.m[4] = s.y; r.m[8] = s.z;
  r.m[1] = u.x; r.m[5] = u.y; r.m[9] = u.z;
  r.m[2] = -f.x; r.m[6] = -f.y; r.m[10] = -f.z;
  r.m[12] = -Vec3::Dot(s, eye);
  r.m[13] = -Vec3::Dot(u, eye);
  r.m[14] = Vec3::Dot(f, eye);
  return r;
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
