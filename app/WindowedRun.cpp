#include "app/WindowedRun.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <thread>

#include "app/AppEvents.h"
#include "app/AppWindow.h"
#include "app/Devices.h"
#include "app/InputBridge.h"
#include "app/Screenshot.h"
#include "platform/core/Game.h"
#include "platform/core/SceneManager.h"
#include "platform/haptics/Haptics.h"
#include "platform/input/Input.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/UISystem.h"
#include "render/Renderer.h"
#include "render/UiOverlay.h"

namespace isle {

class WindowedDisplay {
 public:
  // The renderer writes its own lines (standard error): the game's log is quiet while the
  // level loads, which may be at the same time.
  Log log;
  std::unique_ptr<AppWindow> window;
  std::unique_ptr<Renderer> renderer;
};

void WindowedDisplayDeleter::operator()(WindowedDisplay* display) const { delete display; }

WindowedDisplayPtr OpenWindowedDisplay(const CommandLine& cl, std::string& error, int& exitCode) {
  WindowedDisplayPtr display(new WindowedDisplay());
  WindowOptions options;
  options.width = cl.windowWidth;
  options.height = cl.windowHeight;
  options.context = cl.glContext;
  display->window = AppWindow::Open(options, error);
  if (!display->window) {
    exitCode = 2;
    return nullptr;
  }
  display->renderer = Renderer::Create(display->log);
  if (!display->renderer) {
    error = "the renderer cannot run on this " + display->window->contextKind() + " context";
    exitCode = 2;
    return nullptr;
  }
  return display;
}


WindowedRunResult RunWindowed(Game& game, WindowedDisplay& display, const CommandLine& cl,
                              const std::function<bool()>& stopRequested,
                              const std::function<void(float)>& beforeFrame,
                              std::chrono::steady_clock::time_point started) {
  WindowedRunResult result;
  std::string error;
  AppWindow* window = display.window.get();
  Renderer* renderer = display.renderer.get();
  int screenW = 0, screenH = 0;
  window->DrawableSize(screenW, screenH);
  std::fprintf(stderr, "cloudisle: window %dx%d, %s (%s)\n", screenW, screenH, window->contextKind().c_str(),
               renderer->DescribeContext().c_str());

  // The UI lays out on the drawable's pixels; touches arrive in the same pixels.
  UISystem& ui = UISystem::Of(game);
  Input& input = Input::Of(game);
  InputFeed feed(input);
  auto setScreen = [&](int w, int h) {
    ScreenInfo screen = ui.screen();
    screen.width = std::max(w, 1);
    screen.height = std::max(h, 1);
    ui.SetScreen(screen);
    feed.SetScreen(screen.width, screen.height);
  };
  setScreen(screenW, screenH);
  UiOverlay overlay(ui);
  renderer->SetOverlay([&overlay](CanvasBatch& batch) { overlay.Draw(batch); });

  // The sound card is opened after the first frame is on the screen: probing the drivers can
  // take a tenth of a second (longer on a machine without sound), and until then the mixer
  // keeps time on its own, so nothing is missed or shifted.
  std::unique_ptr<AudioOutput> audio;
  bool devicesOpened = false;
  auto openDevices = [&] {
    devicesOpened = true;
    std::string audioMessage;
    audio = AudioOutput::Open(game, audioMessage);
    std::fprintf(stderr, "cloudisle: %s, %s\n", audioMessage.c_str(), PlugHaptics(game).c_str());
    PlugUrlOpener(game);
  };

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
  bool firstShown = false;

  while (!stopRequested()) {
    bool quit = false;
    input.BeginFrame();
    int ww = 0, wh = 0;
    window->WindowSize(ww, wh);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (DispatchAppEvent(e, game)) quit = true;
      if (e.type == SDL_APP_WILLENTERBACKGROUND) background = true;
      if (e.type == SDL_APP_DIDENTERFOREGROUND) background = false;
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        window->WindowSize(ww, wh);
        int w = 0, h = 0;
        window->DrawableSize(w, h);
        if (w != screenW || h != screenH) setScreen(screenW = w, screenH = h);
      }
      TranslateInputEvent(e, ww, wh, feed);
    }
    if (quit) break;

    auto now = Clock::now();
    double real = std::chrono::duration<double>(now - last).count();
    last = now;
    double step = capture ? kStep : std::min(real, 0.25);
    if (beforeFrame) beforeFrame(static_cast<float>(step));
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
      std::vector<uint8_t> pixels;
      if (capture) pixels = renderer->ReadPixels(w, h);  // before the swap leaves the back buffer undefined
      window->Swap();
      if (!firstShown) {
        firstShown = true;
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started).count();
        std::fprintf(stderr, "cloudisle: first frame on screen %lld ms after start\n", static_cast<long long>(ms));
      }
      if (capture) {
        if (!WritePng(cl.screenshotPath, w, h, pixels, error)) {
          std::fprintf(stderr, "cloudisle: %s\n", error.c_str());
          result.exitCode = 1;
        } else {
          const RenderStats& s = renderer->stats();
          std::fprintf(stderr, "cloudisle: screenshot %s (%dx%d) draw_calls=%d instances=%d meshes=%d\n",
                       cl.screenshotPath.c_str(), w, h, s.drawCalls, s.instances, s.cachedMeshes);
        }
        break;
      }
    }
    if (!devicesOpened) openDevices();
    if (!capture) {
      if (cl.seconds > 0 && played >= cl.seconds) break;
      // Pacing when the swap does not wait for the display (no vertical sync, background).
      auto spent = Clock::now() - now;
      if (spent < frameBudget) std::this_thread::sleep_for(frameBudget - spent);
    }
  }
  // The devices go with the window; the quit path that follows runs on the headless ones.
  renderer->SetOverlay(nullptr);
  audio.reset();
  HapticsService::Of(game).SetDevice(nullptr);
  UrlService::Of(game).SetOpener(nullptr);
  return result;
}

}  // namespace isle
