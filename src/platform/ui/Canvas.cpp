/*
 * Registers canvases and covers with the UIHost while they are enabled, and derives a canvas scale
 * from the screen size, falling back to 1 for unusable sizes or factors.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Game.h"
#include "platform/ui/UIHost.h"

namespace isle {

void Canvas::OnEnable() { UIHost::Of(game()).AddCanvas(*this); }
void Canvas::OnDisable() { UIHost::Of(game()).RemoveCanvas(*this); }

float CanvasScaler::ScaleWithScreenSize(Vec2 screen, Vec2 reference, float match) {
  // Zero or negative sizes have no finite logarithm.
  if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
  match = std::clamp(match, 0.0f, 1.0f);
  // For a 1440 × 1280 screen, reference 720 × 1280 and match 0.5, logW is ln 2 and logH is 0,
  // giving about 1.41.
  float logW = std::log(screen.x / reference.x);
  float logH = std::log(screen.y / reference.y);
  return std::exp(logW + (logH - logW) * match);
}

float CanvasScaler::ScaleWithScreenSize(Vec2 screen, Vec2 reference, ScreenMatchMode mode, float match) {
  if (mode == ScreenMatchMode::MatchWidthOrHeight) return ScaleWithScreenSize(screen, reference, match);
  if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
  const float w = screen.x / reference.x, h = screen.y / reference.y;
  // A 1920 × 1080 screen against 720 × 1280 gives w ≈ 2.67 and h ≈ 0.84, so Expand returns 0.84.
  return mode == ScreenMatchMode::Expand ? std::min(w, h) : std::max(w, h);
}

float CanvasScaler::ScaleFor(Vec2 screen) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
  return ScaleWithScreenSize(screen, referenceResolution, screenMatchMode, matchWidthOrHeight);
}

void WorldUICover::OnEnable() { UIHost::Of(game()).AddCover(*this); }
void WorldUICover::OnDisable() { UIHost::Of(game()).RemoveCover(*this); }

}  // namespace isle
