/*
 * Opens an SDL window with a current OpenGL context and wraps its size, swap and refresh queries.
 * Open starts SDL video, settles the size, then lets TryContext attempt ES and desktop core in
 * turn, as the options permit. Handles owns what was obtained, so dropping the AppWindow, even
 * halfway through Open, undoes it.
 */
#include "app/AppWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>

namespace isle {

struct AppWindow::Handles {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  // The context goes before its window, and the video subsystem last, since both depend on it.
  ~Handles() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

namespace {

constexpr int kDefaultWidth = 720;
constexpr int kDefaultHeight = 1280;

void DefaultSize(int& w, int& h) {
  w = kDefaultWidth;
  h = kDefaultHeight;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
  // The tighter axis sets the scale, and 1.0 stops enlargement: a usable 1920 x 1040 gives min(1,
  // 2.67, 0.8125), so 585 x 1040.
  double scale = std::min({1.0, double(usable.w) / kDefaultWidth, double(usable.h) / kDefaultHeight});
  w = std::max(16, static_cast<int>(kDefaultWidth * scale));
  h = std::max(16, static_cast<int>(kDefaultHeight * scale));
}

// On failure both handles are null again, so the next attempt can reuse h. The attributes come
// before the window because SDL picks its pixel format at creation.
bool TryContext(AppWindow::Handles& h, const WindowOptions& o, int w, int hgt, bool es) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  h.window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, hgt,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!h.window) return false;
  h.context = SDL_GL_CreateContext(h.window);
  if (h.context && SDL_GL_MakeCurrent(h.window, h.context) == 0) {
    // The context must really be what the shaders need (ES 3.0+ or desktop 3.3+).
    int version = epoxy_gl_version();
    bool desktop = epoxy_is_desktop_gl();
    // epoxy reports 10 * major + minor, so 3.3 is 33. A context of the wrong kind is dropped even
    // if its version is high enough.
    if (desktop != !es || version < (es ? 30 : 33)) {
      SDL_GL_DeleteContext(h.context);
      h.context = nullptr;
    }
  }
  if (!h.context) {
    SDL_DestroyWindow(h.window);
    h.window = nullptr;
    return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<AppWindow> AppWindow::Open(const WindowOptions& o, std::string& error) {
#if defined(__linux__)
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    error = "no display to open a window on (DISPLAY is not set); use --headless to play without one, "
            "or run under xvfb-run";
    return nullptr;
  }
#endif
  // Stops SDL synthesising touch from mouse and mouse from touch, so one press does not arrive as
  // both.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start the video system (") + SDL_GetError() +
            "); use --headless to play without a window";
    return nullptr;
  }
  std::unique_ptr<AppWindow> win(new AppWindow());
  // From here each return runs ~Handles, which balances the SDL_InitSubSystem above.
  win->h_ = std::make_unique<Handles>();
  int w = o.width, h = o.height;
  // One missing dimension replaces both.
  if (w <= 0 || h <= 0) DefaultSize(w, h);
  bool ok = false;
  if (o.context != CommandLine::GlContext::Core && TryContext(*win->h_, o, w, h, true)) {
    win->contextKind_ = "OpenGL ES 3.0";
    ok = true;
  }
  if (!ok && o.context != CommandLine::GlContext::Es && TryContext(*win->h_, o, w, h, false)) {
    win->contextKind_ = "OpenGL core 3.3";
    ok = true;
  }
  if (!ok) {
    error = std::string("no OpenGL ES 3.0 or core 3.3 context could be created (") + SDL_GetError() + ")";
    return nullptr;
  }
  // Applies to the current context, so it must follow a successful TryContext.
  SDL_GL_SetSwapInterval(1);
  return win;
}

AppWindow::~AppWindow() = default;

void AppWindow::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(h_->window, &width, &height); }
void AppWindow::WindowSize(int& width, int& height) const { SDL_GetWindowSize(h_->window, &width, &height); }
void AppWindow::Swap() { SDL_GL_SwapWindow(h_->window); }

int AppWindow::refreshRate() const {
  SDL_DisplayMode mode;
  int display = SDL_GetWindowDisplayIndex(h_->window);
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
    return mode.refresh_rate;
  return 60;
}

}  // namespace isle
