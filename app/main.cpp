// cloudisle: the game's entry point. Parses the command line, opens the player's data folder,
// loads the first scene and drives frames until the run ends through the quit path.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "app/AutoplayBot.h"
#include "app/CommandLine.h"
#include "app/RunClock.h"
#include "app/RunSummary.h"
#include "app/WindowedRun.h"
#include "game_registration.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Game.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/services/AdsService.h"
#include "platform/services/Analytics.h"
#include "platform/services/LocalAds.h"
#include "platform/services/Random.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Files.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/UISystem.h"

namespace {

// Set by SIGTERM/SIGINT; the frame loop notices it and leaves through the quit path, and a scene
// load in progress stops at its next cancel check.
// A lock-free atomic: the handler may write it while the level-loading thread reads it.
std::atomic<int> g_stopRequested{0};
static_assert(std::atomic<int>::is_always_lock_free);

void OnStopSignal(int) { g_stopRequested = 1; }

}  // namespace

int main(int argc, char** argv) {
  using namespace isle;
  const auto started = std::chrono::steady_clock::now();
  CommandLine cl;
  std::string error;
  if (!ParseCommandLine(argc, argv, cl, error)) {
    std::fprintf(stderr, "cloudisle: %s\n%s", error.c_str(), CommandLineUsage().c_str());
    return 2;
  }
  if (cl.help) {
    std::fputs(CommandLineUsage().c_str(), stdout);
    return 0;
  }

  std::string dataDir = ResolveDataFolder(cl.dataDir, Environment::Process());
  if (dataDir.empty()) {
    std::fprintf(stderr, "cloudisle: no data folder: set HOME or XDG_DATA_HOME, or pass --data-dir\n");
    return 2;
  }
  if (FileStatus s = Files::CreateDirectory(dataDir); !s) {
    std::fprintf(stderr, "cloudisle: cannot create the data folder %s: %s\n", dataDir.c_str(),
                 s.message.c_str());
    return 2;
  }

  std::signal(SIGTERM, OnStopSignal);
  std::signal(SIGINT, OnStopSignal);

  Game game;
  RegisterGameTypes(game.types());
  game.random().Reseed(cl.seed);
  // A headless run's clock moves with its frames (see RunClock.h); a windowed one reads the
  // system's, both shifted by --clock-offset.
  const int64_t clockOffset = ClockOffsetTicks(cl.clockOffsetSeconds);
  std::shared_ptr<ManualDeviceClock> steppedClock;
  if (cl.headless) {
    steppedClock = SteppedRunClock(clockOffset);
    game.SetClock(steppedClock);
  } else if (clockOffset != 0) {
    game.SetClock(std::make_shared<ShiftedDeviceClock>(clockOffset));
  }
  game.SetPrefs(PreferenceStore::OpenFile(dataDir + "/prefs.db", game.log()));
  AnalyticsSystem::Of(game).SetService(SqliteAnalytics::Open(dataDir + "/analytics.db", game.log()));
  // The desktop build's ads: the local provider, in the mode the command line chose.
  AdsSystem::Of(game).SetService(std::make_unique<LocalAds>(game, LocalAdsSettingsFor(cl)));
  game.SetFixedDeltaTime(1.0f / 50.0f);
  if (!cl.gameDataDir.empty()) game.scenes().SetDataFolder(cl.gameDataDir);
  // A stop signal during a long load ends the load (nothing of it stays) and then the run.
  game.scenes().SetCancelCheck([] { return g_stopRequested != 0; });

  // The first load's problems are told in one line (the first of them, and how many more).
  // A windowed run opens its window, GL context and shaders on this thread while the level
  // loads on another: neither touches the other's state, and each takes about a tenth of a
  // second. The game is the loader's alone until it is joined.
  game.log().SetQuiet(true);
  bool loaded = false;
  WindowedDisplayPtr display;
  std::string displayError;
  int displayExitCode = 0;
  if (cl.headless) {
    loaded = game.scenes().LoadNow(cl.scene);
  } else {
    std::thread loader([&] { loaded = game.scenes().LoadNow(cl.scene); });
    display = OpenWindowedDisplay(cl, displayError, displayExitCode);
    loader.join();
  }
  game.log().SetQuiet(false);
  if (!loaded) {
    const auto& errors = game.scenes().errors();
    std::string more = errors.size() > 1 ? " (and " + std::to_string(errors.size() - 1) + " more)" : "";
    std::fprintf(stderr, "cloudisle: %s%s\n",
                 errors.empty() ? "the first scene cannot be loaded" : errors.front().c_str(), more.c_str());
    return 1;
  }
  if (!cl.headless && !display) {
    std::fprintf(stderr, "cloudisle: %s\n", displayError.c_str());
    return displayExitCode;
  }

  const auto wallStart = std::chrono::steady_clock::now();
  int64_t frames = 0;
  int exitCode = 0;
  std::unique_ptr<AutoplayBot> bot;
  if (cl.autoplay)
    bot = std::make_unique<AutoplayBot>(game, stdout, cl.autoplayPerson ? AutoplayPace::Person : AutoplayPace::Fast,
                                        cl.seed);
  if (cl.headless) {
    // Nothing draws: the UI builds its draw list only when hit testing asks for it.
    if (UISystem* ui = game.GetSystem<UISystem>()) ui->SetDrawListEachFrame(false);
    // Nor does anything sound: clips keep their lengths (play positions, loops and the end of
    // sounds follow the clock as always) but are not synthesised.
    if (AudioSystem* audio = game.GetSystem<AudioSystem>()) audio->sounds().SetSilent(true);
    constexpr double kStep = 1.0 / 60.0;
    const int64_t frameLimit = cl.seconds > 0 ? static_cast<int64_t>(cl.seconds * 60.0 + 0.5) : -1;
    while (!g_stopRequested && (frameLimit < 0 || frames < frameLimit)) {
      if (bot) {
        Input::Of(game).BeginFrame();
        bot->BeforeFrame(static_cast<float>(kStep));
      }
      game.Frame(kStep);
      steppedClock->AdvanceSeconds(kStep);
      ++frames;
      if (!game.scenes().fatalError().empty()) {
        std::fprintf(stderr, "cloudisle: %s\n", game.scenes().fatalError().c_str());
        exitCode = 1;
        break;
      }
    }
  } else {
    WindowedRunResult run = RunWindowed(
        game, *display, cl, [] { return g_stopRequested != 0; },
        [&bot](float step) {
          if (bot) bot->BeforeFrame(step);
        },
        started);
    display.reset();  // the window closes; the quit path runs on the headless devices
    frames = run.frames;
    exitCode = run.exitCode;
  }

  // The quit path: every component hears it, then the store commits what they wrote.
  game.SendQuit();
  if (game.prefs().HasUnsavedChanges()) exitCode = exitCode ? exitCode : 1;

  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  std::printf("%s\n", RunSummaryLine(game, frames, wall).c_str());
  if (bot && cl.autoplayPerson)
    for (const std::string& line : bot->PaceReport()) std::printf("%s\n", line.c_str());
  return exitCode;
}
