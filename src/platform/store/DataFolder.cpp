/*
 * Builds the per-user data folder's path from an override and two environment variables, taking
 * the first usable candidate; nothing here creates the folder or checks that it exists.
 */
#include "platform/store/DataFolder.h"

#include <cstdlib>
#include <filesystem>

namespace isle {

std::optional<std::string> Environment::Get(std::string_view name) const {
  // Without a lookup every variable counts as unset; calling an empty std::function would throw.
  if (!lookup) return std::nullopt;
  return lookup(name);
}

Environment Environment::Process() {
  return {[](std::string_view name) -> std::optional<std::string> {
    // getenv needs a terminated string, which a string_view does not promise, hence the copy.
    const char* value = std::getenv(std::string(name).c_str());
    if (!value) return std::nullopt;
    return std::string(value);
  }};
}

Environment Environment::FromTable(std::map<std::string, std::string, std::less<>> variables) {
  return {[variables = std::move(variables)](std::string_view name) -> std::optional<std::string> {
    auto it = variables.find(name);
    if (it == variables.end()) return std::nullopt;
    return it->second;
  }};
}

std::string ResolveDataFolder(std::optional<std::string> overrideDir, const Environment& env) {
  namespace fs = std::filesystem;
  if (overrideDir && !overrideDir->empty()) return *overrideDir;
  std::optional<std::string> xdg = env.Get("XDG_DATA_HOME");
  // "/data" gives "/data/cloudisle", while "data" is relative and falls through to HOME.
  if (xdg && !xdg->empty() && fs::path(*xdg).is_absolute()) return (fs::path(*xdg) / "cloudisle").string();
  std::optional<std::string> home = env.Get("HOME");
  if (home && !home->empty()) return (fs::path(*home) / ".local" / "share" / "cloudisle").string();
  return {};
}

}  // namespace isle
