/*
 * Passes each line through optional capture, then to a custom sink or standard error.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace isle {

void Log::Write(LogLevel level, std::string_view text) {
  if (capture_) lines_.push_back({level, std::string(text)});
  // Tested after capture and before the sink, so quiet mode silences a custom sink too.
  if (quiet_) return;
  if (sink_) {
    sink_(level, text);
    return;
  }
  const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
  std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
}

bool Log::Contains(std::string_view fragment) const {
  for (const LogLine& l : lines_)
    if (l.text.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace isle
