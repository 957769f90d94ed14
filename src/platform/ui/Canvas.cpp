#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Game.h"
#include "platform/ui/UIHost.h"

namespace isle {

void Canvas::OnEnable() { UIHost::Of(game()).AddCanvas(*this); }
void Canvas::OnDisable() { UIHost::Of(game()).RemoveCanvas(*this); }

float CanvasScaler::ScaleWithScreenSize(Vec2 screen, Vec2 reference, float match) {
  if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
  match = std::clamp(match, 0.0f, 1.0f);
  float logW = std::log(screen.x / reference.x);
  float logH = std::log(screen.y / reference.y);
  return std::exp(logW + (logH - logW) * match);
}

float CanvasScaler::ScaleFor(Vec2 screen) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
  return ScaleWithScreenSize(screen, referenceResolution, matchWidthOrHeight);
}

}  // namespace isle
