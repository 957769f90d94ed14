// A camera: where the world is seen from. The main camera is the first active, enabled camera
// on an object tagged "MainCamera" (hierarchy order); the renderer draws through it and game
// code turns labels toward it.
#pragma once

#include "platform/core/Component.h"
#include "platform/data/Record.h"
#include "platform/math/Quat.h"

namespace isle {

/// A half-line in world space; `direction` is unit length.
struct Ray {
  Vec3 origin{};
  Vec3 direction{0, 0, 1};
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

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
  /// The same answer searched afresh, without the cache `Main` keeps.
  static Camera* FindMain(const Game& game);

  /// World to view space (GL convention: looking down -z, +x is the camera's right). The
  /// world is left-handed, so the view mirrors it: front faces wind clockwise on screen.
  Mat4 ViewMatrix() const;
  Mat4 ProjectionMatrix(float aspect) const;
  /// Projects a world point onto a screen of `screenSize` pixels: x, y in pixels (origin
  /// bottom-left, y up) and z the depth in metres in front of the camera (negative behind it,
  /// where x and y are mirrored and meaningless).
  Vec3 WorldToScreenPoint(Vec3 world, Vec2 screenSize) const;
  /// The ray from the camera through a screen point. Screen pixels are measured from the
  /// bottom-left corner of the screen, x to the right and y up; `screenSize` is the screen's
  /// width and height in pixels (aspect = width / height). The ray starts on the near clip
  /// plane. A degenerate screen size gives the ray along the camera's forward axis.
  Ray ScreenPointToRay(Vec2 screenPixels, Vec2 screenSize) const;
};

}  // namespace isle
