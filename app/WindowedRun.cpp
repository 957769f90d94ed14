#include "app/WindowedRun.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <thread>

#include "app/AppEvents.h"
#include "app/AppWindow.h"
#include "app/InputBridge.h"
#include "app/Screenshot.h"
#include "platform/core/Game.h"
#include "platform/core/SceneManager.h"
#include "render/Renderer.h"

namespace isle {

WindowedRunResult RunWindowed(Game& game, const CommandLine& cl, const std::function<bool()>& stopRequested,
                              InputListener* input) {
  WindowedRunResult result;
  WindowOptions options;
  options.width = cl.windowWidth;
  options.height = cl.windowHeight;
  options.context = cl.glContext;
  std::string error;
  std::unique_ptr<AppWindow> window = AppWindow::Open(options, error);
  if (!window) {
    std::fprintf(stderr, "cloudisle: %s\n", error.c_str());
    result.exitCode = 2;
    return result;
  }
  std::unique_ptr<Renderer> renderer = Renderer::Create(game.log());
  if (!renderer) {
    std::fprintf(stderr, "cloudisle: the renderer cannot run on this %s context\n", window->contextKind().c_str());
    result.exitCode = 2;
    return result;
  }
  result.opened = true;
  {
    int w = 0, h = 0;
    window->DrawableSize(w, h);
    std::fprintf(stderr, "cloudisle: window %dx%d, %s (%s)\n", w, h, window->contextKind().c_str(),
                 renderer->DescribeContext().c_str());
  }

  const bool capture = !cl.screenshotPath.empty();
  constexpr double kStep = 1.0 / 60.0;
  int64_t captureFrame = cl.screenshotFrame > 0  ? cl.screenshotFrame
                         : cl.seconds > 0        ? std::max<int64_t>(1, std::llround(cl.seconds * 60.0))
                                                 : 60;
  using Clock = std::chrono::steady_clock;
  const auto frameBudget = std::chrono::duration<double>(1.0 / std::max(window->refreshRate(), 30));
  auto last = Clock::now();
  double played = 0;
  bool background = false;

  while (!stopRequested()) {
    bool quit = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (DispatchAppEvent(e, game)) quit = true;
      if (e.type == SDL_APP_WILLENTERBACKGROUND) background = true;
      if (e.type == SDL_APP_DIDENTERFOREGROUND) background = false;
      if (input) {
        int ww = 0, wh = 0;
        window->WindowSize(ww, wh);
        TranslateInputEvent(e, ww, wh, *input);
      }
    }
    if (quit) break;

    auto now = Clock::now();
    double real = std::chrono::duration<double>(now - last).count();
    last = now;
    double step = capture ? kStep : std::min(real, 0.25);
    game.Frame(step, capture ? kStep : real);
    ++result.frames;
    played += step;
    if (!game.scenes().fatalError().empty()) {
      std::fprintf(stderr, "cloudisle: %s\n", game.scenes().fatalError().c_str());
      result.exitCode = 1;
      break;
    }

    bool draw = capture ? result.frames == captureFrame : !background;
    if (draw) {
      int w = 0, h = 0;
      window->DrawableSize(w, h);
      renderer->RenderFrame(game, w, h, game.time().unscaledTime);
      if (capture) {
        std::vector<uint8_t> pixels = renderer->ReadPixels(w, h);
        if (!WritePng(cl.screenshotPath, w, h, pixels, error)) {
          std::fprintf(stderr, "cloudisle: %s\n", error.c_str());
          result.exitCode = 1;
        } else {
          const RenderStats& s = renderer->stats();
          std::fprintf(stderr, "cloudisle: screenshot %s (%dx%d) draw_calls=%d instances=%d meshes=%d\n",
                       cl.screenshotPath.c_str(), w, h, s.drawCalls, s.instances, s.cachedMeshes);
        }
      }
      window->Swap();
      if (capture) break;
    }
    if (!capture) {
      if (cl.seconds > 0 && played >= cl.seconds) break;
      // Pacing when the swap does not wait for the display (no vertical sync, background).
      auto spent = Clock::now() - now;
      if (spent < frameBudget) std::this_thread::sleep_for(frameBudget - spent);
    }
  }
  return result;
}

}  // namespace isle
