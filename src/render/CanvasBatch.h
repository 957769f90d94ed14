// The 2D pass drawn over the scene: filled and rounded rectangles and textured quads (images,
// sprites, glyphs from a font atlas, colour emoji), batched into as few draw calls as the
// texture changes allow. Coordinates are pixels of the drawable, origin at the top-left, y down.
//
// Use between the renderer's scene pass and the buffer swap: the renderer calls its overlay
// hook (Renderer::SetOverlay) with this batch, then flushes it. Quads are drawn in the order
// they were added (painter's order), with straight (non-premultiplied) alpha blending.
//
// Textures are RGBA8, rows top first; a glyph atlas uploads white with the coverage in alpha.
// A quad with a texture id that was never created (or was destroyed) draws as a plain fill.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/math/Vector.h"

namespace isle {

struct CanvasRect {
  float x = 0, y = 0, width = 0, height = 0;
};

using CanvasTexture = uint32_t;

class CanvasBatch {
 public:
  virtual ~CanvasBatch() = default;

  /// A texture of `width` x `height` RGBA8 pixels (may be null: contents undefined until
  /// updated). `smooth` picks linear filtering (text, photos) over nearest (pixel art).
  /// 0 when it cannot be created (logged).
  virtual CanvasTexture CreateTexture(int width, int height, const uint8_t* rgba, bool smooth = true) = 0;
  /// Replaces a region (x, y from the top-left) of a texture, e.g. glyphs added to an atlas.
  virtual void UpdateTexture(CanvasTexture texture, int x, int y, int width, int height, const uint8_t* rgba) = 0;
  virtual void DestroyTexture(CanvasTexture texture) = 0;

  /// A filled rectangle; corners rounded by `cornerRadius` pixels (anti-aliased edge).
  virtual void FillRect(const CanvasRect& rect, Color color, float cornerRadius = 0) = 0;
  /// A textured quad: texture coordinates uv0 (top-left) .. uv1 (bottom-right), tinted.
  virtual void DrawImage(CanvasTexture texture, const CanvasRect& rect, Vec2 uv0 = {0, 0}, Vec2 uv1 = {1, 1},
                         Color tint = Color::White(), float cornerRadius = 0) = 0;
  /// A triangle fan around `points[0]` (pixels, `count` >= 3 points, every one inside `rect`),
  /// textured and rounded exactly as DrawImage would draw `rect`: a fan cut out of an image (a
  /// radial fill) shows that part of it. Texture 0 is a plain fill.
  virtual void DrawFan(CanvasTexture texture, const CanvasRect& rect, const Vec2* points, int count, Vec2 uv0,
                       Vec2 uv1, Color tint, float cornerRadius = 0) = 0;

  /// The drawable size in pixels of the frame being drawn.
  virtual Vec2 screenSize() const = 0;
  /// Draw calls made by the last flush.
  virtual int drawCalls() const = 0;
};

}  // namespace isle
