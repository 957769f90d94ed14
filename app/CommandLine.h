// The command line of cloudisle.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace isle {

struct CommandLine {
  bool headless = false;
  /// The autoplay bot plays (a demo to watch, or headless the end-to-end player).
  bool autoplay = false;
  /// The bot plays at a person's pace (--autoplay=person) and reports that pace at the end.
  bool autoplayPerson = false;
  bool help = false;
  /// The first scene; the loader scene unless --scene names another.
  std::string scene = "Loader";
  /// Seconds of play (frames of 1/60 s) before quitting; 0 plays until stopped.
  double seconds = 0;
  /// The player's data folder (preference store); default from XDG_DATA_HOME / HOME.
  std::optional<std::string> dataDir;
  /// The folder with the game's scenes and templates; default: the one the build was made from.
  std::string gameDataDir;
  uint64_t seed = 1;
  /// Seconds the device clock is shifted by (negative: into the past); the real-time timers
  /// read it, so a run may start "an hour later" than the last.
  double clockOffsetSeconds = 0;
  /// Where to write a PNG of the captured frame; empty for none. Windowed runs only.
  std::string screenshotPath;
  /// The frame to capture (1 = the first); 0 picks the last frame of --seconds, or 60.
  int64_t screenshotFrame = 0;
  /// Window size in pixels; 0 x 0 is 720 x 1280 scaled down to fit the display.
  int windowWidth = 0;
  int windowHeight = 0;
  /// Which OpenGL context to ask for: ES 3.0 falling back to core 3.3, or only one of them.
  enum class GlContext { Auto, Es, Core };
  GlContext glContext = GlContext::Auto;
  /// How the local ads provider behaves: ads load after a short delay (ok), after a long one
  /// (slow), or never (fail: every load fails and is retried).
  enum class Ads { Ok, Slow, Fail };
  Ads ads = Ads::Ok;
};

struct LocalAdsSettings;
/// The local ads provider's settings for the `--ads` mode.
LocalAdsSettings LocalAdsSettingsFor(const CommandLine& cl);

/// Fills `out`; false with a one-line `error` for an unknown flag or a bad value.
bool ParseCommandLine(int argc, char** argv, CommandLine& out, std::string& error);
std::string CommandLineUsage();

}  // namespace isle
