#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace isle {

std::string CommandLineUsage() {
  return "usage: cloudisle [options]\n"
         "  --headless         run without window, GPU or sound card, as fast as possible\n"
         "  --scene NAME       start in scene NAME instead of the loader\n"
         "  --seconds S        play S seconds (S x 60 frames of 1/60 s), then quit\n"
         "  --data-dir DIR     keep the player's data in DIR\n"
         "                     (default $XDG_DATA_HOME/cloudisle or ~/.local/share/cloudisle)\n"
         "  --game-data DIR    read scenes and templates from DIR\n"
         "  --seed N           seed of the game's random numbers (default 1)\n"
         "  --help             show this text\n";
}

bool ParseCommandLine(int argc, char** argv, CommandLine& out, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&](const char* flag) -> const char* {
      if (i + 1 >= argc) {
        error = std::string(flag) + " needs a value";
        return nullptr;
      }
      return argv[++i];
    };
    if (arg == "--headless") {
      out.headless = true;
    } else if (arg == "--help" || arg == "-h") {
      out.help = true;
    } else if (arg == "--scene") {
      const char* v = value("--scene");
      if (!v) return false;
      out.scene = v;
    } else if (arg == "--seconds") {
      const char* v = value("--seconds");
      if (!v) return false;
      char* end = nullptr;
      double s = std::strtod(v, &end);
      if (end == v || *end != '\0' || !std::isfinite(s) || s < 0) {
        error = "--seconds needs a non-negative number, not '" + std::string(v) + "'";
        return false;
      }
      out.seconds = s;
    } else if (arg == "--data-dir") {
      const char* v = value("--data-dir");
      if (!v) return false;
      out.dataDir = v;
    } else if (arg == "--game-data") {
      const char* v = value("--game-data");
      if (!v) return false;
      out.gameDataDir = v;
    } else if (arg == "--seed") {
      const char* v = value("--seed");
      if (!v) return false;
      uint64_t seed = 0;
      auto [p, ec] = std::from_chars(v, v + std::strlen(v), seed);
      if (ec != std::errc() || *p != '\0') {
        error = "--seed needs a whole number, not '" + std::string(v) + "'";
        return false;
      }
      out.seed = seed;
    } else {
      error = "unknown option '" + arg + "'";
      return false;
    }
  }
  return true;
}

}  // namespace isle
