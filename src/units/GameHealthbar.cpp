/*
 * Keeps a two-image health bar: stores a clamped fill, switches both images through one helper,
 * and copies the main camera's turn late in the frame.
 */
#include "units/GameHealthbar.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Camera.h"
#include "platform/core/Game.h"
#include "platform/ui/Graphic.h"

namespace isle {

void GameHealthbar::SetHealth(float healthPercent) {
  Image* health = imageHealth.get();
  if (!health) return;
  // NaN is caught first because std::clamp would hand it back unchanged; a fraction of 1.4 becomes
  // 1.
  health->fillAmount = std::isnan(healthPercent) ? 0.0f : std::clamp(healthPercent, 0.0f, 1.0f);
}

void GameHealthbar::Show() { SetImagesShown(true); }

void GameHealthbar::Hide() { SetImagesShown(false); }

void GameHealthbar::SetImagesShown(bool shown) {
  if (Image* background = imageBackground.get()) background->SetEnabled(shown);
  if (Image* health = imageHealth.get()) health->SetEnabled(shown);
}

void GameHealthbar::LateUpdate() {
  if (Camera* camera = Camera::Main(game()))
    transform().SetRotation(Quat::Euler(camera->transform().rotation().EulerAngles()));
}

}  // namespace isle
