// The diagnostic log sink. Every diagnostic line of the game and the runtime goes through one
// `Log`; by default lines go to standard error, and tests capture them instead.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace isle {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  /// Writes a line. Never throws; a sink that throws is a programming error.
  void Write(LogLevel level, std::string_view text);
  void Info(std::string_view text) { Write(LogLevel::Info, text); }
  void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  void Error(std::string_view text) { Write(LogLevel::Error, text); }

  /// Keeps every line in memory (see `Lines`) in addition to the sink.
  void SetCapture(bool capture) { capture_ = capture; }
  /// Stops printing to standard error (the captured lines are still kept).
  void SetQuiet(bool quiet) { quiet_ = quiet; }
  /// Replaces the standard-error printer; an empty function restores it.
  void SetSink(std::function<void(LogLevel, std::string_view)> sink) { sink_ = std::move(sink); }

  const std::vector<LogLine>& Lines() const { return lines_; }
  void ClearLines() { lines_.clear(); }
  /// True when a captured line contains `fragment`.
  bool Contains(std::string_view fragment) const;

 private:
  std::function<void(LogLevel, std::string_view)> sink_;
  std::vector<LogLine> lines_;
  bool capture_ = false;
  bool quiet_ = false;
};

}  // namespace isle
