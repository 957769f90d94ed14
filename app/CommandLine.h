// The command line of cloudisle.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace isle {

struct CommandLine {
  bool headless = false;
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
};

/// Fills `out`; false with a one-line `error` for an unknown flag or a bad value.
bool ParseCommandLine(int argc, char** argv, CommandLine& out, std::string& error);
std::string CommandLineUsage();

}  // namespace isle
