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

}  // namespace isle
