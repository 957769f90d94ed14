// The game's window: an SDL2 window with an OpenGL context current on the calling thread.
// Asks for OpenGL ES 3.0 with a 24-bit depth buffer and, when that is not offered, recreates
// the window with a desktop core 3.3 context (the renderer's shaders run in both).
#pragma once

#include <memory>
#include <string>

#include "app/CommandLine.h"

namespace isle {

struct WindowOptions {
  /// 0 x 0: 720 x 1280 scaled down (aspect kept) to fit the display's usable area.
  int width = 0;
  int height = 0;
  CommandLine::GlContext context = CommandLine::GlContext::Auto;
  std::string title = "Cloud Isle";
};

class AppWindow {
 public:
  /// Initialises SDL video and opens the window; null with a one-line `error` (no display,
  /// no usable GL context). SDL is shut down again when the window goes.
  static std::unique_ptr<AppWindow> Open(const WindowOptions& options, std::string& error);
  ~AppWindow();
  AppWindow(const AppWindow&) = delete;
  AppWindow& operator=(const AppWindow&) = delete;

  /// Size of the GL drawable in pixels (differs from the window size on high-density screens).
  void DrawableSize(int& width, int& height) const;
  /// Window size in screen coordinates (what mouse events use).
  void WindowSize(int& width, int& height) const;
  void Swap();
  /// The display's refresh rate, frames per second (60 when unknown).
  int refreshRate() const;
  /// "OpenGL ES 3.0" or "OpenGL core 3.3": what was asked for and obtained.
  const std::string& contextKind() const { return contextKind_; }

  /// The SDL window and context (defined where SDL is included).
  struct Handles;

 private:
  AppWindow() = default;
  std::unique_ptr<Handles> h_;
  std::string contextKind_;
};

}  // namespace isle
