// Keeps a camera's horizontal view the same whatever the screen's shape: its vertical field of
// view follows the screen's aspect, so that a scene framed against a width-scaled interface
// (the character choice's stage behind its cards) lines up on a tall phone as on a short one.
// Runs late in each frame; without a screen size it leaves the camera as it is. Allocates
// nothing.
#pragma once

#include "platform/core/Component.h"
#include "platform/data/Record.h"

namespace isle {

class CameraFitWidth : public Component {
 public:
  /// Horizontal field of view kept, degrees (0–179).
  float horizontalFieldOfView = 60;

  void LateUpdate() override;

  static void Describe(FieldList<CameraFitWidth>& f) {
    f.Add("horizontalFieldOfView", &CameraFitWidth::horizontalFieldOfView);
  }
};

}  // namespace isle
