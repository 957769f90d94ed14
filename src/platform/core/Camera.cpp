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
  // The world is left-handed (+x right, +y up, +z forward), view space is the usual GL one
  // (+x right, +y up, looking down -z): the camera's right, up and back axes become the rows,
  // so the transform's right is the screen's right. The mirror flips triangle winding on screen.
  const Transform& t = transform();
  Vec3 eye = t.position();
  Vec3 s = t.right(), u = t.up(), f = t.forward();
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

}  // namespace isle
