// A health bar over a unit's head: a background image and a health image drawn filled to the
// health fraction. Late in each frame, after every per-frame step has moved the camera, the
// bar takes the main camera's turn so it always faces the screen. Factories reuse it as their
// stock bar.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/References.h"
#include "platform/data/Record.h"
#include "platform/ui/Graphic.h"

namespace isle {

class GameHealthbar : public Component {
 public:
  Handle<Image> imageBackground;
  /// Drawn filled to the fraction `SetHealth` was given.
  Handle<Image> imageHealth;

  static void Describe(FieldList<GameHealthbar>& f) {
    f.Add("imageBackground", &GameHealthbar::imageBackground).Add("imageHealth", &GameHealthbar::imageHealth);
  }

  /// Fill of the health image = `healthPercent` clamped to [0, 1]; infinities clamp to their
  /// end, and a fraction that is not a number (zero health of zero maximum) shows empty.
  void SetHealth(float healthPercent);
  /// Switch both images on or off; the bar's object keeps its own state.
  void Show();
  void Hide();

  void LateUpdate() override;

 private:
  void SetImagesShown(bool shown);
};

}  // namespace isle
