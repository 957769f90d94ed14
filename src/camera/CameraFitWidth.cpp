/*
 * Recomputes the vertical field of view each frame from the fixed horizontal one.
 */
#include "camera/CameraFitWidth.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/math/Angles.h"
#include "platform/ui/UISystem.h"

namespace isle {

void CameraFitWidth::LateUpdate() {
  Camera* camera = GetComponent<Camera>();
  if (!camera) return;
  const Vec2 screen = UISystem::Of(game()).screenSize();
  if (screen.x <= 0 || screen.y <= 0) return;
  const float aspect = screen.x / screen.y;
  const float half = std::clamp(horizontalFieldOfView, 1.0f, 179.0f) * 0.5f * kPi / 180;
  // With 60 degrees horizontal and an aspect of 0.5, tan(30°) / 0.5 is about 1.155, giving roughly
  // 98 degrees vertical.
  camera->fieldOfView = 2 * std::atan(std::tan(half) / aspect) * 180 / kPi;
}

}  // namespace isle
