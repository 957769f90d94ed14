// Time (wall and CPU, in the Time columns) and draw calls per rendered frame for a scene of 3,000 primitive parts (five kinds,
// many sizes and colours) with the sun's shadow pass. Needs a display (run it under
// `xvfb-run -a -s "-screen 0 720x1280x24"`); without one it reports the reason and skips.
#include <benchmark/benchmark.h>

#include "app/AppWindow.h"
#include "game_registration.h"
#include "platform/core/Game.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Camera.h"
#include "platform/graphics/Lighting.h"
#include "platform/graphics/MeshShapes.h"
#include "render/Renderer.h"

namespace isle {
namespace {

void BuildCrowd(Game& game) {
  GameObject& cam = game.CreateObject("Main Camera");
  cam.SetTag("MainCamera");
  cam.AddComponent<Camera>();
  cam.transform().SetPosition({0, 60, -60});
  cam.transform().SetEulerAngles({45, 0, 0});
  game.CreateObject("Sun").AddComponent<Light>().transform().SetEulerAngles({50, 30, 0});
  for (int i = 0; i < 3000; ++i) {
    GameObject& o = game.CreateObject("Part");
    o.transform().SetPosition({static_cast<float>(i % 60) - 30, 0, static_cast<float>(i / 60) - 25});
    MeshShape* shape = nullptr;
    switch (i % 5) {
      case 0: shape = &o.AddComponent<BoxShape>(); break;
      case 1: shape = &o.AddComponent<CylinderShape>(); break;
      case 2: shape = &o.AddComponent<ConeShape>(); break;
      case 3: shape = &o.AddComponent<SphereShape>(); break;
      default: shape = &o.AddComponent<CapsuleShape>(); break;
    }
    shape->color = Color((i % 10) / 10.0f, 0.5f, 0.5f);
  }
}

void BM_RenderThreeThousandParts(benchmark::State& state) {
  std::string error;
  WindowOptions options;
  options.width = 360;
  options.height = 640;
  auto window = AppWindow::Open(options, error);
  if (!window) {
    state.SkipWithError(("no window: " + error).c_str());
    return;
  }
  Game game;
  game.log().SetQuiet(true);
  RegisterGameTypes(game.types());
  BuildCrowd(game);
  game.Frame(1.0 / 60);
  auto renderer = Renderer::Create(game.log());
  if (!renderer) {
    state.SkipWithError("the renderer cannot run on this context");
    return;
  }
  int w = 0, h = 0;
  window->DrawableSize(w, h);
  double t = 0;
  for (auto _ : state) {
    renderer->RenderFrame(game, w, h, t += 1.0 / 60);
    window->Swap();
  }
  state.counters["draw_calls"] = renderer->stats().drawCalls;
  state.counters["instances"] = renderer->stats().instances;
}
BENCHMARK(BM_RenderThreeThousandParts)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace isle

BENCHMARK_MAIN();
