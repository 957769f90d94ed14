// Keeps its object turned like the main camera, so that floating labels and bars always face
// the screen. Turns late in the frame, after every per-frame step has moved the camera.
#pragma once

#include "platform/core/Component.h"
#include "platform/data/Record.h"

namespace isle {

class TransformGeneralOperations : public Component {
 public:
  /// Kept for level data; the behaviour does not depend on it.
  bool lookAtCamera = true;

  static void Describe(FieldList<TransformGeneralOperations>& f) {
    f.Add("lookAtCamera", &TransformGeneralOperations::lookAtCamera);
  }

  void LateUpdate() override;
};

}  // namespace isle
