// A camera: where the world is seen from. The main camera is the first active, enabled camera
// on an object tagged "MainCamera" (hierarchy order); the renderer draws through it and game
// code turns labels toward it.
#pragma once

#include "platform/core/Component.h"
#include "platform/data/Record.h"
#include "platform/math/Quat.h"

namespace isle {

class Camera : public Component {
 public:
  /// Vertical field of view, degrees.
  float fieldOfView = 40;
  /// Clip distances, metres.
  float nearClipPlane = 0.3f;
  float farClipPlane = 500;

  static void Describe(FieldList<Camera>& f) {
    f.Add("fieldOfView", &Camera::fieldOfView)
        .Add("nearClipPlane", &Camera::nearClipPlane)
        .Add("farClipPlane", &Camera::farClipPlane);
  }

  /// The main camera of `game`, or null when there is none.
  static Camera* Main(const Game& game);

  /// World to view space (GL convention: looking down -z, +x is the camera's right). The
  /// world is left-handed, so the view mirrors it: front faces wind clockwise on screen.
  Mat4 ViewMatrix() const;
  Mat4 ProjectionMatrix(float aspect) const;
};

}  // namespace isle
