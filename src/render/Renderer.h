// The scene renderer: draws a running game through its main camera (Camera::Main) into the
// current OpenGL framebuffer, then the 2D canvas over it. OpenGL ES 3.0, or desktop core 3.3+
// running the same shaders.
//
// Per frame: one shadow map from the sun (Light::Sun) around what the camera looks at; the sky
// gradient; the terrain; every enabled primitive part (ShapeSet), instanced: one draw call per
// distinct primitive mesh (kind and segment count) however many parts use it; water; cloud
// puffs (instanced spheres drawn soft and slightly see-through); then the overlay hook with the
// canvas batch. Fog, ambient and sky come from RenderSettings::Current (defaults without one).
//
// Needs a current GL context for its whole life (creation, every call and destruction). The
// per-part work allocates nothing once the instance buffers have grown to the scene's size;
// finding the camera, the sun and the settings walks the object tree once per frame each.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "render/CanvasBatch.h"

namespace isle {

class Game;

struct RenderStats {
  /// Draw calls of the last frame, every pass (shadow, scene, canvas).
  int drawCalls = 0;
  /// Primitive parts and cloud puffs drawn in the last frame.
  int instances = 0;
  /// Distinct cached primitive meshes (kind and segments).
  int cachedMeshes = 0;
};

class Renderer {
 public:
  /// Builds the shaders and GL objects; null after a log line when the context cannot run them.
  static std::unique_ptr<Renderer> Create(Log& log);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  /// Draws `game` into the current framebuffer of `width` x `height` pixels. `seconds` drives
  /// the water and clouds (any steadily growing time). Without a main camera only the sky
  /// and the canvas are drawn.
  void RenderFrame(const Game& game, int width, int height, double seconds);

  /// Called once per frame after the scene, before the canvas is flushed: where the UI adds
  /// its rectangles, images and glyph quads. Empty by default.
  void SetOverlay(std::function<void(CanvasBatch&)> overlay);
  CanvasBatch& canvas();

  /// The pixels of the current framebuffer, RGBA8, top row first (call before the swap).
  std::vector<uint8_t> ReadPixels(int width, int height) const;

  const RenderStats& stats() const;
  /// "OpenGL ES 3.2 Mesa ..., llvmpipe ..." for the log.
  std::string DescribeContext() const;

 private:
  struct Impl;
  explicit Renderer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace isle
