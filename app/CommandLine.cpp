/*
 * Turns the program's arguments into a CommandLine, going through them once from left to right and
 * stopping at the first one it cannot accept, with a message in error. Each value is checked in
 * full before it is stored, and rules between options wait until all arguments are read. The usage
 * text is a separate hand-written string, so a new option has to be added both there and in the
 * parser. The ads choice is stored as the parser's own enum and translated into the ads provider's
 * settings by a separate function.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/services/LocalAds.h"

namespace isle {

// Adjacent literals join into one string, so each line needs its own \n. The defaults and limits
// quoted here are plain text and do not follow the code when it changes.
std::string CommandLineUsage() {
  return "usage: cloudisle [options]\n"
         "  --headless         run without window, GPU or sound card, as fast as possible\n"
         "  --autoplay         let the bot play: it steers and taps like a player and prints a\n"
         "                     line per milestone (t=...s cloud opened / building complete / tier /\n"
         "                     enemy killed / level up / skill learned / player knocked out /\n"
         "                     player died / chest opened / booster taken / ad watched /\n"
         "                     quest done / character chosen / master found / item upgraded /\n"
         "                     card collected / card upgraded / exchange / well reward /\n"
         "                     farm island / pause / banner / hint); at a level-up it taps\n"
         "                     the first skill offered, at the character choice the first\n"
         "                     character, then opens the pause panel once and resumes\n"
         "  --autoplay=person  the bot at a person's pace: a reaction pause of 0.4-1.2 s before\n"
         "                     each look, only what it has seen (within 18 m of where it has\n"
         "                     walked), walks towards unseen ground when it knows nothing\n"
         "                     useful, short detours now and then; it looks around 3-6 s on\n"
         "                     ground new to it (a level, an island behind an opened cloud)\n"
         "                     and reads a popup 1.5-3.5 s before its first tap in it; after\n"
         "                     the summary line it prints 'person pace: first resource Xs\n"
         "                     after control, first cloud Ys, longest gap Zs between\n"
         "                     milestones, finished Ws (M min)', the aims met or missed,\n"
         "                     and 'region NAME: from As to Bs' per cloud\n"
         "  --scene NAME       start in scene NAME instead of the loader\n"
         "  --seconds S        play S seconds (S x 60 frames of 1/60 s), then quit\n"
         "  --data-dir DIR     keep the player's data in DIR\n"
         "                     (default $XDG_DATA_HOME/cloudisle or ~/.local/share/cloudisle)\n"
         "  --game-data DIR    read scenes and templates from DIR\n"
         "  --seed N           seed of the game's random numbers (default 1)\n"
         "  --clock-offset S   shift the device clock by S seconds (negative: back), as if the\n"
         "                     game were started that much later; a headless run's clock\n"
         "                     starts at the local time and moves with the frames played\n"
         "  --window WxH       window size in pixels (default 720x1280 scaled to fit the display)\n"
         "  --screenshot PATH  write the captured frame as a PNG to PATH, then quit; the game\n"
         "                     steps 1/60 s per frame as fast as it can\n"
         "  --screenshot-frame N\n"
         "                     capture frame N (default: the last frame of --seconds, else 60)\n"
         "  --gl es|core|auto  OpenGL context: ES 3.0, desktop core 3.3, or ES falling back to\n"
         "                     core (default auto)\n"
         "  --ads ok|slow|fail the local ads provider: ads load after a second (ok, default),\n"
         "                     after twelve seconds (slow), or every load fails (fail)\n"
         "  --help             show this text\n";
}

// Only the mode is set from the command line; the other settings, if any, keep their defaults.
// Anything but Slow and Fail becomes Ok.
LocalAdsSettings LocalAdsSettingsFor(const CommandLine& cl) {
  LocalAdsSettings settings;
  settings.mode = cl.ads == CommandLine::Ads::Slow   ? LocalAdsMode::Slow
                  : cl.ads == CommandLine::Ads::Fail ? LocalAdsMode::Fail
                                                     : LocalAdsMode::Ok;
  return settings;
}

// out is not reset first: options that are not given keep what the caller put there, and after a
// false result it may hold those parsed before the error. A repeated option takes its last value.
// Help does not end the parsing, so a bad option after it still fails.
bool ParseCommandLine(int argc, char** argv, CommandLine& out, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Takes the next argument whatever it looks like, which lets "--clock-offset -60" work.
    // Advancing i keeps the loop from reading the value as an option. When nothing follows, error
    // is already filled in, so callers just return false.
    auto value = [&](const char* flag) -> const char* {
      if (i + 1 >= argc) {
        error = std::string(flag) + " needs a value";
        return nullptr;
      }
      return argv[++i];
    };
    if (arg == "--headless") {
      out.headless = true;
    } else if (arg == "--autoplay") {
      out.autoplay = true;
    } else if (arg == "--autoplay=person") {
      // The person's pace implies the bot itself, so this form works without a plain --autoplay.
      out.autoplay = true;
      out.autoplayPerson = true;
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
      // end == v means no number was read, and a character left at end rejects input such as
      // "10s". strtod also accepts "inf" and "nan", hence the finite check. Zero passes.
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
      // Unsigned from_chars takes no sign or leading space, so "-1" fails, as does a number too
      // large for 64 bits. Reading *p is valid because the argument ends in a null character;
      // "12x" stops at the x and is refused.
      auto [p, ec] = std::from_chars(v, v + std::strlen(v), seed);
      if (ec != std::errc() || *p != '\0') {
        error = "--seed needs a whole number, not '" + std::string(v) + "'";
        return false;
      }
      out.seed = seed;
    } else if (arg == "--clock-offset") {
      const char* v = value("--clock-offset");
      if (!v) return false;
      char* end = nullptr;
      const double seconds = std::strtod(v, &end);
      // Only the empty string needs its own test: for text such as "abc" strtod leaves end at the
      // start, where *end is not null. Negative offsets pass, and the bound of 3.15e9 seconds is
      // just under a hundred years.
      if (!*v || *end != '\0' || !std::isfinite(seconds) || std::fabs(seconds) > 3.15e9) {
        error = "--clock-offset needs a number of seconds (within a hundred years), not '" + std::string(v) + "'";
        return false;
      }
      out.clockOffsetSeconds = seconds;
    } else if (arg == "--screenshot") {
      const char* v = value("--screenshot");
      if (!v) return false;
      // An empty screenshotPath stands for no screenshot in the check after the loop, so an empty
      // value is refused here instead of being silently ignored.
      if (!*v) {
        error = "--screenshot needs a file path";
        return false;
      }
      out.screenshotPath = v;
    } else if (arg == "--screenshot-frame") {
      const char* v = value("--screenshot-frame");
      if (!v) return false;
      int64_t n = 0;
      auto [p, ec] = std::from_chars(v, v + std::strlen(v), n);
      // n is signed, so "-5" parses as a number and is then turned down by the range test, with
      // the same message as text that is no number.
      if (ec != std::errc() || *p != '\0' || n < 1) {
        error = "--screenshot-frame needs a frame number of at least 1, not '" + std::string(v) + "'";
        return false;
      }
      out.screenshotFrame = n;
    } else if (arg == "--window") {
      const char* v = value("--window");
      if (!v) return false;
      int w = 0, h = 0;
      const char* end = v + std::strlen(v);
      auto [p, ec] = std::from_chars(v, end, w);
      // p < end comes first so that "720" alone, which leaves p at the end, has no separator to
      // read. For "720x1280" p stops at the x.
      bool ok = ec == std::errc() && p < end && (*p == 'x' || *p == 'X');
      if (ok) {
        // The height starts just past the separator and must use up the rest: "720x" gives an
        // empty range, which is an error, and "720x1280p" leaves q short of the end.
        auto [q, ec2] = std::from_chars(p + 1, end, h);
        ok = ec2 == std::errc() && q == end;
      }
      // The size limits also catch negative numbers, which from_chars accepts for int.
      if (!ok || w < 16 || h < 16 || w > 8192 || h > 8192) {
        error = "--window needs WIDTHxHEIGHT in pixels (16..8192), not '" + std::string(v) + "'";
        return false;
      }
      out.windowWidth = w;
      out.windowHeight = h;
    } else if (arg == "--gl") {
      const char* v = value("--gl");
      if (!v) return false;
      // A std::string makes the comparisons below look at the characters; == on the raw pointers
      // would compare addresses. The match is case-sensitive.
      std::string g = v;
      if (g == "es") {
        out.glContext = CommandLine::GlContext::Es;
      } else if (g == "core") {
        out.glContext = CommandLine::GlContext::Core;
      } else if (g == "auto") {
        // Naming the default is useful after an earlier --gl es or core, which it overrides.
        out.glContext = CommandLine::GlContext::Auto;
      } else {
        error = "--gl needs es, core or auto, not '" + g + "'";
        return false;
      }
    } else if (arg == "--ads") {
      const char* v = value("--ads");
      if (!v) return false;
      std::string a = v;
      if (a == "ok") {
        out.ads = CommandLine::Ads::Ok;
      } else if (a == "slow") {
        out.ads = CommandLine::Ads::Slow;
      } else if (a == "fail") {
        out.ads = CommandLine::Ads::Fail;
      } else {
        error = "--ads needs ok, slow or fail, not '" + a + "'";
        return false;
      }
    } else {
      // Stray words without dashes end here too, and so does "--seed=5": apart from
      // --autoplay=person, values are separate arguments.
      error = "unknown option '" + arg + "'";
      return false;
    }
  }
  // Tested after the loop so that the order of the two options does not matter.
  if (out.headless && !out.screenshotPath.empty()) {
    error = "--screenshot needs a window; it cannot be combined with --headless";
    return false;
  }
  return true;
}

}  // namespace isle
