/*
 * Tracks the canvas scale and uses it to turn screen pixels into canvas units.
 */
#include "ui/CanvasManager.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

namespace isle {

void CanvasManager::Awake() {
  // An instance that is refused leaves its `rectTransform` unset.
  if (!game().RegisterInstance(*this)) return;
  rectTransform = GetComponent<RectTransform>();
  Update();
}

void CanvasManager::Update() {
  // The canvas layout writes its scale into the canvas object's transform.
  UISystem::Of(game()).UpdateLayout();
  float s = transform().localScale().x;
  // Keeps the last positive scale, since the methods below divide by it.
  if (s > 0) scale = s;
}

Rect CanvasManager::SafeArea() const {
  const Vec2 size = UISystem::Of(game()).screenSize() * (1.0f / scale);
  return UISystem::SafeAreaOf(size);
}

Vec2 CanvasManager::GetScreenPosition(Vec3 worldPosition) {
  Vec2 pixels;
  if (!UISystem::Of(game()).WorldToScreenPoint(worldPosition, pixels)) {
    if (!warnedNoCamera_) game().log().Warning(name() + " : there is no main camera to project with.");
    warnedNoCamera_ = true;
    return {};
  }
  // At scale 2, pixel (400, 300) becomes (200, 150).
  return {pixels.x / scale, pixels.y / scale};
}

}  // namespace isle
