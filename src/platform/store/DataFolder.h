// Where the game keeps its per-user data (the preference store and anything else it writes).
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace isle {

/// A read-only view of environment variables. The app uses `Process()`; tests build one from a
/// table so they never depend on the real environment.
struct Environment {
  /// Returns the variable's value, or nothing when it is not set.
  std::function<std::optional<std::string>(std::string_view name)> lookup;

  std::optional<std::string> Get(std::string_view name) const;

  /// The process environment (getenv).
  static Environment Process();
  /// Exactly the given variables, nothing else.
  static Environment FromTable(std::map<std::string, std::string, std::less<>> variables);
};

/// The data folder: `overrideDir` when given and not empty (the `--data-dir` flag), else
/// `$XDG_DATA_HOME/cloudisle`, else `$HOME/.local/share/cloudisle`. An empty or relative
/// XDG_DATA_HOME is ignored, as the XDG base-directory rules ask. Returns an empty string when
/// neither variable gives a usable folder; the caller reports that and stops.
std::string ResolveDataFolder(std::optional<std::string> overrideDir, const Environment& env);

}  // namespace isle
