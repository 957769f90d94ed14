// Whole-file reads and atomic whole-file writes over std::filesystem and POSIX, for the save data
// and the data folder. Nothing here throws; results are an optional or a `FileStatus` whose
// message names the path and the reason. These helpers log nothing unless a `Log` is passed in,
// in which case each failure also becomes one error line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace isle {

class Log;

/// The outcome of a file operation: `ok`, or not ok with a message fit for a diagnostic line.
struct FileStatus {
  bool ok = false;
  std::string message;

  explicit operator bool() const { return ok; }
  static FileStatus Ok() { return {true, {}}; }
  static FileStatus Failed(std::string message) { return {false, std::move(message)}; }
};

class Files {
 public:
  /// True when something (file, folder, ...) exists at `path`; false on any error.
  static bool Exists(const std::filesystem::path& path);

  /// The whole file as bytes in a string; empty optional when it cannot be read.
  static std::optional<std::string> ReadText(const std::filesystem::path& path, Log* log = nullptr);
  static std::optional<std::vector<uint8_t>> ReadBinary(const std::filesystem::path& path,
                                                        Log* log = nullptr);

  /// Replaces the file atomically: the bytes go to a temporary file in the same folder, which is
  /// flushed to disk and then renamed over `path`, and the folder is synced so the rename is
  /// durable. A reader (or a crash) sees either the old file or the new one, never a mix. The
  /// folder must exist. An existing file's permission bits are kept; a new file gets 0644.
  static FileStatus WriteText(const std::filesystem::path& path, std::string_view text,
                              Log* log = nullptr);
  static FileStatus WriteBinary(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                                Log* log = nullptr);

  /// Creates the folder and any missing parents; ok when it already exists as a folder.
  static FileStatus CreateDirectory(const std::filesystem::path& path, Log* log = nullptr);
};

}  // namespace isle
